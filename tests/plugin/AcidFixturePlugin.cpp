// The product's own processor and editor, for the Acid page's real-window
// checks. Two arrow buttons below the page's randomise column stand in for
// that column's shift arrows.
//
// On opening, the editor writes "acid-fixture.txt" into the working folder:
// one line per point the checks click or read, "name x y w h" in editor
// coordinates at 100 %: acc1..16, onoff1..16, lock1..16 (buttons), led1..16
// (the step lights), undo, shiftleft, shiftright.

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/MenuPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

namespace
{
template <typename T>
T* findIn (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (child))
            return t;
        if (auto* deeper = findIn<T> (*child))
            return deeper;
    }
    return nullptr;
}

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

        for (auto* arrow : { &shiftLeft, &shiftRight })
            page->addAndMakeVisible (arrow);
        const auto column = page->layout.randomise;
        shiftLeft.setBounds (column.getX(), column.getY() + 40, column.getWidth(), 24);
        shiftRight.setBounds (column.getX(), column.getY() + 70, column.getWidth(), 24);
        shiftLeft.onClick = [this] { page->shiftSteps (0); };
        shiftRight.onClick = [this] { page->shiftSteps (1); };

        writePoints();
    }

    ~AcidFixtureEditor() override
    {
        if (page != nullptr)
        {
            page->removeChildComponent (&shiftLeft);
            page->removeChildComponent (&shiftRight);
        }
    }

private:
    void writePoints()
    {
        juce::StringArray lines;
        auto add = [&] (const juce::String& name, juce::Component& c, juce::Rectangle<int> local)
        {
            const auto r = getLocalArea (&c, local);
            lines.add (name + " " + juce::String (r.getX()) + " " + juce::String (r.getY()) + " "
                       + juce::String (r.getWidth()) + " " + juce::String (r.getHeight()));
        };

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
        add ("shiftleft", shiftLeft, shiftLeft.getLocalBounds());
        add ("shiftright", shiftRight, shiftRight.getLocalBounds());

        juce::File::getCurrentWorkingDirectory().getChildFile ("acid-fixture.txt").replaceWithText (lines.joinIntoString ("\n"));
    }

    ZelQuin2_AcidPanel* page = nullptr;
    juce::TextButton shiftLeft { "<" }, shiftRight { ">" };
};

class AcidFixtureProcessor : public ZelQuintara2AudioProcessor
{
public:
    juce::AudioProcessorEditor* createEditor() override { return new AcidFixtureEditor (*this); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new AcidFixtureProcessor();
}
