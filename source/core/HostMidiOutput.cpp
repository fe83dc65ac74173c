#include "core/HostMidiOutput.h"
#include "engine/BlockPath.h"

#include <algorithm>
#include <iterator>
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

// Room for the generated events, the input passed on and a Note Off ahead of
// every Note On that takes a key the other side sounds.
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

ZQ_BLOCK_PATH bool HostMidiOutput::isOwn (const juce::MidiBuffer& buffer) const noexcept
{
    const auto* storage = buffer.data.begin();
    return storage != nullptr && std::find (ownStorage.begin(), ownStorage.end(), storage) != ownStorage.end();
}

bool HostMidiOutput::add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position)
{
    // Our storage is never grown; a host's own is its business.
    if ((&midi == &merged || isOwn (midi)) && (size_t) midi.data.size() + headerBytes + (size_t) numBytes > capacity)
        return false;
    midi.addEvent (data, numBytes, position);
    if (&midi == &merged)
        ++mergedEvents;
    return true;
}

bool HostMidiOutput::fits (int events, int newPlayed) const noexcept
{
    // In 64 bits: the limit may be "none".
    return (juce::int64) mergedEvents + events + generatedLeft + playedSounding + newPlayed <= (juce::int64) eventLimit
        && (juce::int64) playedSounding + newPlayed + generatedHeld <= (juce::int64) eventLimit;
}

bool HostMidiOutput::addNoteOff (int channel, int key, int position)
{
    const juce::uint8 off[3] = { (juce::uint8) (0x80 | channel), (juce::uint8) key, 0 };
    return add (merged, off, 3, position);
}

ZQ_BLOCK_PATH void HostMidiOutput::pass (const juce::uint8* data, int numBytes, int position, bool fromInput, bool inputFits)
{
    if (! isNoteMessage (data, numBytes))
    {
        if (! fromInput || (inputFits && fits (1, 0)))
            add (merged, data, numBytes, position);
        return;
    }

    auto& key = keyStates[(size_t) (data[0] & 0x0f) * 128 + (data[1] & 0x7f)];

    if (! isNoteOff (data))
        passNoteOn (key, data, numBytes, position, fromInput, inputFits);
    else if (! fromInput)
        passNoteOff (key, data, numBytes, position, fromInput);
    else if (key.played > 0 || key.playedEndedEarly > 0)
        passNoteOff (key, data, numBytes, position, fromInput);
    else if (inputFits && fits (1, 0))
        add (merged, data, numBytes, position);   // a stray Note Off passes as it came, where it fits
}

ZQ_BLOCK_PATH void HostMidiOutput::passNoteOff (KeyState& key, const juce::uint8* data, int numBytes, int position, bool fromInput)
{
    if (fromInput)
    {
        // Its room was kept when the note passed.
        if (key.played > 0)
        {
            if (add (merged, data, numBytes, position))
            {
                --key.played;
                --playedSounding;
            }
        }
        else if (key.playedEndedEarly > 0)
        {
            --key.playedEndedEarly;
        }
        return;
    }

    if (key.generated == KeyState::sounding)
    {
        if (add (merged, data, numBytes, position))
            key.generated = KeyState::silent;
    }
    else if (key.generated == KeyState::endedEarly)
    {
        key.generated = KeyState::silent;
    }
    else if (key.played == 0)
    {
        // Nothing of ours sounds there: it passes unless the player holds the key.
        add (merged, data, numBytes, position);
    }
}

ZQ_BLOCK_PATH void HostMidiOutput::passNoteOn (KeyState& key, const juce::uint8* data, int numBytes, int position, bool fromInput,
                                 bool inputFits)
{
    const int channel = data[0] & 0x0f, number = data[1] & 0x7f;

    if (fromInput)
    {
        // Room for this Note On, the Note Off of ours it may need first, and its own Note Off.
        const int events = key.generated == KeyState::sounding ? 2 : 1;
        if (! inputFits || ! fits (events, 1))
        {
            if (key.playedEndedEarly < 0xffff)
                ++key.playedEndedEarly;
            return;
        }

        if (key.generated == KeyState::sounding)
        {
            if (! addNoteOff (channel, number, position))
                return;
            key.generated = KeyState::endedEarly;
        }

        if (add (merged, data, numBytes, position) && key.played < 0xffff)
        {
            ++key.played;
            ++playedSounding;
        }
        return;
    }

    for (; key.played > 0; --key.played, --playedSounding)
    {
        if (! addNoteOff (channel, number, position))
            return;
        if (key.playedEndedEarly < 0xffff)
            ++key.playedEndedEarly;
    }

    if (add (merged, data, numBytes, position))
        key.generated = KeyState::sounding;
}

