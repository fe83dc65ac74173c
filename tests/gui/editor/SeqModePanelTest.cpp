#include <optional>
#include "EditorTestSupport.h"

#include "core/SequencerBlocks.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/VeloShapePanel.h"
#include "gui/sequencers/M5816StepActStrip.h"
#include "gui/sequencers/Step16Panel.h"

#include <functional>
#include <thread>

using zqtest::HeadlessEditor;
using R = juce::Rectangle<int>;

namespace
{
HeadlessEditor::ProcessorSetup withSection (juce::var value)
{
    return [value] (ZelQuintara2AudioProcessor& p)
    {
        if (value.isVoid())
            p.getUiStateTree().removeProperty ("modsnapwndw", nullptr);
        else
            p.getUiStateTree().setProperty ("modsnapwndw", value, nullptr);
    };
}

class SeqModePanel : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }

    static ZelQuin2_SeqModeMainPanel& panelOf (HeadlessEditor& h) { return *h.mainPanel().getSeqModePanel(); }

    // A click as the button gets it from the mouse (the click arrives as a message).
    static void click (juce::Button& b)
    {
        b.triggerClick();
        zqtest::pumpMessages (20);
    }

    // The one mode button that is on, or -1.
    static int modeButtonOn (ModeButton3& mode)
    {
        int on = -1, count = 0;
        for (int i = 0; i < ModeButton3::numModes; ++i)
            if (mode.getButton (i).getToggleState())
                on = i, ++count;
        return count == 1 ? on : -1;
    }
};
} // namespace

TEST_F (SeqModePanel, LayoutAtTheEditorsSizeWithTheBottomAreaShown)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    ASSERT_EQ (p.getBounds(), R (0, 24, 1140, 417));

    EXPECT_EQ (p.getCtrlStrip().getBounds(), R (9, 9, 173, 328));
    EXPECT_EQ (p.getClockPanel().getBounds(), R (9, 354, 173, 54));
    EXPECT_EQ (p.getPageTabs().getBounds(), R (198, 9, 932, 328));
    EXPECT_EQ (p.getModeSelector().getBounds(), R (196, 352, 159, 56));
    EXPECT_EQ (p.getSectionSelector().getBounds(), R (366, 354, 55, 54));
    EXPECT_EQ (p.getSectionTabs().getBounds(), R (436, 354, 694, 53));
    EXPECT_EQ (p.getLayout().modWindow, R (309, 70, 522, 276));
    EXPECT_EQ (p.getModulationWindow().getBounds(), R (309, 70, 522, 276));
    EXPECT_EQ (p.getPageTabs().getTabBarDepth(), 0);
    EXPECT_EQ (p.getSectionTabs().getTabBarDepth(), 0);

    // Inside the two selectors.
    auto& mode = p.getModeSelector();
    const R modeButtons[] = { { 9, 5, 46, 21 }, { 56, 5, 46, 21 }, { 103, 5, 46, 21 },
                              { 9, 30, 46, 21 }, { 56, 30, 46, 21 }, { 103, 30, 46, 21 } };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (mode.getButton (i).getBounds(), modeButtons[i]) << mode.names[i];

    const R sectionButtons[] = { { 3, 2, 23, 23 }, { 29, 2, 23, 23 }, { 3, 28, 23, 23 }, { 29, 28, 23, 23 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (p.getSectionSelector().buttons[(size_t) i].getBounds(), sectionButtons[i]);

    // The names the tabs and buttons carry.
    EXPECT_EQ (p.getPageTabs().getTabNames(), juce::StringArray ({ "Acid", "Dark", "M5816", "Step16", "Hexa", "Euclid" }));
    EXPECT_EQ (p.getSectionTabs().getTabNames(), juce::StringArray ({ "Mod", "Snap", "Trig Mode", "Midi Map" }));
    EXPECT_EQ (p.getCtrlStrip().getTabNames(),
               juce::StringArray ({ "Acid Ctrl", "Dark Ctrl", "M5816 Ctrl", "Step16 Ctrl", "Hexa Ctrl", "Euclid Ctrl" }));
    EXPECT_EQ (p.getSectionSelector().buttons[3].getTooltip(), "Midi map panel");
}

TEST_F (SeqModePanel, BackgroundIsPaintedFromTheLayoutInTheColourMode)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    juce::SharedResourcePointer<ColourTheme> theme;

    for (int mode : { 1, 4 })
    {
        p.colourMode = mode;
        p.updateColourMode();
        ASSERT_EQ (p.getLocalBounds(), R (0, 0, 1140, 417));
        // The page and section tabs are painted over the boxes: look at the
        // panel's own drawing.
        p.getPageTabs().setVisible (false);
        p.getSectionTabs().setVisible (false);
        const auto image = p.createComponentSnapshot (p.getLocalBounds(), false, 1.0f);
        p.getPageTabs().setVisible (true);
        p.getSectionTabs().setVisible (true);

        const auto probe = [&] (int x, int y) { return image.getPixelAt (x, y); };
        EXPECT_EQ (probe (100, 200), theme->forMode (13, mode)) << "engine column, mode " << mode;
        EXPECT_EQ (probe (600, 200), theme->forMode (25, mode)) << "page area";
        EXPECT_EQ (probe (800, 380), theme->forMode (13, mode)) << "section box";
        EXPECT_EQ (probe (2, 200), theme->forMode (1, mode)) << "ground left of the column";
        EXPECT_EQ (probe (190, 380), theme->forMode (1, mode)) << "gap between clock and mode boxes";
    }
}

