// A small plug-in that the render checks load to test the host itself: it
// shows its parameters and the transport in the MIDI it writes.
//
// Per block: the input MIDI passes through unless the loaded state's child
// "uistate" has "midithru" 0; at each quarter-note boundary the
// transport crosses while playing it writes a Note On (key = the quarter's
// number modulo 128, velocity = "steps"), ending the previous note just before
// it at the same sample, or when the transport stops; "gain" and "enabled" go
// out as controllers 20 and 21 at the first block. The state document names
// the parameters by their IDs.

#include "MidiProcessorBase.h"

#include <atomic>
#include <cmath>

class RenderFixtureProcessor : public MidiProcessorBase
{
public:
    RenderFixtureProcessor()
        : MidiProcessorBase (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        addParameter (gain = new juce::AudioParameterFloat ("gain", "Gain", juce::NormalisableRange<float> (-12.0f, 12.0f), 0.0f));
        addParameter (steps = new juce::AudioParameterInt ("steps", "Steps", 1, 16, 4));
        addParameter (enabled = new juce::AudioParameterBool ("enabled", "Enabled", true));
    }

    const juce::String getName() const override { return "ZqRenderFixture"; }
    void prepareToPlay (double, int) override { firstBlock = true; lastQuarter = std::nullopt; }
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        audio.clear();

        if (! midiThru)
            midi.clear();

        if (firstBlock)
        {
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, juce::roundToInt (gain->get()) + 64), 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 21, enabled->get() ? 127 : 0), 0);
            firstBlock = false;
        }

        const auto position = getPlayHead() != nullptr ? getPlayHead()->getPosition() : juce::nullopt;

        if (! position.hasValue() || ! position->getIsPlaying() || ! position->getTimeInSamples().hasValue()
            || ! position->getBpm().hasValue())
        {
            if (lastQuarter.has_value())
                midi.addEvent (juce::MidiMessage::noteOff (1, (int) (*lastQuarter & 127)), 0);

            lastQuarter = std::nullopt;
            return;
        }

        // Whole samples keep the boundaries exact whatever the block size.
        const auto start = *position->getTimeInSamples();
        const auto samplesPerQuarter = 60.0 * getSampleRate() / *position->getBpm();

        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto quarter = (juce::int64) std::floor ((double) (start + i) / samplesPerQuarter);

            if (lastQuarter.has_value() && *lastQuarter == quarter)
                continue;

            if (lastQuarter.has_value())
                midi.addEvent (juce::MidiMessage::noteOff (1, (int) (*lastQuarter & 127)), i);

            midi.addEvent (juce::MidiMessage::noteOn (1, (int) (quarter & 127), (juce::uint8) steps->get()), i);
            lastQuarter = quarter;
        }
    }

    void getStateInformation (juce::MemoryBlock& dest) override
    {
        juce::XmlElement state ("FIXTURE");
        state.setAttribute ("gain", gain->get());
        state.setAttribute ("steps", steps->get());
        state.setAttribute ("enabled", enabled->get() ? 1 : 0);
        state.createNewChildElement ("uistate")->setAttribute ("midithru", midiThru ? 1 : 0);
        copyXmlToBinary (state, dest);
    }

    void setStateInformation (const void* data, int size) override
    {
        if (auto state = getXmlFromBinary (data, size); state != nullptr && state->hasTagName ("FIXTURE"))
        {
            gain->setValueNotifyingHost (gain->convertTo0to1 ((float) juce::jlimit (-12.0, 12.0, state->getDoubleAttribute ("gain"))));
            steps->setValueNotifyingHost (steps->convertTo0to1 (juce::jlimit (1, 16, state->getIntAttribute ("steps", 4))));
            enabled->setValueNotifyingHost (state->getIntAttribute ("enabled", 1) != 0 ? 1.0f : 0.0f);

            if (auto* ui = state->getChildByName ("uistate"))
                midiThru = ui->getIntAttribute ("midithru", 1) != 0;
        }
    }

private:
    juce::AudioParameterFloat* gain = nullptr;
    juce::AudioParameterInt* steps = nullptr;
    juce::AudioParameterBool* enabled = nullptr;
    bool firstBlock = true;
    std::atomic<bool> midiThru { true };
    std::optional<juce::int64> lastQuarter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenderFixtureProcessor)
};

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new RenderFixtureProcessor();
}
