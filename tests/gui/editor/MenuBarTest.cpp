/*
 * Checks the bar at the top of the editor in two ways. A ZelQuintara2_MenuPanel built alone from a
 * small UI state tree shows its layout, texts, first toggle states and colours; those tests start
 * JUCE's GUI side themselves because they create components without an editor. The others open a
 * HeadlessEditor and follow a click or a command message between the bar and the processor, for
 * MIDI thru, undo and redo, saving and the bottom area. Where a button and stored state could
 * disagree, the processor's live state is what the button has to show.
 */
#include "EditorTestSupport.h"

#include "gui/editor/MainMenuIds.h"
#include "gui/editor/OverwritePresetWindow.h"

using zqtest::HeadlessEditor;

namespace
{
class MenuBar : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};

// A void argument leaves its property out of the tree, so a test can tell a missing value from a
// stored 0.
juce::ValueTree uiStateWith (const juce::var& bottom, const juce::var& thru)
{
    juce::ValueTree ui ("uistate");
    if (! bottom.isVoid())
        ui.setProperty ("bottompanel", bottom, nullptr);
    if (! thru.isVoid())
        ui.setProperty ("midithru", thru, nullptr);
    return ui;
}
} // namespace

TEST_F (MenuBar, LayoutAtTheDesignWidth)
{
    // Declared before the bar so that it is destroyed after it: components need JUCE's GUI side
    // for as long as they live.
    const juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2_MenuPanel bar (uiStateWith ({}, {}));
    bar.setSize (1140, 25);

    // From Menu to Thru each button begins where the one before it ends: 377 + 37 = 414, 414 + 244
    // = 658, and so on up to 990 + 35 = 1025. A change to one width therefore shifts the buttons
    // to its right.
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] = {
        { &bar.nameLabel, { 6, 3, 165, 20 } },       { &bar.versionButton, { 188, 3, 83, 20 } },
        { &bar.menuButton, { 377, 3, 37, 20 } },     { &bar.presetButton, { 414, 3, 244, 20 } },
        { &bar.previousButton, { 658, 3, 23, 20 } }, { &bar.nextButton, { 681, 3, 23, 20 } },
        { &bar.saveButton, { 704, 3, 52, 20 } },     { &bar.saveAsButton, { 756, 3, 68, 20 } },
        { &bar.undoButton, { 824, 3, 48, 20 } },     { &bar.redoButton, { 872, 3, 48, 20 } },
        { &bar.stepRecButton, { 920, 3, 35, 20 } },  { &bar.bottomButton, { 955, 3, 35, 20 } },
        { &bar.thruButton, { 990, 3, 35, 20 } },     { &bar.makerLabel, { 1043, 3, 91, 20 } },
    };

    for (const auto& [c, r] : expected)
        EXPECT_EQ (c->getBounds(), r) << c->getName();

    // The empty slot between the version button and Menu.
    EXPECT_EQ (bar.leftGroup[1], juce::Rectangle<int> (271, 3, 106, 20));

    // The children start 3 pixels down, so at these heights there is no room left for them, and
    // their height must end at 0 and not below.
    for (const int h : { 2, 1, 0 })
    {
        bar.setSize (1140, h);
        for (auto* c : bar.getChildren())
            EXPECT_EQ (c->getHeight(), 0) << c->getName() << " at height " << h;
    }
}

TEST_F (MenuBar, TextsIdsTooltipsAndFirstStates)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2_MenuPanel bar (uiStateWith ({}, {}));

    EXPECT_EQ (bar.versionButton.getButtonText(), "ver 1.4.61");
    // Both start as true because getInterceptsMouseClicks writes its answers into them; false
    // afterwards can then only come from the button.
    bool clicks = true, childClicks = true;
    bar.versionButton.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    EXPECT_EQ (bar.nameLabel.getText(), "Zel-Quintara2");
    EXPECT_EQ (bar.makerLabel.getText(), "Zelvane");

    struct Case
    {
        juce::TextButton* button;
        const char* id;
        const char* tooltip;
    };
    // The two arrows share one tooltip, so their component ids are what tells them apart here.
    const Case cases[] = {
        { &bar.menuButton, "menu", "Menu" },
        { &bar.presetButton, "preset", "Preset" },
        { &bar.previousButton, "preset_left", "Preset Change Arrow" },
        { &bar.nextButton, "preset_right", "Preset Change Arrow" },
        { &bar.saveButton, "save", "Overwrites the existing preset" },
        { &bar.saveAsButton, "saveas", "Saves as a new preset" },
        { &bar.undoButton, "undo", "Undo" },
        { &bar.redoButton, "redo", "Redo" },
        { &bar.stepRecButton, "", "Show/hide StepRec panel" },
        { &bar.bottomButton, "", "Show/hide bottom panel" },
        { &bar.thruButton, "", "Midi thru button. The midi input data will be passed to the output. If not "
                               "necessary, should be turned off" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button->getComponentID(), c.id) << c.button->getButtonText();
        EXPECT_EQ (c.button->getTooltip(), c.tooltip) << c.button->getButtonText();
    }

    // A bar on its own has been told of no history, so undo and redo start disabled.
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());
    EXPECT_FALSE (bar.stepRecButton.getToggleState());

    // Connected edges shape the look: the version button joins on its right,
    // Thru on its left, everything between on both sides.
    EXPECT_TRUE (bar.versionButton.isConnectedOnRight() && ! bar.versionButton.isConnectedOnLeft());
    EXPECT_TRUE (bar.thruButton.isConnectedOnLeft() && ! bar.thruButton.isConnectedOnRight());
    EXPECT_TRUE (bar.presetButton.isConnectedOnLeft() && bar.presetButton.isConnectedOnRight());
}