// A repaint of part of the panel (a step light, a level, a corner of a box)
// draws there exactly what a paint of the whole panel does, though it leaves
// out the boxes it shows nothing of. At 100 % and 200 %.
TEST_F (SeqModePanel, APartialRepaintDrawsWhatAWholePaintDrawsThere)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    const auto& l = p.getLayout();
    const auto corner = [] (juce::Rectangle<float> box) { return box.withSize (12.0f, 12.0f).getSmallestIntegerContainer().translated (-3, -3); };
    const juce::Rectangle<int> parts[] = {
        l.page.reduced (40.0f).withHeight (15.0f).getSmallestIntegerContainer(), // inside the page
        l.page.withHeight (6.0f).reduced (30.0f, 0.0f).getSmallestIntegerContainer().translated (0, -2), // its top edge
        corner (l.page), corner (l.left), corner (l.clock), corner (l.mode), corner (l.section),
        l.selector.withWidth (0.2f * l.section.getWidth()).getSmallestIntegerContainer(), // the divider
        { 0, 0, 4, 4 },
    };

    for (int density : { 1, 2 })
    {
        const auto paintOf = [&] (std::optional<juce::Rectangle<int>> part)
        {
            juce::Image image (juce::Image::ARGB, p.getWidth() * density, p.getHeight() * density, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale ((float) density));
            if (part)
                g.reduceClipRegion (*part);
            p.paint (g);
            return image;
        };

        const auto whole = paintOf (std::nullopt);

        for (const auto& part : parts)
        {
            const auto some = paintOf (part);
            const auto area = (part * density).getIntersection (whole.getBounds());
            // Where two clips meet on an anti-aliased edge the renderer can
            // round one step apart; a shape left out where it shows differs
            // by far more.
            int largest = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    const auto a = some.getPixelAt (x, y), b = whole.getPixelAt (x, y);
                    for (auto [u, v] : { std::pair { a.getRed(), b.getRed() }, { a.getGreen(), b.getGreen() },
                                         { a.getBlue(), b.getBlue() }, { a.getAlpha(), b.getAlpha() } })
                        largest = juce::jmax (largest, std::abs ((int) u - (int) v));
                }
            EXPECT_LE (largest, 2) << part.toString() << " at " << density * 100 << " %";
        }
    }
}

TEST_F (SeqModePanel, ClickingAModeButtonMovesTheParameterAndThePage)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    auto& mode = p.getModeSelector();
    ASSERT_EQ (h.parameter ("seq_mode"), 0.0f);
    EXPECT_EQ (p.getPageTabs().getCurrentTabIndex(), 0);

    click (mode.getButton (4)); // HEXA
    EXPECT_EQ (h.parameter ("seq_mode"), 4.0f);
    EXPECT_EQ (p.getPageTabs().getCurrentTabIndex(), 4);
    EXPECT_EQ (p.getCtrlStrip().getCurrentTabIndex(), 4);
    EXPECT_EQ (modeButtonOn (mode), 4);

    // Clicking the chosen mode again keeps it.
    click (mode.getButton (4));
    EXPECT_EQ (h.parameter ("seq_mode"), 4.0f);

    click (mode.getButton (0));
    EXPECT_EQ (h.parameter ("seq_mode"), 0.0f);
    EXPECT_EQ (p.getPageTabs().getCurrentTabIndex(), 0);
}

