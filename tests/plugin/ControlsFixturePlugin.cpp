// The plug-in itself, with a strip of the pages' controls laid over its
// sequencer area, for the real-window checks of the controls until the pages
// that carry them exist. Everything behind the strip is the product's own
// processor and editor; the strip's controls are bound to its parameters.
//
// Design coordinates (the checks click there, scaled with the window):
//   strip         (200, 60, 500, 220) inside the main panel
//   "Shuffle"     a modulatable knob on seq_shuffle at (20, 20, 50, 110) in the strip:
//                 its knob (0, 0, 50, 56), slot 1 (1, 71, 23, 23), slot 2 (26, 71, 23, 23)
//   "Macro2"      a modulation handle at (120, 40, 24, 24) in the strip

#include "core/PluginProcessor.h"
#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"

namespace
{
class ControlsStrip : public juce::Component
{
public:
    explicit ControlsStrip (juce::AudioProcessorValueTreeState& state)
    {
        const auto panel = theme->forMode (13, 1);
        addAndMakeVisible (knob);
        knob.knob.setName ("Shuffle");
        knob.setKnobColour (panel);
        knob.setModDepthOutlineColour (theme->forMode (458, 1));
        knob.knob.setColour (juce::Slider::textBoxTextColourId, theme->forMode (109, 1));
        knob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, theme->forMode (145, 1));
        knob.setBounds (20, 20, 50, 110);
        knob.attachToParameter (state, "seq_shuffle");

        addAndMakeVisible (handle);
        handle.setBounds (120, 40, 24, 24);
    }

    void paint (juce::Graphics& g) override { g.fillAll (theme->forMode (13, 1)); }

private:
    juce::SharedResourcePointer<ColourTheme> theme;
    ZelModulatableKnob knob;
    DraggableItemBase handle { "Macro2", (*theme)[ColourTheme::macroColour] };
};

class ControlsFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit ControlsFixtureEditor (ZelQuintara2AudioProcessor& p)
        : ZelQuintara2AudioProcessorEditor (p), strip (p.getValueTreeState())
    {
        if (auto* main = getMainPanel())
        {
            main->addAndMakeVisible (strip);
            strip.setBounds (200, 60, 500, 220);
        }
    }

    ~ControlsFixtureEditor() override
    {
        if (auto* main = getMainPanel())
            main->removeChildComponent (&strip);
    }

private:
    ControlsStrip strip;
};

class ControlsFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new ControlsFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ControlsFixtureProcessor();
}
