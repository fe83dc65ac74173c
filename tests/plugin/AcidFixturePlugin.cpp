// The product's own processor and editor, for the Acid page's real-window
// checks.
//
// On opening, the editor writes "acid-fixture.txt" into the working folder:
// one line per point the checks click or read, "name x y w h" in editor
// coordinates at 100 %: acc1..16, onoff1..16, lock1..16 (buttons), led1..16
// (the step lights), undo, shiftleft, shiftright.

#include "WindowFixtures.h"
#include "FixtureSupport.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/MenuPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

namespace
{
using zqfixture::findIn;

class AcidFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit AcidFixtureEditor (ZelQuintara2AudioProcessor& p)
        : ZelQuintara2AudioProcessorEditor (p)
    {
        auto* area = findIn<ZelQuin2_SeqModeMainPanel> (*this);
        if (area == nullptr)
            return;

        area->selectSequencerPage (ZelQuin2_SeqModeMainPanel::acidPage);
        page = &area->getAcidPage();
        writePoints();
    }

private:
    void writePoints()
    {
        juce::StringArray lines;
        auto add = [&] (const juce::String& name, juce::Component& c, juce::Rectangle<int> local)
        { lines.add (zqfixture::pointLine (*this, name, c, local)); };

        for (int i = 0; i < 16; ++i)
        {
            const auto n = juce::String (i + 1);
            add ("acc" + n, page->accentRow.buttons[(size_t) i], page->accentRow.buttons[(size_t) i].getLocalBounds());
            add ("onoff" + n, page->triggerRow.buttons[(size_t) i], page->triggerRow.buttons[(size_t) i].getLocalBounds());
            add ("lock" + n, page->lockRow.buttons[(size_t) i], page->lockRow.buttons[(size_t) i].getLocalBounds());
            add ("led" + n, page->stepLights, page->stepLights.ledRects[i].toNearestInt());
        }

        if (auto* main = getMainPanel())
            add ("undo", main->getMenuBar().undoButton, main->getMenuBar().undoButton.getLocalBounds());
        auto& arrows = page->randomisePanel;
        add ("shiftleft", arrows.shiftLeft, arrows.shiftLeft.getLocalBounds());
        add ("shiftright", arrows.shiftRight, arrows.shiftRight.getLocalBounds());

        juce::File::getCurrentWorkingDirectory().getChildFile ("acid-fixture.txt").replaceWithText (lines.joinIntoString ("\n"));
    }

    ZelQuin2_AcidPanel* page = nullptr;
};

class AcidFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new AcidFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeAcidFixture()
{
    return new AcidFixtureProcessor();
}
