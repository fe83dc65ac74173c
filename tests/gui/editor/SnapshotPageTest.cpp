/*
 * Tests the page where one of twelve snapshots is selected, copied by drag and drop, tied to MIDI
 * notes and chained, using the real components with nothing on screen. Apart from the play bar
 * test, each test builds a HeadlessEditor, opens the page through showSnapPage, then acts on a
 * control or a parameter and checks that the other side follows. Clicks and host changes pass
 * through the message queue, so their results are awaited with pumpUntil, while effects that must
 * be immediate are checked without pumping. Drops are simulated by handing drag details straight
 * to the target button.
 */
#include "../controls/ControlsTestSupport.h"
#include "EditorTestSupport.h"

#include "core/SequencerBlocks.h"
#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

namespace
{
class SnapshotPage : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};

constexpr int snapSection = 1;

// The returned reference points into the editor's own component tree, so it is valid only as long
// as h keeps that editor open. The section has to be chosen first, as a user would, before the
// page is tested.
ZelQuin2_SnapMainPanel& showSnapPage (HeadlessEditor& h)
{
    auto& seq = *h.mainPanel().getSeqModePanel();
    seq.chooseSection (snapSection);
    return seq.getSnapSection();
}

// Counts writes to a parameter. The value tree state keeps a bare pointer to its listeners, so an
// instance has to be removed again before it goes out of scope.
struct ParameterChanges : juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String&, float) override { ++count; }
    int count = 0;
};

// Builds what JUCE passes to a drop target, with the position left at the origin. With this a test
// can call the target's methods itself and needs neither a mouse nor a running drag.
juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description, juce::Component* source)
{
    return { description, source, {} };
}
} // namespace

TEST_F (SnapshotPage, ButtonsSelectAndFollowTheParameter)
{
    HeadlessEditor h;
    auto& row = showSnapPage (h).snapshotButtons;
    auto& buttons = row.getButtons();
    // Fatal on purpose: the lines below index up to buttons[5], which would read past the end of a
    // shorter row.
    ASSERT_EQ (buttons.size(), 12u);
    EXPECT_TRUE (buttons[0].getToggleState());

    for (auto& b : buttons)
    {
        // The index counts from 0 and the text from 1, so buttons[3] reads "4" and stands for the
        // parameter value 3.
        EXPECT_EQ (b.getButtonText(), juce::String (b.index + 1));
        EXPECT_EQ (b.parameterId, "snapshot_snap");
        EXPECT_EQ (b.getTooltip(), "Select the snapshot, drag & drop one of snap button to other button for copy and paste");
    }

    EXPECT_EQ (row.getHiddenSlider().getName(), "Snapshot");
    // The slider that belongs to the row has no parent, so it is never laid out or drawn with the
    // page.
    EXPECT_EQ (row.getHiddenSlider().getParentComponent(), nullptr);

    // triggerClick only posts a message, so the parameter still has its old value when the call
    // returns; hence the pumping wait.
    buttons[3].triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("snapshot_snap") == 3.0f; }));
    EXPECT_EQ (row.getCurrentIndex(), 3);

    // The host moves it: the button follows within the timer's period.
    h.setParameter ("snapshot_snap", 5.0f);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return buttons[5].getToggleState(); }));
    EXPECT_FALSE (buttons[3].getToggleState());

    // A click on the lit button writes nothing.
    ParameterChanges changes;
    // Registered only after the host's change has arrived, so that change is not counted and the
    // expected count is exactly 0.
    h.processor().getValueTreeState().addParameterListener ("snapshot_snap", &changes);
    buttons[5].triggerClick();
    // There is no condition to wait for when nothing should happen, so the queue is pumped for a
    // fixed time in which a wrong write would show up.
    zqtest::pumpMessages (50);
    EXPECT_EQ (changes.count, 0);
    // changes is destroyed before h, so leaving it registered would give the state a dangling
    // pointer while the editor shuts down.
    h.processor().getValueTreeState().removeParameterListener ("snapshot_snap", &changes);
}