TEST_F (MenuBar, BottomAndThruStartFromTheUiState)
{
    const juce::ScopedJuceInitialiser_GUI gui;

    struct Case
    {
        juce::var bottom, thru;
        bool bottomOn, thruOn;
    };

    // The defaults differ: with no property the bottom toggle is on and Thru is off. A stored
    // value switches a toggle on if it reads as 1, also as the text "1"; 0, 2, "x" and "yes" leave
    // it off.
    const Case cases[] = {
        { {}, {}, true, false }, { 1, 1, true, true },   { 0, 0, false, false },
        { 2, 2, false, false },  { "x", "1", false, true }, { "1", "yes", true, false },
    };

    for (const auto& c : cases)
    {
        auto ui = uiStateWith (c.bottom, c.thru);
        // A ValueTree is a handle to shared data, so the bar works on the same tree as ui. Only a
        // deep copy keeps the earlier content to compare with.
        const auto before = ui.createCopy();
        ZelQuintara2_MenuPanel bar (ui);
        EXPECT_EQ (bar.bottomButton.getToggleState(), c.bottomOn) << c.bottom.toString();
        EXPECT_EQ (bar.thruButton.getToggleState(), c.thruOn) << c.thru.toString();
        EXPECT_TRUE (ui.isEquivalentTo (before)) << "reading the first states wrote the tree";
    }
}

TEST_F (MenuBar, ThruShowsWhetherTheProcessorPassesMidi)
{
    // A preset loaded after the first load brings its own "midithru" while the
    // processor keeps the flag it had: the button must show the flag.
    HeadlessEditor h ([] (ZelQuintara2AudioProcessor& p)
    {
        // Sets up the disagreement on purpose: the tree says on while the processor's flag says
        // off.
        p.getUiStateTree().setProperty ("midithru", 1, nullptr);
        p.midiThruEnabled.store (false);
    });
    EXPECT_FALSE (h.menuBar().thruButton.getToggleState());

    h.processor().midiThruEnabled.store (true);
    // Storing the flag tells nobody. Command message 1 makes the editor bring the button up to
    // date, and as it is handled directly here, the result can be checked without waiting.
    h.editor().handleCommandMessage (1);
    EXPECT_TRUE (h.menuBar().thruButton.getToggleState());

    // A click switches both, so they agree from then on.
    h.menuBar().thruButton.triggerClick();
    // The click arrives as a message, so the flag is waited for. The property and the button are
    // then read without another wait, since the same click has to change them too.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! h.processor().midiThruEnabled.load(); }));
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("midithru"), 0);
    EXPECT_FALSE (h.menuBar().thruButton.getToggleState());
}

TEST_F (MenuBar, UndoRedoStateChangesOnlyOnAChange)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2_MenuPanel bar (uiStateWith ({}, {}));

    // Enabling by hand is what a stale call would undo; an unchanged state keeps it.
    bar.undoButton.setEnabled (true);
    // The bar remembers the last state it was given. It starts as false, false, so this call
    // changes nothing and the button keeps what was set by hand; the next call brings a new state
    // and takes effect.
    bar.setUndoRedoState (false, false);
    EXPECT_TRUE (bar.undoButton.isEnabled());

    bar.setUndoRedoState (true, false);
    EXPECT_TRUE (bar.undoButton.isEnabled());
    EXPECT_FALSE (bar.redoButton.isEnabled());
    bar.setUndoRedoState (false, true);
    EXPECT_FALSE (bar.undoButton.isEnabled());
    EXPECT_TRUE (bar.redoButton.isEnabled());
}

TEST_F (MenuBar, UndoAndRedoFollowTheHistory)
{
    HeadlessEditor h;
    auto& bar = h.menuBar();
    // Clears whatever opening the editor left in the history and starts a new transaction, so the
    // change below is the one step that undo takes back.
    h.processor().getUndoManager().clearUndoHistory();
    h.processor().getUndoManager().beginNewTransaction();
    h.setParameter ("seq_shuffle", 0.7f);
    // Command message 10 makes the editor pass the current undo and redo state to the bar. It is
    // sent again after the undo, when redo has become possible.
    h.editor().handleCommandMessage (10);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return bar.undoButton.isEnabled(); }));

    bar.undoButton.triggerClick();
    // 0.5 is where the parameter stood before the change to 0.7. The small tolerance allows for
    // float rounding.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return std::abs (h.parameter ("seq_shuffle") - 0.5f) < 1e-6f; }));
    h.editor().handleCommandMessage (10);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return bar.redoButton.isEnabled(); }));

    bar.redoButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return std::abs (h.parameter ("seq_shuffle") - 0.7f) < 1e-6f; }));
}