ZQ_BLOCK_PATH bool HostMidiOutput::isSilenceBurst (juce::MidiBufferIterator at, juce::MidiBufferIterator end) noexcept
{
    const auto first = *at;
    if (! isNoteMessage (first.data, first.numBytes) || (first.data[0] & 0xf0) != 0x80 || first.data[1] != 0)
        return false;

    for (int key = 0; key < 128; ++key, ++at)
    {
        if (at == end)
            return false;

        const auto m = *at;
        if (m.numBytes != 3 || m.data[0] != first.data[0] || m.data[1] != key || m.samplePosition != first.samplePosition)
            return false;
    }

    return true;
}

void HostMidiOutput::passSilenceBurst (int channel, int position)
{
    // A key the player pressed again before letting go sounds as many notes
    // to a receiver that stacks them: each but one gets its Note Off first,
    // as when a generated note takes the key.
    for (int number = 0; number < 128; ++number)
        for (int extra = keyStates[(size_t) channel * 128 + (size_t) number].played - 1; extra > 0; --extra)
            addNoteOff (channel, number, position);

    // A silence ends the whole channel, the player's notes too; it goes out whole.
    for (int number = 0; number < 128; ++number)
    {
        if (! addNoteOff (channel, number, position))
            return;

        auto& key = keyStates[(size_t) channel * 128 + (size_t) number];
        key.generated = KeyState::silent;
        key.playedEndedEarly = (juce::uint16) juce::jmin (0xffff, key.playedEndedEarly + key.played);
        playedSounding -= key.played;
        key.played = 0;
    }
}

void HostMidiOutput::endPlayedNotes (int position)
{
    for (size_t k = 0; k < keyStates.size() && playedSounding > 0; ++k)
    {
        auto& key = keyStates[k];
        for (; key.played > 0; --key.played, --playedSounding)
            addNoteOff ((int) (k / 128), (int) (k % 128), position);
    }

    // Their Note Offs will not pass while thru is off.
    for (auto& key : keyStates)
        key.playedEndedEarly = 0;
}

ZQ_BLOCK_PATH void HostMidiOutput::deliver (juce::MidiBuffer& midi, const juce::MidiBuffer& generated, int generatedSounding,
                              bool thru, const juce::MidiMessage* programChange, int programChangePosition)
{
    clearIfFilled (merged);
    storeIfChanged (mergedEvents, 0);
    storeIfChanged (generatedLeft, generated.getNumEvents());
    storeIfChanged (generatedHeld, juce::jmax (0, generatedSounding));

    if (! thru && thruWasOn)
        endPlayedNotes (0);
    storeIfChanged (thruWasOn, thru);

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
            pass (m.data, m.numBytes, m.samplePosition, true, inputBytes <= thruBytes);
        }
    };

    for (auto out = generated.cbegin(); out != generated.cend();)
    {
        const auto meta = *out;
        passInputUpTo (meta.samplePosition);

        if (isSilenceBurst (out, generated.cend()))
        {
            generatedLeft -= 128;
            passSilenceBurst (meta.data[0] & 0x0f, meta.samplePosition);
            std::advance (out, 128);
            continue;
        }

        --generatedLeft;
        pass (meta.data, meta.numBytes, meta.samplePosition, false, true);
        ++out;
    }
    passInputUpTo (std::numeric_limits<int>::max());

    if (thru && programChange != nullptr && fits (1, 0))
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

    clearIfFilled (midi);
    for (const auto meta : merged)
        add (midi, meta.data, meta.numBytes, meta.samplePosition);
}
