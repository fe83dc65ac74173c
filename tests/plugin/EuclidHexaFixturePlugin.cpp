// The plug-in as it ships, whose editor also writes where the Euclid and Hexa
// pages' controls are, for those pages' real-window checks.
//
// Soon after opening, the editor writes "euclid-hexa-fixture.txt" into the working
// folder: one line per rectangle, "name x y w h" in editor coordinates at
// 100 %: pulse1 (track 1's Pulse knob), dot1_0..dot1_15 (the centres of
// track 1's sixteen step dots, 1 x 1), circlebg (a point of the circle's
// background, 1 x 1) and stepact1..stepact5 (the Step Action columns).

#include "WindowFixtures.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"

namespace
{
class EuclidHexaFixtureEditor : public ZelQuintara2AudioProcessorEditor
{
public:
    explicit EuclidHexaFixtureEditor (ZelQuintara2AudioProcessor& p) : ZelQuintara2AudioProcessorEditor (p)
    {
        // Once the window has laid the editor out.
        juce::Timer::callAfterDelay (400, [safe = juce::Component::SafePointer<EuclidHexaFixtureEditor> (this)]
        {
            if (auto* editor = safe.getComponent())
                if (auto* main = editor->getMainPanel())
                    if (auto* area = main->getSeqModePanel())
                        editor->writePoints (*area);
        });
    }

private:
    void writePoints (ZelQuin2_SeqModeMainPanel& area)
    {
        juce::StringArray lines;
        auto& euclid = area.getEuclidPage();
        auto& hexa = area.getHexaPage();

        // The page tabs hold only the shown page: the others are placed by
        // where the tabs put a page.
        auto add = [&] (const juce::String& name, juce::Component& c, juce::Rectangle<int> local)
        {
            auto* page = euclid.isParentOf (&c) ? static_cast<juce::Component*> (&euclid) : &hexa;
            const auto origin = getLocalArea (&area.getPageTabs(), page->getBounds()).getPosition();
            const auto r = page->getLocalArea (&c, local) + origin;
            lines.add (name + " " + juce::String (r.getX()) + " " + juce::String (r.getY()) + " "
                       + juce::String (r.getWidth()) + " " + juce::String (r.getHeight()));
        };

        auto& pulse = euclid.tracks[0]->pulseKnob.knob;
        add ("pulse1", pulse, pulse.getLocalBounds());

        auto& circle = euclid.rhythmDisplay;
        for (int j = 0; j < 16; ++j)
        {
            const auto c = EuclidSeq_RhythmDispPanel::stepCentre (circle.drawArea, 0, j, 16) / circle.displayScale;
            add ("dot1_" + juce::String (j), circle, { (int) c.x, (int) c.y, 1, 1 });
        }
        add ("circlebg", circle, { 3, 3, 1, 1 });

        auto& row = hexa.stepActionRow;
        for (int i = 0; i < row.columnCount; ++i)
            add ("stepact" + juce::String (i + 1), row, row.columnRects[i]);

        juce::File::getCurrentWorkingDirectory().getChildFile ("euclid-hexa-fixture.txt").replaceWithText (lines.joinIntoString ("\n"));
    }
};

class EuclidHexaFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new EuclidHexaFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* zqfixture::makeEuclidHexaFixture()
{
    return new EuclidHexaFixtureProcessor();
}