TEST_F (SeqModePanel, AutomatedModeMovesButtonPageAndTabWithoutWritingBack)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    auto& state = h.processor().getValueTreeState();

    struct Counter : juce::AudioProcessorValueTreeState::Listener
    {
        std::atomic<int> changes { 0 };
        void parameterChanged (const juce::String&, float) override { ++changes; }
    } counter;
    state.addParameterListener ("seq_mode", &counter);

    // The host automates from a thread of its own.
    std::thread host ([&] {
        auto* param = state.getParameter ("seq_mode");
        param->setValueNotifyingHost (param->convertTo0to1 (5.0f));
    });
    host.join();

    EXPECT_TRUE (zqtest::pumpUntil ([&] { return p.getPageTabs().getCurrentTabIndex() == 5; }));
    EXPECT_EQ (p.getCtrlStrip().getCurrentTabIndex(), 5);
    EXPECT_EQ (p.getModeSelector().getCurrentIndex(), 5);
    EXPECT_EQ (modeButtonOn (p.getModeSelector()), 5);
    zqtest::pumpMessages (50);
    EXPECT_EQ (counter.changes.load(), 1);
    state.removeParameterListener ("seq_mode", &counter);

    // An editor opened on a stored mode shows that page at once.
    h.close();
    h.open();
    EXPECT_EQ (panelOf (h).getPageTabs().getCurrentTabIndex(), 5);
    EXPECT_EQ (modeButtonOn (panelOf (h).getModeSelector()), 5);
}

TEST_F (SeqModePanel, SectionChoiceIsStoredAndRestored)
{
    struct Case
    {
        juce::var stored;
        int shown;
    };

    // A missing property opens the modulation section; others are clamped.
    for (const auto& c : { Case { juce::var(), 0 }, Case { 2, 2 }, Case { 7, 3 }, Case { -1, 0 }, Case { "3", 3 } })
    {
        HeadlessEditor h (withSection (c.stored));
        auto& p = panelOf (h);
        EXPECT_EQ (p.getSectionTabs().getCurrentTabIndex(), c.shown) << c.stored.toString();

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (p.getSectionSelector().buttons[(size_t) i].getToggleState(), i == c.shown);
    }

    HeadlessEditor h;
    click (panelOf (h).getSectionSelector().buttons[1]);
    EXPECT_EQ (panelOf (h).getSectionTabs().getCurrentTabIndex(), 1);
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("modsnapwndw"), 1);

    // It survives closing the editor and saving the state.
    h.close();
    juce::MemoryBlock saved;
    h.processor().getStateInformation (saved);
    h.processor().getUiStateTree().setProperty ("modsnapwndw", 0, nullptr);
    h.processor().setStateInformation (saved.getData(), (int) saved.getSize());
    h.open();
    EXPECT_EQ (panelOf (h).getSectionTabs().getCurrentTabIndex(), 1);
    EXPECT_TRUE (panelOf (h).getSectionSelector().buttons[1].getToggleState());
}

// A state loaded by the host while the editor is open shows the lower
// section it names, as an editor opened on it does.
TEST_F (SeqModePanel, AStateLoadedWhileOpenShowsTheSectionItNames)
{
    HeadlessEditor h;
    auto& p = panelOf (h);

    for (const int section : { 2, 0, 3, 1, 1 })
    {
        h.processor().getUiStateTree().setProperty ("modsnapwndw", section, nullptr);
        juce::MemoryBlock state;
        h.processor().getStateInformation (state);
        p.chooseSection ((section + 1) % 4);

        h.processor().setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return p.getSectionTabs().getCurrentTabIndex() == section; }, 3000))
            << "section " << section;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (p.getSectionSelector().buttons[(size_t) i].getToggleState(), i == section)
                << "section " << section << ", button " << i;
    }
}