TEST_F (SnapshotPage, DropAsksThenCopiesTheSnapshot)
{
    HeadlessEditor h;
    auto& buttons = showSnapPage (h).snapshotButtons.getButtons();
    auto& blocks = h.processor().getSequencers();
    // Marks snapshot 3 (row index 2) with a gate value that row 6 does not hold, so that a copy
    // can be recognised by this one value.
    blocks.seqCtrl.rows[2].gate.value.store (0.2f);

    auto& target = buttons[6];
    // The description counts from 1 and the buttons from 0: "snap3" belongs to buttons[2].
    const auto fromThree = dragOf ("snap3", &buttons[2]);
    ASSERT_TRUE (target.isInterestedInDragSource (fromThree));
    target.itemDragEnter (fromThree);
    EXPECT_EQ (target.getState(), juce::Button::buttonOver);
    // The drop has to undo the highlight that itemDragEnter set, since no exit call follows here.
    target.itemDropped (fromThree);
    EXPECT_EQ (target.getState(), juce::Button::buttonNormal);

    // Looked up with no pumping in between: the question must already be in the component tree
    // when itemDropped returns.
    auto* question = h.find<SnapButtonBase::ZelConfirmWndw>();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getText(), "Copy Snapshot from 3 into 7 ?");
    EXPECT_EQ (question->getWidth(), 262);
    EXPECT_EQ (question->getHeight(), 125);
    // The drop alone must not copy; row 6 may change only after the answer.
    EXPECT_NE (blocks.seqCtrl.rows[6].gate.value.load(), 0.2f);

    // Button 0 confirms and button 1, used further down, cancels. Comparing floats exactly is
    // right here, because a copied value is the same 0.2f and not a computed one.
    question->getButtons()[0].triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return blocks.seqCtrl.rows[6].gate.value.load() == 0.2f; }));
    // The first box must be gone before the next drop, or the search below could find the old
    // question instead of the new one.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));

    // Cancel copies nothing.
    blocks.seqCtrl.rows[4].gate.value.store (0.9f);
    buttons[0].itemDropped (dragOf ("snap5", &buttons[4]));
    question = h.find<SnapButtonBase::ZelConfirmWndw>();
    ASSERT_NE (question, nullptr);
    question->getButtons()[1].triggerClick();
    // The box closing shows that the cancel click has been handled, so the check of row 0 after it
    // is not made too early.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));
    EXPECT_NE (blocks.seqCtrl.rows[0].gate.value.load(), 0.9f);
}

// Each case breaks one condition of a valid drop. The drop is delivered even though the target has
// refused it, so itemDropped has to make the check for itself and may not rely on
// isInterestedInDragSource having been asked.
TEST_F (SnapshotPage, RefusesDropsThatAreNotThisRowsSnapshots)
{
    HeadlessEditor h;
    auto& buttons = showSnapPage (h).snapshotButtons.getButtons();

    // Another instance's row: its "snap3" is a snapshot of that instance.
    SnapshotButton otherRow;
    // Same index and same description as the editor's own third button, so only the identity of
    // the source component can tell the two apart.
    auto& foreign = otherRow.getButtons()[2];
    juce::TextButton notASnapshot;

    // The target is a 0-based button index: 6 is the button for snapshot 7, and 2 is the source
    // button itself.
    struct Case
    {
        const char* description;
        juce::Component* source;
        int target;
    };

    const Case cases[] = {
        { "snap3", &foreign, 6 },       // from another instance
        { "snap3", &buttons[2], 2 },    // onto itself
        { "snap13", &buttons[2], 6 },   // no such snapshot
        { "other", &buttons[2], 6 },    // not a snapshot at all
        { "snap3", &notASnapshot, 6 },  // a description without its button
        { "snap4", &buttons[2], 6 },    // a description that is not the button's own
    };

    for (const auto& c : cases)
    {
        auto& target = buttons[(size_t) c.target];
        const auto details = dragOf (c.description, c.source);
        EXPECT_FALSE (target.isInterestedInDragSource (details)) << c.description;
        target.itemDropped (details);
        EXPECT_EQ (h.find<juce::CallOutBox>(), nullptr) << c.description;
    }
}

TEST_F (SnapshotPage, AnEarlyMoveIsAClickNotADrag)
{
    HeadlessEditor h;
    auto& button = showSnapPage (h).snapshotButtons.getButtons()[1];
    // Found by walking up the parents, as JUCE does when a drag starts. The cast proves that the
    // sequencer panel is the nearest container, so checking this one for an active drag is enough.
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (&button);
    ASSERT_EQ (dynamic_cast<ZelQuin2_SeqModeMainPanel*> (container), h.mainPanel().getSeqModePanel());

    const auto down = juce::Time::getCurrentTime();
    const auto at = button.getLocalBounds().getCentre().toFloat();
    // A left-button move 9 pixels to the right, 150 ms after the press, flagged as dragged. JUCE
    // would thus call it a drag, and it is up to the button to hold back.
    const juce::MouseEvent early (juce::Desktop::getInstance().getMainMouseSource(), at + juce::Point<float> (9, 0),
                                  zqtest::leftButton, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &button, &button,
                                  down + juce::RelativeTime::milliseconds (150), at, down, 1, true);
    button.mouseDrag (early);
    EXPECT_FALSE (container->isDragAndDropActive());
}

