// The plug-in itself with the Scale2, Midi CC and Velocity units in its rack
// ("MIDIFX:100 90 50"; the last two at their defaults change no note) and
// Scale2's root on D, so a key taken out of the scale is heard in the notes
// the plug-in plays.
//
// Whenever the units or the key editor's keys move it writes
// "curvescale-layout.txt" into the working folder: one line
// "name x y width height" per control the checks use, in the editor's
// coordinates at its opening size.

#include "WindowFixtures.h"
#include "RackLayoutFixtureEditor.h"

#include "core/PluginProcessor.h"
#include "gui/midifx/MidiCcUnitPanel.h"
#include "gui/midifx/Scale2UnitPanel.h"

namespace
{
class CurveCcScaleFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    CurveCcScaleFixtureProcessor()
    {
        getMidiFxTree().setProperty ("midifx_order", "MIDIFX:100 90 50", nullptr);
        auto* root = getValueTreeState().getParameter ("fx_scale2_root");
        root->setValueNotifyingHost (root->convertTo0to1 (2.0f));
    }

    juce::AudioProcessorEditor* createEditor() override
    {
        using Editor = zqfixture::RackLayoutFixtureEditor;
        return new Editor (*this, "curvescale-layout.txt", [] (ZelMidiFX_RackContentPanel& rack, const Editor::Add& add)
        {
            auto& cc = dynamic_cast<ZelMidiFX_CC&> (rack.unitOfType (8));
            auto& scale2 = dynamic_cast<ZelMidiFX_Scaler3&> (rack.unitOfType (9));
            add ("velo", rack.unitOfType (4));
            add ("cc", cc);
            add ("cc.page2", cc.pageButton.pageButtons[1]);
            add ("scale2", scale2);
            add ("scale2.key.C", scale2.keyEditor.keyButtons[0]);
        });
    }
};
} // namespace

juce::AudioProcessor* zqfixture::makeCurveCcScaleFixture()
{
    return new CurveCcScaleFixtureProcessor();
}