TEST_F (SeqModePanel, ModulationWindowOpensTogglesAndSwitchesUnits)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    auto& window = p.getModulationWindow();
    auto isOpen = [&] { return window.getParentComponent() == &h.editor(); };

    // The unit strip's popup button opens its unit.
    click (p.getModSection().units[0]->popupButton);
    ASSERT_TRUE (isOpen());
    EXPECT_EQ (window.getComponentID(), "floatmodwndw");
    EXPECT_EQ (window.getName(), "MOD1");
    EXPECT_EQ (p.getModulationWindowContent().getShownUnit(), 0);
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_FALSE (window.isOnDesktop());

    // Another unit switches the open window and renames it.
    p.showModUnitWindow (2);
    EXPECT_TRUE (isOpen());
    EXPECT_EQ (window.getName(), "MOD3");
    EXPECT_EQ (p.getModulationWindowContent().getShownUnit(), 2);
    EXPECT_TRUE (p.getModulationWindowContent().unitPanels[2]->isVisible());
    EXPECT_FALSE (p.getModulationWindowContent().unitPanels[0]->isVisible());

    // The same unit again closes it; the window is kept.
    click (p.getModSection().units[2]->popupButton);
    EXPECT_FALSE (isOpen());

    // Dragged off to the right, it comes back to its place when opened again.
    window.setTopLeftPosition (p.getLayout().modWindow.getRight() - 10, 70);
    p.showModUnitWindow (1);
    EXPECT_EQ (window.getBounds(), p.getLayout().modWindow);
    EXPECT_EQ (window.getName(), "MOD2");

    // Moved a little, it stays where it was put, until the panel is laid out.
    window.closeButtonPressed();
    window.setTopLeftPosition (200, 90);
    p.showModUnitWindow (1);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (200, 90));
    p.setBounds (p.getBounds().withHeight (416));
    p.setBounds (p.getBounds().withHeight (417));
    EXPECT_EQ (window.getBounds(), p.getLayout().modWindow);

    // It is drawn in design coordinates at the editor's scale.
    h.editor().setSize (570, 325);
    EXPECT_EQ (window.getTransform(), juce::AffineTransform::scale (0.5f));
}

TEST_F (SeqModePanel, TheModulationWindowsEditorsAreMadeWhenItFirstOpensAndShowWhatHappenedBefore)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    EXPECT_EQ (p.getModulationWindowContentIfMade(), nullptr) << "an opening editor builds no unit editors";

    // While no unit editor exists: a colour mode, unit 2's type, the editor resized.
    p.colourMode = 4;
    p.updateColourMode();
    h.setParameter ("mod_unit2_type", 3.0f);
    zqtest::pumpMessages (50);
    ASSERT_EQ (p.getModulationWindowContentIfMade(), nullptr);

    p.showModUnitWindow (1);
    auto* content = p.getModulationWindowContentIfMade();
    ASSERT_NE (content, nullptr);
    auto& window = p.getModulationWindow();
    EXPECT_EQ (window.getContentComponent(), content);
    EXPECT_EQ (content->getBounds(), window.getContentComponentBorder().subtractedFrom (window.getLocalBounds()));
    EXPECT_FALSE (content->getBounds().isEmpty());
    EXPECT_EQ (content->colourMode, 4);
    EXPECT_EQ (content->getShownUnit(), 1);
    EXPECT_EQ (content->unitPanels[1]->typeTabs.getCurrentTabIndex(), 3);

    // Later colour changes reach it as they reach everything else.
    p.colourMode = 1;
    p.updateColourMode();
    EXPECT_EQ (content->colourMode, 1);
}

TEST_F (SeqModePanel, DialogsOpenedWhileTheModulationWindowIsOpenComeInFrontOfIt)
{
    // The window floats over the panels; a chooser or a question opened from
    // it (its MPE preset's Save As, "Preset folder not found") must not open
    // under it.
    zqtest::ScratchFolder folder;
    HeadlessEditor h;
    h.processor().presetFolderValue = folder.get().getFullPathName();
    auto& p = panelOf (h);
    auto& window = p.getModulationWindow();
    p.showModUnitWindow (0);
    ASSERT_EQ (window.getParentComponent(), &h.editor());

    auto inFront = [&] (juce::Component* dialog)
    {
        return dialog != nullptr && dialog->getParentComponent() == &h.editor()
               && h.editor().getIndexOfChildComponent (dialog) > h.editor().getIndexOfChildComponent (&window);
    };

    showPresetFolderNotFound (window, window);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() != nullptr; }));
    EXPECT_TRUE (inFront (h.find<juce::CallOutBox>())) << "the call-out";
    h.find<juce::CallOutBox>()->dismiss();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));

    h.editor().handleMenuCommand (MainMenuIds::saveAsNew);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::FileChooserDialogBox>() != nullptr; }));
    EXPECT_TRUE (inFront (h.find<juce::FileChooserDialogBox>())) << "the chooser";

    // A click in the window brings it to the front of the panels, never in
    // front of the dialog.
    window.toFront (false);
    EXPECT_TRUE (inFront (h.find<juce::FileChooserDialogBox>())) << "the chooser after the window came forward";
    EXPECT_TRUE (window.isAlwaysOnTop());
}

