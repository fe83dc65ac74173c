// The plug-in with the Octave and Scaler units in its rack slot, for the
// real-window checks of the modulation strip and the scale map until the rack
// that holds the units exists. Its rack order runs the Scale unit alone
// ("MIDIFX:40"), so the map is heard in the notes the plug-in plays.
// Everything else is the product's own processor and editor.
//
// Whenever its row of units is laid out it writes "modstrip-layout.txt" into
// the working folder: one line "name x y width height" per control the checks
// use, in the editor's coordinates at its opening size.

#include "../gui/midifx/UnitRackStandIn.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/OctaveUnitPanel.h"
#include "gui/midifx/ScalerUnitPanel.h"

namespace
{
class ModStripFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit ModStripFixtureEditor (ZelQuintara2AudioProcessor& p)
        : ZelQuintara2AudioProcessorEditor (p),
          octave (p.getMidiFx().oct),
          scaler (p.getScaleTree(), p.getMidiFx().scale)
    {
        auto& state = p.getValueTreeState();
        octave.attachParameters (state);
        scaler.attachParameters (state);

        if (auto* main = getMainPanel())
        {
            row.onLayout = [this] { writeLayout(); };
            zqtest::placeUnitsInRackSlot (row, *main, { &octave, &scaler }, p.colourMode);
        }
    }

    ~ModStripFixtureEditor() override
    {
        row.onLayout = nullptr;

        if (auto* main = getMainPanel())
            main->getRackPanel().removeChildComponent (&row);
    }

private:
    void writeLayout()
    {
        auto* seq = getMainPanel() != nullptr ? getMainPanel()->getSeqModePanel() : nullptr;
        if (seq == nullptr)
            return;

        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqtest::layoutLine (*this, name, c); };

        auto& strip = seq->getModSection();
        add ("macro1.drag", strip.macroKnobs.units[0]->dragSource);
        add ("macro1.knob", strip.macroKnobs.units[0]->knob);
        auto& pitch = seq->getAcidPage().pitchOctave.pitchKnobs[0];
        add ("acid.pitch1.slot1", pitch.slots[0]);
        add ("scalemap", scaler.mapEditor);
        juce::File::getCurrentWorkingDirectory().getChildFile ("modstrip-layout.txt").replaceWithText (text);
    }

    ZelMidiFX_Oct octave;
    ZelMidiFX_Scaler scaler;
    zqtest::UnitRackStandIn row;
};

class ModStripFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    ModStripFixtureProcessor() { getMidiFxTree().setProperty ("midifx_order", "MIDIFX:40", nullptr); }

    juce::AudioProcessorEditor* createEditor() override { return new ModStripFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ModStripFixtureProcessor();
}
