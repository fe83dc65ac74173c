/*
 * Exercises the sixteen-step rows of toggle buttons, number boxes and probability knobs. Most
 * tests bind a row to a parameter family through attachParameters, act on it by shifting, by mouse
 * events or by setting a box, and read the parameters back by ID, so the path from control to
 * parameter is covered. IDs count steps from 1 while control arrays and lock flags count from 0.
 * The page's lock flags are shared state: a lock row fills them and shift-drags obey them. The
 * last tests need no parameters and check layout and colours alone.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/Buttonx16Panel.h"
#include "gui/sequencers/NumbBox16Panel.h"
#include "gui/controls/MidiLearn.h"
#include "gui/sequencers/StepProb16Panel.h"

#include <map>

using namespace zqtest;

namespace
{
// One parameter family per row kind, with sixteen distinct values to rotate.
struct RotationCase
{
    const char* name;
    const char* prefix;
    std::function<float (int n)> value;
};

// Calls the generator for steps 1 to 16, so element 0 of the result belongs to step 1.
std::vector<float> valuesOf (const RotationCase& c)
{
    std::vector<float> v;
    for (int n = 1; n <= 16; ++n)
        v.push_back (c.value (n));
    return v;
}
} // namespace

TEST_F (SequencerFixture, EveryRowKindRotatesOneStepEachWayAndBack)
{
    auto& prob = addRow (new StepProb16Panel (2));
    prob.attachParameters (state(), "m5816_prob", 1.0);
    auto& skip = addRow (new Buttonx16Panel (2, "Skip", "Set the step skip on/off"));
    skip.attachParameters (state(), "m5816_skip");
    auto& oct = addRow (new NumbBox16Panel ("Oct", "Set the step octave value in +/- 2 octave range"));
    oct.attachParameters (state(), "m5816_oct", 0.0);
    auto& velo = addRow (new NumbBox16Panel ("Velo", "Set the step velocity value"));
    velo.attachParameters (state(), "m5816_velo", 0.625);

    // Values stay inside each family's range: probability runs from 0.05 to 0.8 and octaves cycle
    // through -1, 0, 1, 2, -2. The toggles are on at 1, 3, 6, 9, 12 and 15; the extra one at step
    // 1 breaks the regular spacing.
    const RotationCase cases[] = {
        { "probability", "m5816_prob", [] (int n) { return (float) n / 20.0f; } },
        { "toggle", "m5816_skip", [] (int n) { return (n % 3 == 0 || n == 1) ? 1.0f : 0.0f; } },
        { "octave box", "m5816_oct", [] (int n) { return (float) (n % 5 - 2); } },
        { "velocity box", "m5816_velo", [] (int n) { return (float) n / 17.0f; } },
    };

    for (auto& c : cases)
        setFamily (c.prefix, valuesOf (c));

    // The number boxes' modulation slots travel with their values.
    for (int n = 1; n <= 16; ++n)
    {
        // Sources wrap after 12, so step 13 has source 0 and step 14 source 1. Depths run from
        // -0.4375 to 0.5, giving every step its own.
        setParam (("m5816_oct" + juce::String (n) + "_modsrc1").toRawUTF8(), (float) (n % 13));
        setParam (("m5816_oct" + juce::String (n) + "_moddep1").toRawUTF8(), (float) n / 16.0f - 0.5f);
    }

    // The reference is read back from the parameters, not taken from the generators, so rounding
    // on the way in cannot be mistaken for a rotation error. These are copies and stay put while
    // the rows shift.
    std::map<juce::String, std::vector<float>> before;
    for (auto id : { "m5816_prob", "m5816_skip", "m5816_oct", "m5816_velo" })
        before[id] = family (id);
    std::vector<float> slotSources, slotDepths;
    for (int n = 1; n <= 16; ++n)
    {
        slotSources.push_back (plain ("m5816_oct" + juce::String (n) + "_modsrc1"));
        slotDepths.push_back (plain ("m5816_oct" + juce::String (n) + "_moddep1"));
    }

    auto slotFamily = [this] (const char* suffix)
    {
        std::vector<float> v;
        for (int n = 1; n <= 16; ++n)
            v.push_back (plain ("m5816_oct" + juce::String (n) + suffix));
        return v;
    };

    // Direction 0 turns left: each step takes its right neighbour's value and step 1's goes round
    // to step 16. For probability, step 1 becomes 0.10 and step 16 becomes 0.05.
    prob.shiftSteps (0);
    skip.shiftSteps (0);
    oct.shiftSteps (0);
    velo.shiftSteps (0);

    for (auto& [id, values] : before)
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR (family (id)[i], rotatedLeft (values)[i], 1.0e-6) << id << " step " << i + 1;
    EXPECT_EQ (slotFamily ("_modsrc1"), rotatedLeft (slotSources));
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR (slotFamily ("_moddep1")[i], rotatedLeft (slotDepths)[i], 1.0e-6);

    // One turn right must undo the turn left, so the results are compared with the unrotated
    // snapshot.
    prob.shiftSteps (1);
    skip.shiftSteps (1);
    oct.shiftSteps (7); // any direction but 0 turns right
    velo.shiftSteps (1);

    for (auto& [id, values] : before)
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR (family (id)[i], values[i], 1.0e-6) << id << " step " << i + 1;
    EXPECT_EQ (slotFamily ("_modsrc1"), slotSources);
}

TEST_F (SequencerFixture, LockFlagsFollowTheLockRowWhateverChangesIt)
{
    auto& lock = addRow (new Buttonx16Panel (2, "Lock", "If lock is active, this step will ignore randomize action"));
    // Set before attachParameters, so the lock can reach the page only if binding itself passes on
    // stored values.
    setParam ("m5816_lock3", 1.0f);
    lock.attachParameters (state(), "m5816_lock");

    // Compares all sixteen page flags with the buttons on screen, so a flag that is wrongly set
    // fails as well as one that is missing.
    auto flagsMatchToggles = [&]
    {
        const auto flags = page.copyStepLocks();
        for (size_t i = 0; i < 16; ++i)
            if (flags[i] != lock.buttons[i].getToggleState())
                return false;
        return true;
    };

    EXPECT_TRUE (page.copyStepLocks()[2]) << "binding copies the stored locks";
    EXPECT_TRUE (flagsMatchToggles());

    const auto centre = [&] (int i) { return lock.buttons[(size_t) i].getBounds().getCentre().toFloat(); };
    lock.mouseDown (mouseAt (lock, centre (5), leftButton));
    // The drag jumps from button 5 to button 8 in a single event, so only the two ends are
    // asserted by index; the buttons between them are covered by the comparison with the toggles.
    lock.mouseDrag (mouseAt (lock, centre (8), leftButton, centre (5), true));
    lock.mouseUp (mouseAt (lock, centre (8), {}));
    EXPECT_TRUE (flagsMatchToggles());
    EXPECT_TRUE (page.copyStepLocks()[5]);
    EXPECT_TRUE (page.copyStepLocks()[8]);

    // Turning right carries the lock stored for step 3 to step 4, which is index 3.
    lock.shiftSteps (1);
    EXPECT_TRUE (flagsMatchToggles());
    EXPECT_TRUE (page.copyStepLocks()[3]);

    // Here the change comes from the parameter instead of the mouse or a shift, and the page flag
    // must follow all the same.
    setParam ("m5816_lock16", 1.0f);
    EXPECT_TRUE (flagsMatchToggles());
    EXPECT_TRUE (page.copyStepLocks()[15]);

    // A lock row of a kind without a page above it copies nothing.
    auto& acidLock = addRow (new Buttonx16Panel (0, "Lock", "If lock, this step will ignore randomize action"));
    acidLock.attachParameters (state(), "seq_lock");
    // The press position comes from the first lock row's button 0, so it relies on both rows
    // having the same layout. The page's flag 0 was off before the press and must stay off.
    acidLock.mouseDown (mouseAt (acidLock, centre (0), leftButton));
    EXPECT_FALSE (page.copyStepLocks()[0]);
}

TEST_F (SequencerFixture, PressAndSidewaysDragPaintsTheNewStateIntoEveryButtonCrossed)
{
    auto& row = addRow (new Buttonx16Panel (0, "Acc", "Set the step accent on/off"), 30);
    row.attachParameters (state(), "seq_acc");
    setParam ("seq_acc4", 1.0f);

    // Takes x from the button's centre and leaves y free, so a drag can run far outside the row
    // while still crossing its columns.
    const auto at = [&] (int i, float y) { return juce::Point<float> (row.buttons[(size_t) i].getBounds().getCentreX(), y); };

    // Off button 2 pressed, dragged to 6 far below the row: 2 to 6 turn on.
    row.mouseDown (mouseAt (row, at (1, 15.0f), leftButton));
    // One event per button crossed, all carrying the original press position, as in a real drag.
    for (int i = 2; i <= 5; ++i)
        row.mouseDrag (mouseAt (row, at (i, 300.0f), leftButton, at (1, 15.0f), true));
    row.mouseUp (mouseAt (row, at (5, 300.0f), {}));

    // Step 4 was already on and stays on: the drag writes the state the first button received and
    // does not toggle each button it meets.
    EXPECT_EQ (family ("seq_acc"), (std::vector<float> { 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // An on button pressed and dragged leftwards (above the row) turns them off.
    row.mouseDown (mouseAt (row, at (4, 15.0f), leftButton));
    for (int i = 3; i >= 0; --i)
        row.mouseDrag (mouseAt (row, at (i, -50.0f), leftButton, at (4, 15.0f), true));
    row.mouseUp (mouseAt (row, at (0, -50.0f), {}));

    // The press turns index 4 off and the drag spreads that down to index 0, which was off
    // already. Index 5 keeps its state because the drag moves away from it.
    EXPECT_EQ (family ("seq_acc"), (std::vector<float> { 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));

    // In the gaps between buttons nothing changes.
    row.mouseDown (mouseAt (row, { 40.5f, 15.0f }, leftButton));
    EXPECT_EQ (family ("seq_acc")[1], 0.0f);
    EXPECT_EQ (family ("seq_acc")[2], 0.0f);
}

TEST_F (SequencerFixture, RightPressOpensTheLearnMenuOfThePressedButtonAndChangesNothing)
{
    auto& row = addRow (new Buttonx16Panel (0, "Slide", "Set the step slide on/off"));
    row.attachParameters (state(), "seq_sld");
    MenuCapture menus;

    const auto p = row.buttons[6].getBounds().getCentre().toFloat();
    {
        // The right button counts as held only during the press; the scope ends before the release
        // is sent, which carries no buttons.
        HeldButtons held (rightButton);
        row.mouseDown (mouseAt (row, p, rightButton));
    }
    row.mouseUp (mouseAt (row, p, {}));

    ASSERT_TRUE (menus.opened());
    EXPECT_EQ (menus.items().front().text, "Midi Learn");
    EXPECT_EQ (menus.items().back().text, "Assigned CC: --");
    // All sixteen values must still be off: a right press neither toggles its button nor starts
    // painting.
    EXPECT_EQ (family ("seq_sld"), std::vector<float> (16, 0.0f));

    // The learn item arms learning for the pressed button's ID.
    menus.choose (1);
    // The first controller to arrive after arming becomes the assignment, here number 21. Button
    // index 6 belongs to "seq_sld7", since IDs count from 1.
    sendController (21, 64);
    juce::String cc;
    getAssignedCcText (*processor, "seq_sld7", cc);
    EXPECT_EQ (cc, "21");
}

TEST_F (SequencerFixture, ShiftDragMovesTheOtherUnlockedBoxesByTheSumOnceTheDragPauses)
{
    auto& row = addRow (new NumbBox16Panel ("Oct", "Set the step octave value in +/- 2 octave range"));
    row.attachParameters (state(), "m5816_oct", 0.0);
    setParam ("m5816_oct2", 2.0f);  // already at the top
    setParam ("m5816_oct9", -1.0f);
    page.setStepLock (4, true);     // step 5 locked

    auto& dragged = row.boxes[0]->valueBox;
    {
        HeldButtons held (juce::ModifierKeys::shiftModifier);
        // Called by hand because no real mouse drag takes place. It marks this box as the one
        // being dragged, which decides whose changes the other boxes follow.
        dragged.onDragStart();
        // The synchronous notification runs the box's handler inside this call, so the next check
        // really shows that the others are waiting and not that the change has yet to arrive.
        dragged.setValue (1.0, juce::sendNotificationSync);
        // Nothing follows before the pause.
        EXPECT_EQ (plain ("m5816_oct3"), 0.0f);
        ASSERT_TRUE (pumpUntil ([&] { return plain ("m5816_oct3") == 1.0f; }));
    }

    // The drag from 0 to 1 is a sum of +1. Boxes at 0 end at 1, step 2 would reach 3 but is held
    // at 2, and locked step 5 keeps 0.
    std::vector<float> expected (16, 1.0f);
    expected[1] = 2.0f;  // clamped
    expected[4] = 0.0f;  // locked
    expected[8] = 0.0f;  // -1 + 1
    EXPECT_EQ (family ("m5816_oct"), expected);

    // Without Shift only the dragged box moves.
    dragged.onDragStart();
    dragged.setValue (-2.0, juce::sendNotificationSync);
    // Waits before checking, so that a delayed move of the other boxes would have time to show up.
    pumpMessages (250);
    expected[0] = -2.0f;
    EXPECT_EQ (family ("m5816_oct"), expected);
}

TEST_F (SequencerFixture, SeveralShiftDragChangesWithinThePauseApplyAsOneSum)
{
    auto& row = addRow (new NumbBox16Panel ("Velo", "Set the step velocity value"));
    row.attachParameters (state(), "m5816_velo", 0.625);
    setFamily ("m5816_velo", std::vector<float> (16, 0.25f));

    auto& dragged = row.boxes[3]->valueBox;
    // Shift stays held to the end of the test, through both changes and the pause that follows.
    HeldButtons held (juce::ModifierKeys::shiftModifier);
    dragged.onDragStart();
    // The two changes are +0.10 and +0.15, together +0.25, so a box at 0.25 ends at 0.5. Using the
    // last change alone would give 0.4.
    dragged.setValue (0.35, juce::sendNotificationSync);
    dragged.setValue (0.5, juce::sendNotificationSync);
    // A box that is not the one dragged takes no part.
    row.boxes[7]->valueBox.setValue (0.3, juce::sendNotificationSync);

    ASSERT_TRUE (pumpUntil ([&] { return std::abs (plain ("m5816_velo1") - 0.5f) < 1.0e-4f; }));
    for (int n : { 1, 2, 3, 5, 16 })
        EXPECT_NEAR (plain ("m5816_velo" + juce::String (n)), 0.5f, 1.0e-4f) << n;
    // Box 8 was set to 0.3 by itself and then receives the sum: 0.3 + 0.25 = 0.55. Its own +0.05
    // must not enter the sum, or the others would also end at 0.55.
    EXPECT_NEAR (plain ("m5816_velo8"), 0.55f, 1.0e-4f);
    EXPECT_NEAR (plain ("m5816_velo4"), 0.5f, 1.0e-4f);
}

TEST (StepProb16Panel, ProbabilityTextRoundsThePercentageDown)
{
    // 0.999 is 99.9 percent and shows 99, so a value just short of certain never reads as 100.
    // 0.07 guards the other side: rounding down must not turn 7 percent into 6.
    const std::pair<double, const char*> cases[] = {
        { 0.0, "Prob 0%" }, { 0.5, "Prob 50%" }, { 0.999, "Prob 99%" }, { 1.0, "Prob 100%" }, { 0.07, "Prob 7%" }
    };

    for (auto [value, text] : cases)
        EXPECT_EQ (StepProb16Panel::probabilityText (value), text) << value;
}

TEST_F (SequencerFixture, ProbabilityKnobsShowTheirTextAndSitInsetByTheKnobGap)
{
    auto& row = addRow (new StepProb16Panel (0));
    row.attachParameters (state(), "seq_prob", 1.0);
    setParam ("seq_prob3", 0.5f);
    // Asks the knob itself for the text, which shows that the formatting is connected to the
    // control and that the parameter change reached it.
    EXPECT_EQ (row.knobs[2].getTextFromValue (row.knobs[2].getValue()), "Prob 50%");

    // Widths 28 and 29 lie on either side of the change from gap 1 to 2, and width 10 shows that a
    // narrow column still gets a gap of 1.
    const std::pair<int, int> gaps[] = { { 28, 1 }, { 29, 2 }, { 10, 1 }, { 43, 3 } };
    for (auto [width, gap] : gaps)
    {
        row.columnRects = stepColumns (width, 30, 5);
        row.setBounds (0, 0, 800, 30);
        // The size is 800 by 30 on every pass, so from the second pass on setBounds would not
        // trigger a layout; the direct call makes the row read the new columns.
        row.resized();
        EXPECT_EQ (row.knobGap, gap) << width;
        // With width 29, column 1 starts at 5 + 29 + 1 = 35. A gap of 2 on both sides puts the
        // knob at x 37 with width 25.
        EXPECT_EQ (row.knobs[1].getBounds(), juce::Rectangle<int> (5 + width + 1 + gap, 0, width - 2 * gap, 30));
    }
}

TEST (StepRows, BeforeThePageWritesColumnsEveryControlIsAtXZeroWithNoWidth)
{
    Buttonx16Panel buttons (0, "Acc", "");
    StepProb16Panel knobs (0);
    NumbBox16Panel boxes ("Gate", "");
    buttons.setBounds (0, 0, 500, 30);
    knobs.setBounds (0, 0, 500, 30);
    boxes.setBounds (0, 0, 500, 30);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (buttons.buttons[(size_t) i].getBounds(), juce::Rectangle<int> (0, 0, 0, 30));
        // The knobs keep their minimum gap of 1 even in an empty column, so x is 1. The width of 0
        // - 2 * 1 would be negative and comes out as 0.
        EXPECT_EQ (knobs.knobs[(size_t) i].getX(), 1);
        EXPECT_EQ (knobs.knobs[(size_t) i].getWidth(), 0);
        EXPECT_EQ (boxes.boxes[(size_t) i]->getBounds(), juce::Rectangle<int> (0, 0, 0, 30));
    }
}

TEST (StepRows, LockRowInColourModeElevenShowsItsOffTextAtHalfTheBackground)
{
    Buttonx16Panel lock (0, "Lock", ""), acc (0, "Acc", "");
    StepProb16Panel knobs (0);
    juce::SharedResourcePointer<ColourTheme> theme;

    // The list type is spelled out because the pointers have different types, from which no common
    // element type can be deduced.
    for (ZelQuintara2_GuiBase* row : std::initializer_list<ZelQuintara2_GuiBase*> { &lock, &acc, &knobs })
    {
        row->colourMode = 11;
        row->updateColourMode();
    }

    const auto bg = theme->forMode (25, 11);
    // Each channel is halved as an integer, dropping the remainder, so 51 becomes 25; alpha is
    // left as it is.
    const auto half = juce::Colour ((juce::uint8) (bg.getRed() / 2), (juce::uint8) (bg.getGreen() / 2),
                                    (juce::uint8) (bg.getBlue() / 2), bg.getAlpha());
    EXPECT_EQ (lock.buttons[0].findColour (juce::TextButton::textColourOffId), half);
    // This row differs from the lock row only in its label, so the label "Lock" is what selects
    // the halved colour.
    EXPECT_EQ (acc.buttons[0].findColour (juce::TextButton::textColourOffId), theme->forMode (193, 11));
    EXPECT_EQ (acc.buttons[0].getProperties()["bgcolor"].toString(), juce::String::toHexString ((juce::int64) bg.getARGB()));
    // The knobs darken the same background by a factor and cut off the fraction, so a channel of
    // 100 becomes 83. Rounding instead could miss by one.
    EXPECT_EQ (knobs.knobs[0].findColour (juce::Slider::backgroundColourId),
               juce::Colour ((juce::uint8) (int) (bg.getRed() * 0.8333333f), (juce::uint8) (int) (bg.getGreen() * 0.8333333f),
                             (juce::uint8) (int) (bg.getBlue() * 0.8333333f), bg.getAlpha()));
}