TEST_F (SeqModePanel, ModulationWindowNeedsAnEditor)
{
    auto p = zqtest::makeProcessor();
    ZelQuin2_SeqModeMainPanel panel (p->getValueTreeState(), p->getUiStateTree(), 1, p->stepPositionValue,
                                     p->chainerPositionValue, p->getSequencers().euclid, p->getModulation(),
                                     p->modUnitLevels, p->midiMapTree);
    panel.setBounds (0, 0, 1140, 417);
    panel.showModUnitWindow (0);
    EXPECT_EQ (panel.getModulationWindow().getParentComponent(), nullptr);
}

TEST_F (SeqModePanel, GlobalStepModeEnablesThePerStepControls)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    auto& euclid = p.getEuclidPage();

    struct Case
    {
        int which, mode;
        bool velo, gate;
    };

    // Starting from both global; each case follows on from the one before.
    const Case cases[] = { { 0, 1, true, false }, { 1, 1, true, true }, { 0, 0, false, true },
                           { 1, 7, false, false }, { 2, 1, false, false }, { -1, 1, false, false } };

    p.applyGlobalStepMode (0, 0);
    p.applyGlobalStepMode (1, 0);

    for (const auto& c : cases)
    {
        p.applyGlobalStepMode (c.which, c.mode);
        SCOPED_TRACE (juce::String (c.which) + " " + juce::String (c.mode));
        EXPECT_EQ (p.getM5816Page().veloRow.isEnabled(), c.velo);
        EXPECT_EQ (p.getStep16Page().veloRow.isEnabled(), c.velo);
        EXPECT_EQ (p.getM5816Page().gateRow.isEnabled(), c.gate);
        EXPECT_EQ (p.getStep16Page().gateRow.isEnabled(), c.gate);

        for (auto* track : euclid.tracks)
        {
            EXPECT_EQ (track->velo.isEnabled(), c.velo);
            EXPECT_EQ (track->gate.isEnabled(), c.gate);
        }
    }

    // The M5816 control panel's Global/Step buttons drive it through their parameters.
    h.setParameter ("seq_mode", 2);
    zqtest::pumpMessages (20);
    h.setParameter ("seqctrl_velo_globalstep", 1);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return p.getM5816Page().veloRow.isEnabled(); }));
    EXPECT_TRUE (euclid.tracks[3]->velo.isEnabled());
    h.setParameter ("seqctrl_velo_globalstep", 0);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! p.getStep16Page().veloRow.isEnabled(); }));

    // A relayout reapplies what the buttons hold.
    h.setParameter ("seqctrl_gate_globalstep", 1);
    p.applyGlobalStepMode (1, 0);
    p.setBounds (p.getBounds().withHeight (416));
    EXPECT_TRUE (p.getM5816Page().gateRow.isEnabled());
}