TEST_F (SnapshotPage, LearnMenuOfEveryButton)
{
    HeadlessEditor h;
    auto& button = showSnapPage (h).snapshotButtons.getButtons()[8];
    zqtest::MenuCapture menus;
    {
        // The right button counts as held only inside these braces, around the press itself; the
        // menu is read after its release.
        zqtest::HeldButtons held (zqtest::rightButton);
        button.mouseDown (zqtest::mouseAt (button, { 3.0f, 3.0f }, zqtest::rightButton));
    }
    ASSERT_TRUE (menus.opened());
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 4u);
    EXPECT_EQ (items[0].text, "Midi Learn");
    EXPECT_EQ (items[1].text, "Midi UnLearn");
    EXPECT_EQ (items[3].text, "Assigned CC: --");
    // The right click opens the menu but must not select the snapshot as a left click would.
    EXPECT_FALSE (button.getToggleState());

    // The menu has to be built anew from the controller map at each press: the same button showed
    // "--" before this entry and must now show 21.
    h.processor().setCcMapEntry (21, "snapshot_snap");
    {
        zqtest::HeldButtons held (zqtest::rightButton);
        button.mouseDown (zqtest::mouseAt (button, { 3.0f, 3.0f }, zqtest::rightButton));
    }
    EXPECT_EQ (menus.items()[3].text, "Assigned CC: 21");
}

TEST_F (SnapshotPage, MappedNotesLabel)
{
    // The octave is the key divided by 12, minus 2: 36 gives C1 and 0 gives C-2, written "-C2".
    // Twelve keys follow from there, but 120 stops at G8, as 127 is the last MIDI note. Numbers
    // outside 0 to 127 give dashes, and the text "x" converts to 0.
    struct Case
    {
        juce::var firstKey;
        const char* text;
    };

    const Case cases[] = {
        { 36, "C1 to B1" }, { 120, "C8 to G8" }, { 0, "-C2 to -B2" }, { 128, "--------" },
        { -5, "--------" }, { "x", "-C2 to -B2" }, { juce::var(), "--------" },
    };

    const juce::ScopedJuceInitialiser_GUI gui;
    // A void key is replaced by 129 before the call, so that row tests a number above the MIDI
    // range.
    for (const auto& c : cases)
        EXPECT_EQ (ZelQuin2_SnapMainPanel::mappedNoteText (c.firstKey.isVoid() ? juce::var (129) : c.firstKey), c.text)
            << c.firstKey.toString();

    // The page reads the note map and follows its changes.
    HeadlessEditor h;
    auto& page = showSnapPage (h);
    EXPECT_EQ (page.mappedNoteLabel.getText(), "C1 to B1");
    // Value tree listeners run inside setProperty, so the label is checked at once, without
    // pumping.
    h.processor().midiMapTree.setProperty ("midimap_snap", 128, nullptr);
    EXPECT_EQ (page.mappedNoteLabel.getText(), "--------");
}

TEST_F (SnapshotPage, MappedNotesShowWhileMidiCtrlIsOn)
{
    HeadlessEditor h;
    auto& page = showSnapPage (h);
    EXPECT_FALSE (page.mappedNoteLabel.isVisible());

    page.midiCtrlButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("snapshot_snapmidi") == 1.0f; }));
    EXPECT_TRUE (page.mappedNoteLabel.isVisible());

    // The other direction: the host's change has to reach the label too, so its hiding is awaited.
    h.setParameter ("snapshot_snapmidi", 0.0f);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! page.mappedNoteLabel.isVisible(); }));
}

