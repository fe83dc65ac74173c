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
//   curve editor  the Velocity effect's curve at (200, 20, 240, 160) in the strip;
//                 the rack holds the Velocity effect alone

#include "WindowFixtures.h"
#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/controls/EnvPointsControlField.h"
#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"

namespace
{
class ControlsStrip : public juce::Component
{
public:
    explicit ControlsStrip (ZelQuintara2AudioProcessor& p)
        : curve (p.getVeloCurveTree(), &p.getUndoManager())
    {
        auto& state = p.getValueTreeState();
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

        addAndMakeVisible (curve);
        curve.setMainColour (theme->forMode (109, 1));
        curve.colourMode = 1;
        curve.setCurveModel (&p.getMidiFx().velo);
        curve.setBounds (200, 20, 240, 160);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (theme->forMode (13, 1));
        g.setColour (theme->forMode (97, 1));
        g.fillRect (curve.getBounds());
    }

private:
    juce::SharedResourcePointer<ColourTheme> theme;
    ZelModulatableKnob knob;
    DraggableItemBase handle { "Macro2", (*theme)[ColourTheme::macroColour] };
    ZelEnvPointsControlField curve;
};

class ControlsFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit ControlsFixtureEditor (ZelQuintara2AudioProcessor& p)
        : ZelQuintara2AudioProcessorEditor (p), strip (p)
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
    // The Velocity effect alone in the rack ("MIDIFX:" and 10 x (effect + 1)).
    ControlsFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:50", nullptr); }

    juce::AudioProcessorEditor* createEditor() override { return new ControlsFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeControlsFixture()
{
    return new ControlsFixtureProcessor();
}