TEST_F (MenuBar, AReopenedEditorShowsTheHistoryAsItIs)
{
    HeadlessEditor h;
    auto& undo = h.processor().getUndoManager();
    undo.clearUndoHistory();
    undo.beginNewTransaction();
    h.setParameter ("seq_shuffle", 0.7f);
    // Confirms that the change was recorded; without a step to undo, the cases below would compare
    // nothing useful.
    ASSERT_TRUE (undo.canUndo());

    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool canUndo, canRedo;
    };
    // The cases build on each other and must keep this order: the second undoes the step the first
    // one shows, and the third clears the redo step that this leaves.
    const Case cases[] = {
        { "history to undo", [] {}, true, false },
        { "undone: history to redo", [&] { h.processor().undo(); }, false, true },
        { "cleared", [&] { undo.clearUndoHistory(); }, false, false },
    };

    for (const auto& c : cases)
    {
        // Changed while the editor is closed: the new editor shows it at once,
        // before any message of the processor.
        h.close();
        c.change();
        h.open();
        EXPECT_EQ (h.menuBar().undoButton.isEnabled(), c.canUndo) << c.what;
        EXPECT_EQ (h.menuBar().redoButton.isEnabled(), c.canRedo) << c.what;
    }
}

TEST_F (MenuBar, SaveAsksBeforeWritingOverThePreset)
{
    HeadlessEditor h;
    zqtest::ScratchFolder folder;
    const auto preset = folder / "Bass.zip";
    h.processor().setCurrentPresetPath (preset.getFullPathName());

    h.menuBar().saveButton.triggerClick();
    // The click only opens the question. The preset file must not exist until the question is
    // answered.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<ZelOverWritePresetWndw>() != nullptr; }));
    auto* question = h.find<ZelOverWritePresetWndw>();
    EXPECT_EQ (question->getBounds().getWidth(), 216);
    EXPECT_EQ (question->getBounds().getHeight(), 114);
    EXPECT_FALSE (preset.exists());

    // Choice 0 writes the preset. The file was absent a moment ago, so its existence proves the
    // write.
    question->choose (0);
    EXPECT_TRUE (preset.existsAsFile());

    // Other answers do nothing; "Save as new" opens the chooser.
    h.menuBar().handleSaveChoice (7);
    EXPECT_EQ (h.editor().getSaveChooser(), nullptr);
    h.menuBar().handleSaveChoice (1);
    EXPECT_NE (h.editor().getSaveChooser(), nullptr);
}

TEST_F (MenuBar, BottomTwiceRestoresTheEditor)
{
    HeadlessEditor h;
    // The height is remembered instead of written as a number, so the test checks that two clicks
    // lead back to the start, whatever size the editor opened with.
    const int height = h.editor().getHeight();
    h.menuBar().bottomButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.editor().getHeight() != height; }));
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("bottompanel"), 0);

    h.menuBar().bottomButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.editor().getHeight() == height; }));
    // Showing the area again stores an explicit 1; it does not remove the property, although a
    // missing one would also count as shown.
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("bottompanel"), 1);
}

TEST_F (MenuBar, ColourModesOfTheToggles)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    ZelQuintara2_MenuPanel bar (uiStateWith ({}, {}));
    // A toggle's on state is coloured by two separate means: the icon through the "svgoncolor"
    // property and the face through the button's own colour id. The modes below check one or the
    // other.
    const auto icon = [] (juce::Button& b) { return b.getProperties()["svgoncolor"].toString(); };
    const auto on = [] (juce::Button& b) { return b.findColour (juce::TextButton::buttonOnColourId); };

    bar.colourMode = 3;
    bar.updateColourMode();
    // In mode 3 the icon of Thru differs from that of the other two toggles, so the three cannot
    // be treated as one group.
    EXPECT_EQ (icon (bar.thruButton), "ff303030");
    EXPECT_EQ (icon (bar.bottomButton), "ff000000");
    EXPECT_EQ (icon (bar.stepRecButton), "ff000000");

    bar.colourMode = 6;
    bar.updateColourMode();
    // In mode 6 the on colour of Thru comes from the theme's entry 25, whereas in mode 0 below the
    // three toggles share one fixed grey.
    EXPECT_EQ (on (bar.thruButton), bar.theme->forMode (25, 6));

    bar.colourMode = 0;
    bar.updateColourMode();
    for (auto* t : { &bar.stepRecButton, &bar.bottomButton, &bar.thruButton })
        EXPECT_EQ (on (*t), juce::Colour (0xffcccccc));

    // Every button draws on the bar's ground; the labels read their mode's colour.
    bar.colourMode = 4;
    bar.updateColourMode();
    EXPECT_EQ (bar.menuButton.getProperties()["bgcolor"].toString(),
               juce::String::toHexString ((int) bar.theme->forMode (1, 4).getARGB()));
    EXPECT_EQ (bar.nameLabel.findColour (juce::Label::textColourId), juce::Colour (0xff707070));
    EXPECT_EQ (bar.menuButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff909092));
}
