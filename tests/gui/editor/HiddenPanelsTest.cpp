// Pages, sections and windows that the user cannot see do no work: none of
// their components keeps a timer running (timers are what repaint lights,
// levels and phases), while what is shown keeps its own going.

#include "ComponentTreeWalk.h"
#include "EditorTestSupport.h"

#include "gui/editor/MainMenuIds.h"
#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

namespace
{
// Ids of a MultiTimer that the panels use (they number theirs from 0).
constexpr int multiTimerIds = 8;

bool runsATimer (juce::Component& c)
{
    if (auto* t = dynamic_cast<juce::Timer*> (&c); t != nullptr && t->isTimerRunning())
        return true;

    if (auto* m = dynamic_cast<juce::MultiTimer*> (&c))
        for (int id = 0; id < multiTimerIds; ++id)
            if (m->isTimerRunning (id))
                return true;

    return false;
}

// What a window would show: the component and its parents up to the editor
// visible. (A headless editor is on no desktop, so isShowing() is false.)
bool shownIn (const juce::Component& editor, const juce::Component& c)
{
    // The host shows the editor itself.
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
    {
        if (p == &editor)
            return true;

        if (! p->isVisible())
            return false;
    }

    return false;
}

// Components under root (root too) that are not shown and run a timer.
void hiddenWithTimers (const juce::Component& editor, juce::Component& root, juce::StringArray& found)
{
    if (! shownIn (editor, root) && runsATimer (root))
        found.addIfNotAlreadyThere (zqtest::describe (root)
                                    + (root.getParentComponent() != nullptr ? " in " + zqtest::describe (*root.getParentComponent())
                                                                            : juce::String()));

    for (auto* child : root.getChildren())
        hiddenWithTimers (editor, *child, found);
}

// Everything the editor owns, shown or not: the tree under it plus the pages,
// sections and windows that are out of the tree while hidden.
juce::Array<juce::Component*> everyPanel (HeadlessEditor& h)
{
    auto& seq = *h.mainPanel().getSeqModePanel();
    juce::Array<juce::Component*> roots { &h.editor(), &seq.getModulationWindow(), &h.editor().getMapWindow(),
                                          &h.mainPanel().getRackPanel(), &h.mainPanel().getStepRecPanel(),
                                          &seq.getSnapSection(), &seq.getModSection(), &seq.getTrigSection(),
                                          &seq.getMapSection() };

    // A page not made yet (never shown) has nothing to run.
    for (int page = 0; page < ZelQuin2_SeqModeMainPanel::numPages; ++page)
        if (auto* made = seq.getPageIfMade (page))
            roots.add (made);

    return roots;
}

juce::String hiddenTimers (HeadlessEditor& h)
{
    juce::StringArray found;

    for (auto* root : everyPanel (h))
        hiddenWithTimers (h.editor(), *root, found);

    return found.joinIntoString ("; ");
}

// Each parameter away from its default, then a pause for the controls to follow.
void changeEveryParameter (HeadlessEditor& h)
{
    for (auto* p : h.processor().getParameters())
        p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);

    zqtest::pumpMessages (200);
}

class HiddenPanels : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};
} // namespace

TEST_F (HiddenPanels, RunNoTimersOnAnyPageOrSection)
{
    HeadlessEditor h;
    auto& seq = *h.mainPanel().getSeqModePanel();

    // Every page once, and every section beside one of them.
    for (int page = 0; page < ZelQuin2_SeqModeMainPanel::numPages; ++page)
    {
        const int section = page % 4;
        SCOPED_TRACE ("page " + std::to_string (page) + ", section " + std::to_string (section));
        // Every control hears of changes of its value, as after preset loads.
        changeEveryParameter (h);
        h.editor().handleMenuCommand (MainMenuIds::initialiseAll);
        seq.selectSequencerPage (page);
        seq.chooseSection (section);
        // One-shot refreshes run out within this.
        zqtest::pumpMessages (400);
        EXPECT_EQ (hiddenTimers (h), juce::String());
    }
}

TEST_F (HiddenPanels, ClosedWindowsAndSlotsRunNoTimers)
{
    HeadlessEditor h;
    auto& seq = *h.mainPanel().getSeqModePanel();

    seq.showModUnitWindow (0);
    h.editor().showMidiMapWindow();
    h.menuBar().setStepRecOn (true);
    zqtest::pumpMessages (400);
    EXPECT_EQ (hiddenTimers (h), juce::String()) << "with the windows open";

    seq.showModUnitWindow (0);
    h.editor().hideMidiMapWindow();
    h.menuBar().setStepRecOn (false);
    h.editor().handleMenuCommand (MainMenuIds::initialiseAll);
    zqtest::pumpMessages (400);
    EXPECT_FALSE (shownIn (h.editor(), seq.getModulationWindow()));
    EXPECT_EQ (hiddenTimers (h), juce::String()) << "with the windows closed again";
}
