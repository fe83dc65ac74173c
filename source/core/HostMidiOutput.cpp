#include "core/HostMidiOutput.h"

#include <algorithm>

namespace
{
// A MidiBuffer keeps a 32-bit position and a 16-bit size before each message.
constexpr size_t headerBytes = 6;
} // namespace

HostMidiOutput::HostMidiOutput (size_t generatedBytes) : capacity (generatedBytes + thruBytes + 64)
{
    for (size_t i = 0; i < stores.size(); ++i)
    {
        stores[i].ensureSize (capacity);
        ownStorage[i] = stores[i].data.begin();
    }
}

bool HostMidiOutput::isOwn (const juce::MidiBuffer& buffer) const noexcept
{
    const auto* storage = buffer.data.begin();
    return storage != nullptr && std::find (ownStorage.begin(), ownStorage.end(), storage) != ownStorage.end();
}

bool HostMidiOutput::add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position) const
{
    // Our storage is never grown; a host's own is its business.
    if (isOwn (midi) && (size_t) midi.data.size() + headerBytes + (size_t) numBytes > capacity)
        return false;
    midi.addEvent (data, numBytes, position);
    return true;
}

void HostMidiOutput::deliver (juce::MidiBuffer& midi, const juce::MidiBuffer& generated, bool thru,
                              const juce::MidiMessage* programChange, int programChangePosition)
{
    if (! isOwn (midi))
    {
        // The first block, or the host gave its buffer new storage: hand it
        // one of ours, with the input it passes on.
        for (auto& store : stores)
        {
            if (! isOwn (store))
                continue;

            store.clear();
            if (thru)
                for (const auto meta : midi)
                    if ((size_t) store.data.size() + headerBytes + (size_t) meta.numBytes <= thruBytes)
                        store.addEvent (meta.data, meta.numBytes, meta.samplePosition);
            midi.swapWith (store);
            break;
        }
    }
    else if (thru && (size_t) midi.data.size() > thruBytes)
    {
        midi.clear();
    }

    if (! thru)
        midi.clear();

    for (const auto meta : generated)
        add (midi, meta.data, meta.numBytes, meta.samplePosition);

    if (thru && programChange != nullptr)
        add (midi, programChange->getRawData(), programChange->getRawDataSize(), programChangePosition);
}
