// The plug-in with the Velocity, Midi CC and Scale2 units in its rack slot,
// for the real-window checks of the units until the rack that holds them
// exists. Its rack order runs Scale2 alone ("MIDIFX:100") with the root on D,
// so a key taken out of the scale is heard in the notes the plug-in plays.
// Everything else is the product's own processor and editor.
//
// Whenever its row of units is laid out, and once more after the key editor's
// first refresh, it writes "curvescale-layout.txt" into the working folder: one line "name x y width height" per control the
// checks use, in the editor's coordinates at its opening size.

#include "../gui/midifx/UnitRackStandIn.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/Scale2UnitPanel.h"
#include "gui/midifx/VelocityUnitPanel.h"

namespace
{
class CurveCcScaleFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit CurveCcScaleFixtureEditor (ZelQuintara2AudioProcessor& p)
        : ZelQuintara2AudioProcessorEditor (p),
          velo (p.getVeloCurveTree(), &p.getUndoManager(), p.getMidiFx().velo),
          cc (p.getMidiFx().cc),
          scale2 (p.getMidiFx().scale2, p.getScale2Tree(), &p.getUndoManager())
    {
        auto& state = p.getValueTreeState();
        velo.attachParameters (state);
        cc.attachParameters (state);
        scale2.attachParameters (state);

        if (auto* main = getMainPanel())
        {
            row.onLayout = [this] { writeLayout(); };
            zqtest::placeUnitsInRackSlot (row, *main, { &velo, &cc, &scale2 }, p.colourMode);
        }

        // The key editor places its keys by its own first refresh too.
        juce::Component::SafePointer<CurveCcScaleFixtureEditor> self (this);
        juce::Timer::callAfterDelay (600, [self]
        {
            if (self != nullptr)
                self->writeLayout();
        });
    }

    ~CurveCcScaleFixtureEditor() override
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

        add ("velo", velo);
        add ("cc", cc);
        add ("cc.page2", cc.pageButton.pageButtons[1]);
        add ("scale2", scale2);
        add ("scale2.key.C", scale2.keyEditor.keyButtons[0]);
        juce::File::getCurrentWorkingDirectory().getChildFile ("curvescale-layout.txt").replaceWithText (text);
    }

    ZelMidiFX_Velo velo;
    ZelMidiFX_CC cc;
    ZelMidiFX_Scaler3 scale2;
    zqtest::UnitRackStandIn row;
};

class CurveCcScaleFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    CurveCcScaleFixtureProcessor()
    {
        getMidiFxTree().setProperty ("midifx_order", "MIDIFX:100", nullptr);
        auto* root = getValueTreeState().getParameter ("fx_scale2_root");
        root->setValueNotifyingHost (root->convertTo0to1 (2.0f));
    }

    juce::AudioProcessorEditor* createEditor() override { return new CurveCcScaleFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new CurveCcScaleFixtureProcessor();
}
