#include "core/HostMidiOutput.h"

#include <algorithm>
#include <limits>

namespace
{
// A MidiBuffer keeps a 32-bit position and a 16-bit size before each message.
constexpr size_t headerBytes = 6;
// A note message with its header.
constexpr size_t noteBytes = headerBytes + 3;
constexpr size_t keys = 16 * 128;

bool isNoteMessage (const juce::uint8* data, int numBytes) noexcept
{
    const int kind = data[0] & 0xf0;
    return numBytes >= 3 && (kind == 0x80 || kind == 0x90);
}

bool isNoteOff (const juce::uint8* data) noexcept
{
    return (data[0] & 0xf0) == 0x80 || data[2] == 0;
}
} // namespace

// Room for the generated events, the input passed on, a Note Off ahead of
// every Note On that takes a sounding key, and the ends of every thru note.
HostMidiOutput::HostMidiOutput (size_t generatedBytes)
    : capacity (generatedBytes + 2 * thruBytes + 2 * keys * noteBytes + 64)
{
    for (size_t i = 0; i < stores.size(); ++i)
    {
        stores[i].ensureSize (capacity);
        ownStorage[i] = stores[i].data.begin();
    }

    merged.ensureSize (capacity);
}

bool HostMidiOutput::isOwn (const juce::MidiBuffer& buffer) const noexcept
{
    const auto* storage = buffer.data.begin();
    return storage != nullptr && std::find (ownStorage.begin(), ownStorage.end(), storage) != ownStorage.end();
}

bool HostMidiOutput::add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position) const
{
    // Our storage is never grown; a host's own is its business.
    if ((&midi == &merged || isOwn (midi)) && (size_t) midi.data.size() + headerBytes + (size_t) numBytes > capacity)
        return false;
    midi.addEvent (data, numBytes, position);
    return true;
}

void HostMidiOutput::pass (const juce::uint8* data, int numBytes, int position, Owner from)
{
    if (! isNoteMessage (data, numBytes))
    {
        add (merged, data, numBytes, position);
        return;
    }

    const int channel = data[0] & 0x0f;
    auto& owner = owners[(size_t) channel * 128 + (data[1] & 0x7f)];

    if (isNoteOff (data))
    {
        // A note ended early by a newer one on its key has had its Note Off.
        if (owner != none && owner != from)
            return;

        if (add (merged, data, numBytes, position) && owner != none)
        {
            inputSounding -= owner == input ? 1 : 0;
            owner = none;
        }
        return;
    }

    if (owner != none)
    {
        const juce::uint8 off[3] = { (juce::uint8) (0x80 | channel), (juce::uint8) (data[1] & 0x7f), 0 };
        if (! add (merged, off, 3, position))
            return;
        inputSounding -= owner == input ? 1 : 0;
        owner = none;
    }

    if (add (merged, data, numBytes, position))
    {
        owner = from;
        inputSounding += from == input ? 1 : 0;
    }
}

void HostMidiOutput::endInputNotes (int position)
{
    for (size_t k = 0; k < keys && inputSounding > 0; ++k)
    {
        if (owners[k] != input)
            continue;

        const juce::uint8 off[3] = { (juce::uint8) (0x80 | (k / 128)), (juce::uint8) (k % 128), 0 };
        add (merged, off, 3, position);
        owners[k] = none;
        --inputSounding;
    }
}

void HostMidiOutput::deliver (juce::MidiBuffer& midi, const juce::MidiBuffer& generated, bool thru,
                              const juce::MidiMessage* programChange, int programChangePosition)
{
    merged.clear();

    if (! thru)
        endInputNotes (0);

    // Input and generated events in time order, the input first at one
    // sample. Past its room the input is dropped, all but the Note Offs its
    // sounding notes still need.
    size_t inputBytes = 0;
    auto in = midi.cbegin();
    const auto inEnd = thru ? midi.cend() : midi.cbegin();
    auto passInputUpTo = [&] (int position)
    {
        for (; in != inEnd && (*in).samplePosition <= position; ++in)
        {
            const auto m = *in;
            inputBytes += headerBytes + (size_t) m.numBytes;
            if (inputBytes <= thruBytes || (isNoteMessage (m.data, m.numBytes) && isNoteOff (m.data)))
                pass (m.data, m.numBytes, m.samplePosition, input);
        }
    };

    for (const auto meta : generated)
    {
        passInputUpTo (meta.samplePosition);
        pass (meta.data, meta.numBytes, meta.samplePosition, engine);
    }
    passInputUpTo (std::numeric_limits<int>::max());

    if (thru && programChange != nullptr)
        add (merged, programChange->getRawData(), programChange->getRawDataSize(), programChangePosition);

    if (! isOwn (midi))
    {
        // The first block, or the host gave its buffer new storage: hand it one of ours.
        for (auto& store : stores)
        {
            if (! isOwn (store))
                continue;

            midi.swapWith (store);
            break;
        }
    }

    midi.clear();
    for (const auto meta : merged)
        add (midi, meta.data, meta.numBytes, meta.samplePosition);
}
