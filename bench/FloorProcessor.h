#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "../tests/plugin/MidiProcessorBase.h"
#include "parameters/ParameterTable.h"

#include <memory>

// What JUCE alone costs: a processor whose only content is a value-tree state
// with the plug-in's parameters (IDs, names, ranges, defaults, automatable
// flags; none of the plug-in's own code), or with none. Its state is saved
// and loaded as JUCE's own examples do: the state tree as XML in JUCE's
// binary framing.
class FloorProcessor final : public MidiProcessorBase
{
public:
    explicit FloorProcessor (int numParameters)
        : MidiProcessorBase (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
          state (*this, &undoManager, "FLOOR", layout (numParameters))
    {
    }

    juce::AudioProcessorValueTreeState& getState() noexcept { return state; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    void getStateInformation (juce::MemoryBlock& destination) override
    {
        if (auto xml = state.copyState().createXml())
            copyXmlToBinary (*xml, destination);
    }

    void setStateInformation (const void* data, int sizeInBytes) override
    {
        if (auto xml = getXmlFromBinary (data, sizeInBytes))
            if (xml->hasTagName (state.state.getType()))
                state.replaceState (juce::ValueTree::fromXml (*xml));
    }

    const juce::String getName() const override { return "Floor"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout layout (int numParameters)
    {
        const auto& table = ParameterTable::shared();
        std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::Parameter>> parameters;
        parameters.reserve ((size_t) numParameters);

        for (int i = 0; i < numParameters; ++i)
            parameters.push_back (std::make_unique<juce::AudioProcessorValueTreeState::Parameter> (
                juce::ParameterID { table.getId (i), 1 }, table.getName (i), table.getRange (i), table.getDefault (i),
                juce::AudioProcessorValueTreeStateParameterAttributes().withAutomatable (table.isAutomatable (i))));

        return { parameters.begin(), parameters.end() };
    }

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;
};
