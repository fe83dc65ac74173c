#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <utility>
#include <vector>

namespace zqrender
{

// A processor that passes its MIDI through and records each block it is
// given: the tool's own tests and benchmarks host it in-process.
struct RecordingProcessor : juce::AudioProcessor
{
    RecordingProcessor() : AudioProcessor (BusesProperties().withOutput ("Out", juce::AudioChannelSet::stereo())) {}

    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        if (recordBlocks)
            blocks.push_back ({ audio.getNumSamples(), midi.getNumEvents() });
    }

    const juce::String getName() const override { return "recording"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    bool recordBlocks = true;
    std::vector<std::pair<int, int>> blocks;   // samples, input events
};

} // namespace zqrender