TEST_F (SeqModePanel, OnlyTheShownPageIsMadeAndOneMadeLaterShowsWhatHappenedBefore)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    for (int page = 0; page < ZelQuin2_SeqModeMainPanel::numPages; ++page)
        EXPECT_EQ (p.getPageIfMade (page) != nullptr, page == ZelQuin2_SeqModeMainPanel::acidPage) << "page " << page;

    // While the Step16 and Dark pages are not made: a colour mode, per-step
    // velocity, pitch snap on, a step's velocity.
    p.colourMode = 4;
    p.updateColourMode();
    h.setParameter ("seqctrl_velo_globalstep", 1.0f);
    p.getCtrlStrip().dark.pitchSnapButton.setToggleState (true, juce::sendNotificationSync);
    h.setParameter ("step16_velo3", 0.25f);
    zqtest::pumpMessages (50);
    ASSERT_EQ (p.getPageIfMade (ZelQuin2_SeqModeMainPanel::step16Page), nullptr);
    ASSERT_EQ (p.getPageIfMade (ZelQuin2_SeqModeMainPanel::darkPage), nullptr);

    p.selectSequencerPage (ZelQuin2_SeqModeMainPanel::step16Page);
    auto* step16 = dynamic_cast<ZelQuin2_Step16Panel*> (p.getPageIfMade (ZelQuin2_SeqModeMainPanel::step16Page));
    ASSERT_NE (step16, nullptr);
    EXPECT_TRUE (step16->isVisible());
    EXPECT_FALSE (step16->getBounds().isEmpty());
    EXPECT_EQ (step16->getBounds(), step16->getParentComponent()->getLocalBounds());
    EXPECT_EQ (step16->colourMode, 4);
    EXPECT_TRUE (step16->veloRow.isEnabled());
    EXPECT_FALSE (step16->gateRow.isEnabled());
    EXPECT_DOUBLE_EQ (step16->veloRow.boxes[2]->valueBox.getValue(), 0.25);

    p.selectSequencerPage (ZelQuin2_SeqModeMainPanel::darkPage);
    ASSERT_NE (p.getDarkPageIfMade(), nullptr);
    EXPECT_TRUE (p.getDarkPageIfMade()->upperHalf.isPitchSnapOn());
}

TEST_F (SeqModePanel, ShowingAPageRefreshesItsNoteNames)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    auto& label = p.getStep16Page().pitchRow.noteLabels[0];
    label.setText ("?", juce::dontSendNotification);
    const int euclidBefore = p.getEuclidPage().refreshCount;

    p.selectSequencerPage (3);
    EXPECT_EQ (label.getText(), "C");
    EXPECT_EQ (p.getCtrlStrip().getCurrentTabIndex(), 3);
    p.selectSequencerPage (5);
    EXPECT_EQ (p.getEuclidPage().refreshCount, euclidBefore + 1);

    // Outside the pages: nothing shown anew, the control tab still matches.
    p.refreshPageNoteNames (6);
    p.selectSequencerPage (9);
    EXPECT_EQ (p.getCtrlStrip().getCurrentTabIndex(), p.getPageTabs().getCurrentTabIndex());
}

// The pictures panels draw once and keep (backgrounds, the hexagon, the
// Euclid circle, the unit faces, the MIDI map's columns, the traces and grids
// of the modulation window) are kept at the
// density they are shown at: at 150 % and 200 % as many pixels as the window
// shows, never a 100 % picture stretched.
namespace
{
struct KeptPicture
{
    const char* name;
    int page;    // the sequencer page that shows it
    int section; // the lower section that shows it
    // Its width in pixels and the width of what it covers, in units.
    std::function<std::pair<int, int> (ZelQuin2_SeqModeMainPanel&, HeadlessEditor&)> widths;
    // What brings it on screen besides the page and section, if anything.
    std::function<void (ZelQuin2_SeqModeMainPanel&, HeadlessEditor&)> open = {};
};

// The modulation window open at the first unit, on the page of a type.
void showFirstUnitAs (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor& h, float type)
{
    h.setParameter ("mod_unit1_type", type);
    if (p.getModulationWindow().getParentComponent() == nullptr || p.getModulationWindowContent().getShownUnit() != 0)
        p.showModUnitWindow (0);
}

ZelModUnitPanel& firstUnit (ZelQuin2_SeqModeMainPanel& p) { return *p.getModulationWindowContent().unitPanels[0]; }

const KeptPicture keptPictures[] = {
    { "modulation unit face", 0, 0,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& unit = *p.getModSection().units[0];
          return std::pair (unit.face.getImage().getWidth(), unit.getWidth());
      } },
    { "MIDI map section", 0, 3,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& map = p.getMapSection();
          return std::pair (map.picture.getWidth(), map.pictureArea.getWidth());
      } },
    { "velocity unit grid", 0, 0,
      [] (ZelQuin2_SeqModeMainPanel&, HeadlessEditor& h)
      {
          auto* grid = h.find<VeloShapePanel>();
          return std::pair (grid->gridImage.getWidth(), grid->getWidth());
      } },
    { "M5816 step-action cell", 2, 0,
      [] (ZelQuin2_SeqModeMainPanel&, HeadlessEditor& h)
      {
          auto* cell = h.find<M5816Seq_StepActUnit>();
          return std::pair (cell->image.getWidth(), cell->getWidth());
      } },
    { "Hexa hexagon", 4, 0,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& hexagon = p.getHexaPage().hexagon;
          return std::pair (hexagon.pictureImage.getWidth(), hexagon.getWidth());
      } },
    { "Euclid track background", 5, 0,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& track = *p.getEuclidPage().tracks[0];
          return std::pair (track.backgroundImage.getWidth(), track.getWidth());
      } },
    { "Euclid circle", 5, 0,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& circle = p.getEuclidPage().rhythmDisplay;
          return std::pair (circle.baseImage.getWidth(), circle.getWidth());
      } },
    { "probability LFO trace", 0, 0,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& display = firstUnit (p).probLfoPanel.display;
          return std::pair (display.getShownImage().getWidth(), display.getWidth());
      },
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor& h)
      {
          showFirstUnitAs (p, h, 1.0f);
          firstUnit (p).probLfoPanel.display.renderPublishedLevel();
      } },
    { "MPE envelope grid", 0, 0,
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor&)
      {
          auto& field = firstUnit (p).mpePanel.envPanel.pointsField;
          return std::pair (field.getGridImage().getWidth(), field.getWidth());
      },
      [] (ZelQuin2_SeqModeMainPanel& p, HeadlessEditor& h) { showFirstUnitAs (p, h, 3.0f); } },
};
} // namespace

