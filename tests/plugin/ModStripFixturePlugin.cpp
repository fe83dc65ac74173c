// The plug-in itself with the Octave and Scaler units in its rack
// ("MIDIFX:10 40"; the Octave at its default changes no note), so the map is
// heard in the notes the plug-in plays.
//
// Whenever what the checks use moves it writes "modstrip-layout.txt" into the
// working folder: one line "name x y width height" per control the checks
// use, in the editor's coordinates at its opening size.

#include "FixtureSupport.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/OctaveUnitPanel.h"
#include "gui/midifx/ScalerUnitPanel.h"

namespace
{
class ModStripFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                              private juce::Timer
{
public:
    explicit ModStripFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        writeLayout();
        juce::Timer::startTimer (100);
    }

    ~ModStripFixtureEditor() override { juce::Timer::stopTimer(); }

private:
    void timerCallback() override { writeLayout(); }

    void writeLayout()
    {
        auto* seq = getMainPanel() != nullptr ? getMainPanel()->getSeqModePanel() : nullptr;
        if (seq == nullptr)
            return;

        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqfixture::pointLine (*this, name, c, c.getLocalBounds()) + "\n"; };

        auto& strip = seq->getModSection();
        add ("macro1.drag", strip.macroKnobs.units[0]->dragSource);
        add ("macro1.knob", strip.macroKnobs.units[0]->knob);
        auto& pitch = seq->getAcidPage().pitchOctave.pitchKnobs[0];
        add ("acid.pitch1.slot1", pitch.slots[0]);
        auto& scaler = dynamic_cast<ZelMidiFX_Scaler&> (getMainPanel()->getRackPanel().getRackContent().unitOfType (3));
        add ("scalemap", scaler.mapEditor);

        if (text != written)
        {
            juce::File::getCurrentWorkingDirectory().getChildFile ("modstrip-layout.txt").replaceWithText (text);
            written = text;
        }
    }

    juce::String written;
};

class ModStripFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    ModStripFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:10 40", nullptr); }

    juce::AudioProcessorEditor* createEditor() override { return new ModStripFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ModStripFixtureProcessor();
}
