#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "core/MidiInputEvents.h"

#include <atomic>
#include <vector>

struct SequencerBlocks;
struct ModulationSettings;
struct MidiFxModels;
struct ModUnitLevels;
class SnapshotChainerData;
class MidiTrigData;

// STAND-IN for the main engine until the real one is built: the same calls the
// processor makes, no sequencers, no notes of its own. It records what each block
// hands it, so tests can see the sorted key events, and can replay scripted
// output MIDI so tests can see how the processor merges generated events.
class MainEngineStandIn
{
public:
    // The data the engine plays from; it keeps the pointers without owning them.
    struct Data
    {
        SequencerBlocks* sequencers = nullptr;
        SnapshotChainerData* chainer = nullptr;
        MidiTrigData* midiTrig = nullptr;
        ModulationSettings* modulation = nullptr;
        ModUnitLevels* unitLevels = nullptr;
        MidiFxModels* midiFx = nullptr;
    };

    MainEngineStandIn (const Data& data, juce::Value& stepPositionValue, juce::Value& chainerPositionValue,
                       juce::Value& rackOrderValue);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept {}

    // Audio thread. Leaves hostMidi alone and writes the generated MIDI.
    void processSequencers (const juce::MidiBuffer& hostMidi,
                            juce::MidiBuffer& generated,
                            const std::vector<MidiInputEvent>& events,
                            const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                            int numSamples);

    // Set by the processor when the host wants sequencers to start on a beat.
    std::atomic<bool> startOnBeat { false };
    // Raised after a state load: silence every note in the next playing block.
    std::atomic<bool> silenceRequest { false };
    // Published positions; -1 while nothing plays.
    std::atomic<int> stepPosition { -1 };
    std::atomic<int> chainerPosition { -1 };

    // What the processor handed over (read by tests between blocks).
    struct Seam
    {
        int prepareCount = 0;
        juce::dsp::ProcessSpec lastSpec { 0.0, 0, 0 };
        int blockCount = 0;
        int lastNumSamples = 0;
        bool lastHadPosition = false;
        int lastHostEventCount = 0;
        std::vector<MidiInputEvent> lastEvents;
        // Copied into the generated buffer of every block (events at or past
        // the block's end are left out).
        juce::MidiBuffer scriptedOutput;
    };

    Seam seam;

    const Data data;

private:
    juce::Value stepValue, chainerValue, rackOrder;
};
