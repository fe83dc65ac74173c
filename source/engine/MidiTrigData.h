#pragma once

#include "core/IdIndexMap.h"

#include <juce_core/juce_core.h>

#include <atomic>

// The MIDI trigger: a key that starts and stops, gates or steps the sequence.
// A plain mirror of its parameters, read by the main engine and the MIDI
// sorting on the audio thread.
class MidiTrigData
{
public:
    static constexpr int noKey = 129; // outside the MIDI range: matches nothing

    MidiTrigData() = default;

    void initParameterIds();

    bool handleParameterChange (const juce::String& id, double value) noexcept;
    void setParameterValue (const juce::String& id, double value) noexcept;
    // The id's position among ours, -1 when it is none of them: looked up
    // once, so that each change after is stored by it.
    int parameterSlot (const juce::String& id) const noexcept { return idIndex.indexOf (id); }
    void storeParameter (int slot, double value) noexcept;

    // The key that acts as trigger: the local key whenever it is chosen (the
    // engine ignores trigger events while the trigger is off), otherwise the
    // note map's key while the trigger is on; -1 for none.
    int triggerKey() const noexcept;

    // The mode the engine applies: -1 while the trigger is off.
    int effectiveMode() const noexcept { return enabled.load() ? mode.load() : -1; }

    std::atomic<bool> enabled { false };
    std::atomic<int> mode { 0 };
    std::atomic<int> globalNote { noKey };
    std::atomic<bool> useLocalNote { false };
    std::atomic<int> localNote { 63 };

    juce::StringArray parameterIds;

private:
    IdIndexMap idIndex;
};
