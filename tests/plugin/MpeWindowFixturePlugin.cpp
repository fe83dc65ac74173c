// The plug-in itself with step 1's pitch of the Acid sequencer modulated by
// modulation unit 1 at full depth, for the real-window check of the
// modulation window: the window opened from the strip, the unit switched to
// the MPE envelope by its tab, an envelope drawn, the pitch heard to follow.
//
// While it is open its editor writes "mpe-layout.txt" into the working folder
// every 200 ms: one line "name x y width height" per control the check uses,
// in the editor's coordinates; the window's lines appear once it is open.

#include "WindowFixtures.h"
#include "FixtureSupport.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/ModFloatingWndw.h"
#include "gui/modulation/ModMainPanel.h"

namespace
{
class MpeWindowFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                               private juce::Timer
{
public:
    explicit MpeWindowFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        juce::Timer::startTimer (200);
    }

    ~MpeWindowFixtureEditor() override { juce::Timer::stopTimer(); }

private:
    void timerCallback() override
    {
        auto* seq = getMainPanel() != nullptr ? getMainPanel()->getSeqModePanel() : nullptr;
        if (seq == nullptr)
            return;

        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqfixture::pointLine (*this, name, c, c.getLocalBounds()) + "\n"; };
        add ("mod1.window", seq->getModSection().units[0]->popupButton);

        if (seq->getModulationWindow().getParentComponent() != nullptr)
        {
            auto& unit = *seq->getModulationWindowContent().unitPanels[0];
            if (auto* tab = unit.typeTabs.getTabbedButtonBar().getTabButton (3))
                add ("mpe.tab", *tab);
            if (unit.mpePanel.isShowing())
                add ("mpe.field", unit.mpePanel.envPanel.pointsField);
        }

        juce::File::getCurrentWorkingDirectory().getChildFile ("mpe-layout.txt").replaceWithText (text);
    }
};

class MpeWindowFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    MpeWindowFixtureProcessor()
    {
        auto set = [this] (const juce::String& id, float plain)
        {
            auto* p = getValueTreeState().getParameter (id);
            p->setValueNotifyingHost (p->convertTo0to1 (plain));
        };
        set ("seq_pitch1_modsrc1", 1.0f);
        set ("seq_pitch1_moddep1", 1.0f);
    }

    juce::AudioProcessorEditor* createEditor() override { return new MpeWindowFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeMpeWindowFixture()
{
    return new MpeWindowFixtureProcessor();
}
