#pragma once

#include "core/IdIndexMap.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

// The snapshot chainer and the snapshot keys. A plain mirror of its parameters
// (saved with them), read by the main engine and the MIDI sorting on the audio
// thread.
class SnapshotChainerData
{
public:
    static constexpr int maxEntries = 16;
    static constexpr int snapshotCount = 12;
    static constexpr int noKey = 129; // outside the MIDI range: matches nothing

    SnapshotChainerData() = default;

    void initParameterIds();

    // Stores the value when the id is one of ours; safe on any thread.
    bool handleParameterChange (const juce::String& id, double value) noexcept;
    void setParameterValue (const juce::String& id, double value) noexcept;
    // The id's position among ours, -1 when it is none of them: looked up
    // once, so that each change after is stored by it.
    int parameterSlot (const juce::String& id) const noexcept { return idIndex.indexOf (id); }
    void storeParameter (int slot, double value) noexcept;

    // Entry of the chain that the given count of played steps has reached.
    int chainPosition (int64_t stepCounter) const noexcept;
    // Snapshot 0..11 of a chain entry.
    int snapshotAt (int position) const noexcept;
    // Snapshot 0..11 that an incoming note selects, or -1 when it is no snapshot key.
    int snapshotForKey (int note) const noexcept;

    std::atomic<bool> enabled { false };
    std::atomic<int> size { 3 };
    std::atomic<int> stepIncrement { 2 };
    std::array<std::atomic<int>, maxEntries> steps {};
    std::atomic<bool> snapshotByMidi { false };
    std::atomic<int> snapshotKeyBase { noKey };

    juce::StringArray parameterIds;

private:
    IdIndexMap idIndex;
};
