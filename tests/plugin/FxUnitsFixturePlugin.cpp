// The plug-in with the Transpose, Harmonizer and Note Chance units in its rack
// slot, for the real-window checks of the units until the rack that holds
// them exists. Its rack order runs the Harmonizer alone ("MIDIFX:30"), so what
// the unit sets is heard in the notes the plug-in plays. Everything else is
// the product's own processor and editor.
//
// Whenever its row of units is laid out it writes "fxunits-layout.txt" into
// the working folder: one line "name x y width height" per control the checks
// use, in the editor's coordinates at its opening size.

#include "../gui/midifx/UnitRackStandIn.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/HarmonizerUnitPanel.h"
#include "gui/midifx/NoteChanceUnitPanel.h"
#include "gui/midifx/TransposeUnitPanel.h"

namespace
{
class FxUnitsFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit FxUnitsFixtureEditor (ZelQuintara2AudioProcessor& p)
        : ZelQuintara2AudioProcessorEditor (p),
          harmonizer (p.getMidiFx().harmonizer),
          transpose (p.getMidiFx().transp, p.midiMapTree),
          chance (p.getMidiFx().noteChance)
    {
        auto& state = p.getValueTreeState();
        harmonizer.attachParameters (state);
        transpose.attachParameters (state);
        chance.attachParameters (state);

        if (auto* main = getMainPanel())
        {
            row.onLayout = [this] { writeLayout(); };
            zqtest::placeUnitsInRackSlot (row, *main, { &harmonizer, &transpose, &chance }, p.colourMode);
        }
    }

    ~FxUnitsFixtureEditor() override
    {
        row.onLayout = nullptr;

        if (auto* main = getMainPanel())
            main->getRackPanel().removeChildComponent (&row);
    }

private:
    void writeLayout()
    {
        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqtest::layoutLine (*this, name, c); };

        add ("harmonizer", harmonizer);
        add ("harmonizer.menu", harmonizer.menuButton);
        add ("harmonizer.voice1.pitch", harmonizer.voices[0].pitchShift.valueBox);
        add ("transpose", transpose);
        add ("chance", chance);
        juce::File::getCurrentWorkingDirectory().getChildFile ("fxunits-layout.txt").replaceWithText (text);
    }

    ZelMidiFX_Harmonizer harmonizer;
    ZelMidiFX_Transp transpose;
    ZelMidiFX_TrigChance chance;
    zqtest::UnitRackStandIn row;
};

class FxUnitsFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    FxUnitsFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:30", nullptr); }

    juce::AudioProcessorEditor* createEditor() override { return new FxUnitsFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new FxUnitsFixtureProcessor();
}
