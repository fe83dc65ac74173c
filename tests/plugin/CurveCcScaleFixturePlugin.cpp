// The plug-in itself with the Scale2, Midi CC and Velocity units in its rack
// ("MIDIFX:100 90 50"; the last two at their defaults change no note) and
// Scale2's root on D, so a key taken out of the scale is heard in the notes
// the plug-in plays.
//
// Whenever the units or the key editor's keys move it writes
// "curvescale-layout.txt" into the working folder: one line
// "name x y width height" per control the checks use, in the editor's
// coordinates at its opening size.

#include "FixtureSupport.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/Scale2UnitPanel.h"

namespace
{
class CurveCcScaleFixtureEditor : public ZelQuintara2AudioProcessorEditor,
                                  private juce::Timer
{
public:
    explicit CurveCcScaleFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        writeLayout();
        juce::Timer::startTimer (100);
    }

    ~CurveCcScaleFixtureEditor() override { juce::Timer::stopTimer(); }

private:
    void timerCallback() override { writeLayout(); }

    void writeLayout()
    {
        auto* main = getMainPanel();
        if (main == nullptr)
            return;

        auto& rack = main->getRackPanel().getRackContent();
        auto& cc = dynamic_cast<ZelMidiFX_CC&> (rack.unitOfType (8));
        auto& scale2 = dynamic_cast<ZelMidiFX_Scaler3&> (rack.unitOfType (9));
        juce::String text;
        auto add = [this, &text] (const juce::String& name, juce::Component& c) { text << zqfixture::pointLine (*this, name, c, c.getLocalBounds()) + "\n"; };

        add ("velo", rack.unitOfType (4));
        add ("cc", cc);
        add ("cc.page2", cc.pageButton.pageButtons[1]);
        add ("scale2", scale2);
        add ("scale2.key.C", scale2.keyEditor.keyButtons[0]);

        if (text != written)
        {
            juce::File::getCurrentWorkingDirectory().getChildFile ("curvescale-layout.txt").replaceWithText (text);
            written = text;
        }
    }

    juce::String written;
};

class CurveCcScaleFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    CurveCcScaleFixtureProcessor()
    {
        getMidiFxTree().setProperty ("midifx_order", "MIDIFX:100 90 50", nullptr);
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
