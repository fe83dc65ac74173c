#pragma once

#include "MidiProcessorBase.h"

#include <utility>
#include <vector>

namespace zqrender
{

// A processor that passes its MIDI through and records each block it is
// given: the tool's own tests and benchmarks host it in-process.
struct RecordingProcessor : MidiProcessorBase
{
    RecordingProcessor() : MidiProcessorBase (BusesProperties().withOutput ("Out", juce::AudioChannelSet::stereo())) {}

    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        if (recordBlocks)
            blocks.push_back ({ audio.getNumSamples(), midi.getNumEvents() });
    }

    const juce::String getName() const override { return "recording"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    bool recordBlocks = true;
    std::vector<std::pair<int, int>> blocks;   // samples, input events
};

} // namespace zqrender
