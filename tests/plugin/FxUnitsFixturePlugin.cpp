// The plug-in itself with the Harmonizer, Transpose and Note Chance units in
// its rack ("MIDIFX:30 20 60"; the last two at their defaults change no note),
// so what the Harmonizer sets is heard in the notes the plug-in plays.
//
// Whenever the units move it writes "fxunits-layout.txt" into the working
// folder: one line "name x y width height" per control the checks use, in the
// editor's coordinates at its opening size.

#include "FixtureSupport.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"

namespace
{
class FxUnitsFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                             private juce::Timer
{
public:
    explicit FxUnitsFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        writeLayout();
        juce::Timer::startTimer (100);
    }

    ~FxUnitsFixtureEditor() override { juce::Timer::stopTimer(); }

private:
    void timerCallback() override { writeLayout(); }

    void writeLayout()
    {
        auto* main = getMainPanel();
        if (main == nullptr)
            return;

        auto& rack = main->getRackPanel().getRackContent();
        auto& harmonizer = dynamic_cast<ZelMidiFX_Harmonizer&> (rack.unitOfType (2));
        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqfixture::pointLine (*this, name, c, c.getLocalBounds()) + "\n"; };

        add ("harmonizer", harmonizer);
        add ("harmonizer.menu", harmonizer.menuButton);
        add ("harmonizer.voice1.pitch", harmonizer.voices[0].pitchShift.valueBox);
        add ("transpose", rack.unitOfType (1));
        add ("chance", rack.unitOfType (5));

        if (text != written)
        {
            juce::File::getCurrentWorkingDirectory().getChildFile ("fxunits-layout.txt").replaceWithText (text);
            written = text;
        }
    }

    juce::String written;
};

class FxUnitsFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    FxUnitsFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:30 20 60", nullptr); }

    juce::AudioProcessorEditor* createEditor() override { return new FxUnitsFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new FxUnitsFixtureProcessor();
}