TEST_F (SeqModePanel, KeptPicturesFollowTheEditorsSize)
{
    // The velocity unit first in the rack, where it shows.
    HeadlessEditor h ([] (ZelQuintara2AudioProcessor& processor)
                      { processor.getMidiFxTree().setProperty ("midifx_order", "MIDIFX:50 20 10", nullptr); });
    zqtest::pumpMessages (20);
    auto& p = panelOf (h);
    ASSERT_NE (h.find<VeloShapePanel>(), nullptr);
    ASSERT_NE (h.editor().getHeight(), 0);

    // Drawn at 100 % first, as the editor opens, then resized in its window.
    for (float scale : { 1.0f, 2.0f, 1.5f })
    {
        const auto size = EditorGeometry::sizeForScale (scale, h.editor().isBottomPanelShown());
        h.editor().setSize (size.x, size.y);

        for (const auto& picture : keptPictures)
        {
            p.selectSequencerPage (picture.page);
            p.chooseSection (picture.section);
            if (picture.open)
                picture.open (p, h);
            h.snapshot();
            const auto [pixels, units] = picture.widths (p, h);
            EXPECT_NEAR ((float) pixels, scale * (float) units, 1.0f) << picture.name << " at " << 100.0f * scale << " %";
        }
    }
}

TEST_F (SeqModePanel, AnEditorOpenedAt200PercentDrawsItsBoxesAtTheDisplaysDensity)
{
    // The boxes are drawn for the pixels they land on: at 200 % a box's edge
    // is as sharp as at 100 %, not a 100 % drawing stretched (which smears
    // every edge over two pixels).
    HeadlessEditor h ([] (ZelQuintara2AudioProcessor& processor) { processor.setScaleFactor (2.0f); });
    auto& p = panelOf (h);
    juce::SharedResourcePointer<ColourTheme> theme;
    p.getPageTabs().setVisible (false);
    const auto image = p.createComponentSnapshot (p.getLocalBounds(), false, 2.0f);

    // Across the clock box's lower edge in the middle of the box: ground
    // outside, the box's colour inside, and between them only the outline.
    const auto clock = p.getLayout().clock;
    const int x = juce::roundToInt (2.0f * clock.getCentreX());
    const int edge = juce::roundToInt (2.0f * clock.getBottom());
    EXPECT_EQ (image.getPixelAt (x, edge + 3), theme->forMode (1, p.colourMode)) << "ground";
    EXPECT_EQ (image.getPixelAt (x, edge - 4), theme->forMode (13, p.colourMode)) << "box";
}