TEST_F (SnapshotPage, ChainerTextsAndEnabledSteps)
{
    HeadlessEditor h;
    auto& chainer = showSnapPage (h).chainer;
    EXPECT_EQ (chainer.titleLabel.getText(), "Snapshot Chainer");
    EXPECT_EQ (chainer.sizeLabel.getText(), "Step Size");
    EXPECT_EQ (chainer.incLabel.getText(), "Step Inc Every");

    // Counts the enabled boxes afresh on each call, so the waits below can poll it.
    const auto enabledSteps = [&]
    {
        int n = 0;
        for (auto& box : chainer.stepRow.boxes)
            n += box.isEnabled() ? 1 : 0;
        return n;
    };

    // The default size 3 uses four chain steps.
    EXPECT_EQ (enabledSteps(), 4);
    EXPECT_TRUE (chainer.stepRow.boxes[3].isEnabled());
    EXPECT_FALSE (chainer.stepRow.boxes[4].isEnabled());

    struct SizeCase
    {
        float value;
        const char* text;
        int enabled;
    };
    // The enabled count goes from 4 to 1, 16 and 8. Each differs from the one before, so a wait
    // cannot succeed on the state left by the previous case.
    for (const auto& c : { SizeCase { 0, "1", 1 }, SizeCase { 15, "16", 16 }, SizeCase { 7, "8", 8 } })
    {
        h.setParameter ("snapshot_chainer_size", c.value);
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return enabledSteps() == c.enabled; })) << c.value;
        EXPECT_EQ (chainer.sizeKnob.getTextFromValue (chainer.sizeKnob.getValue()), c.text);
    }

    // The three cases fit 4 times 2 to the power of the value: 0 gives 4, 2 gives 16 and 4 gives
    // 64.
    struct IncCase
    {
        double value;
        const char* text;
    };
    for (const auto& c : { IncCase { 0, "4 step" }, IncCase { 2, "16 step" }, IncCase { 4, "64 step" } })
        EXPECT_EQ (chainer.incKnob.getTextFromValue (c.value), c.text);

    EXPECT_EQ (ZelCLAF_ChainerStepNumbBoxSliderl::stepText (11), "12");
    // There are only twelve snapshots, so values above 11 keep the text of the last one.
    EXPECT_EQ (ZelCLAF_ChainerStepNumbBoxSliderl::stepText (15), "12");

    // Controls reach their parameters.
    chainer.powerButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("snapshot_chainer_onoff") == 1.0f; }));
    EXPECT_EQ (chainer.powerButton.getParameterId(), "snapshot_chainer_onoff");
    // Boxes count from 0 and parameter names from 1, so boxes[2] drives step3.
    chainer.stepRow.boxes[2].setValue (9.0, juce::sendNotificationSync);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("snapshot_chainer_step3") == 9.0f; }));
}

TEST_F (SnapshotPage, PlayBarMarksOnlyWhileShown)
{
    const juce::ScopedJuceInitialiser_GUI gui;

    // A cell of -1 means no mark. Every negative position gives it, a position past the end is
    // held at cell 15, and text converts to 0.
    struct Case
    {
        juce::var position;
        int cell;
    };
    for (const auto& c : { Case { -1, -1 }, Case { 0, 0 }, Case { 7, 7 }, Case { 15, 15 }, Case { 99, 15 },
                           Case { "x", 0 }, Case { -7, -1 } })
        EXPECT_EQ (ZelQuin2_ChainerPlayPosBar::markedCell (c.position), c.cell) << c.position.toString();

    // Not on screen (headless), a change hides the marker.
    juce::Value position (juce::var (-1));
    ZelQuin2_ChainerPlayPosBar bar (juce::Colour (0xff202020), juce::Colour (0xffbbbbbb), position);
    // 320 pixels over 16 cells make each 20 wide, so cell 1 starts at x 20.
    bar.setSize (320, 8);
    EXPECT_EQ (bar.cells.size(), 16);
    EXPECT_EQ (bar.cells[1], juce::Rectangle<float> (20.0f, 0.0f, 20.0f, 8.0f));
    position = 3;
    // A juce::Value tells its listeners through a message, so the bar learns of the new position
    // only when the queue is pumped.
    zqtest::pumpMessages (20);
    EXPECT_FALSE (bar.marker.isVisible());
}

TEST_F (SnapshotPage, LayoutOfThePageAndTheChainer)
{
    HeadlessEditor h;
    auto& page = showSnapPage (h);
    page.setBounds (0, 0, 600, 70);

    // 600 by 70: m 2, inner 598 by 66; the left column 210 wide.
    EXPECT_EQ (page.titleLabel.getBounds(), juce::Rectangle<int> (9, 2, 101, 24));
    EXPECT_EQ (page.chainer.getBounds(), juce::Rectangle<int> (217, 3, 381, 64));

    auto& buttons = page.snapshotButtons.getButtons();
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_EQ (buttons[i].getX(), buttons[i - 1].getRight()) << "buttons touch";

    // Cells span 16 times 6.2 % of the width, centred, with the play bar above them.
    auto& chainer = page.chainer;
    ASSERT_EQ (chainer.cells.size(), 16);
    // With the chainer 381 wide this is 0.062 * 379 = 23.498, cut to 23, so the play bar must be
    // 16 * 23 = 368 wide. Rounding instead of cutting could give another width at other sizes.
    const int cw = (int) (0.062f * (float) (chainer.getWidth() - 2));
    EXPECT_EQ (chainer.cells[0].getWidth(), cw);
    EXPECT_EQ (chainer.playBar.getWidth(), 16 * cw);
    EXPECT_LE (chainer.playBar.getBottom(), chainer.stepRow.getY());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (chainer.stepRow.boxes[(size_t) i].getBounds(), chainer.cells[i]);
}
