/*
 * Tests the note echo unit from both ends: parameters are set and the controls read, or mouse
 * gestures are fed to the step rows and the parameters read. The gestures go through sweep, which
 * calls a row's mouse handlers directly with a press, drags and a release, so they take effect
 * without a message loop. Step parameters are numbered from 1 while the rows' arrays start at 0,
 * so buttons[3] belongs to step 4. Several tests build on the state their earlier sweeps left, so
 * the order of the sweeps within them matters.
 */
#include "FxUnitsTestSupport.h"

#include "../controls/ControlsTestSupport.h"
#include "gui/midifx/NoteEchoTexts.h"

using zqtest::ControllerUnitsInRack;
using zqtest::shownText;

namespace
{
// The step counts from 1, as in the parameter ids; pass the array index plus one.
juce::String stepId (const char* prefix, int step)
{
    return prefix + juce::String (step);
}

// Presses at the first point, drags through the rest, releases at the last.
void sweep (juce::Component& row, std::initializer_list<juce::Point<float>> points)
{
    // The list must hold at least one point, since the first is read here and the last at the
    // release.
    const auto down = *points.begin();
    // Points are in the row's own coordinates. They may lie outside it, as in a real drag, where
    // JUCE keeps sending events to the component that was pressed.
    row.mouseDown (zqtest::mouseAt (row, down, zqtest::leftButton));
    // Points equal to the press are left out, so a sweep of one point is a plain click, and a path
    // that comes back to exactly its start sends no drag there.
    for (auto p : points)
        if (p != down)
            row.mouseDrag (zqtest::mouseAt (row, p, zqtest::leftButton, down, true));
    row.mouseUp (zqtest::mouseAt (row, *std::prev (points.end()), {}, down, true));
}

// The x comes from the bounds within the parent, so c must be a direct child of the row that gets
// the event. The y is free, which lets a sweep run above or below the row.
juce::Point<float> centreOf (juce::Component& c, float y)
{
    return { (float) c.getBounds().getCentreX(), y };
}
} // namespace

TEST (NoteEchoUnit, ValueTexts)
{
    using namespace NoteEchoTexts;
    // The formatter is held as a function pointer, so one table can cover all of them.
    struct Case
    {
        juce::String (*text) (double);
        double value;
        const char* expected;
    };
    // Halfway along the free delay is 207.4ms and not the linear middle of 515ms, so the scale is
    // skewed towards short times. Offsets round down to tenths of a percent: 0.002 is about 0.067
    // and reads +0%, while -0.002 is about -0.067 and reads -0.1%. Only an exact 0 goes without a
    // sign. The synced delay and the repeat count start at 0 and read one higher.
    const Case cases[] = {
        { syncedDelayText, 0.0, "1/16" },  { syncedDelayText, 15.0, "16/16" }, { freeDelayText, 0.0, "30ms" },
        { freeDelayText, 0.5, "207.4ms" }, { freeDelayText, 1.0, "1000ms" },   { offsetText, 1.0, "+33.3%" },
        { offsetText, -1.0, "-33.3%" },    { offsetText, -0.5, "-16.7%" },     { offsetText, 0.0, "0%" },
        { offsetText, 0.002, "+0%" },      { offsetText, -0.002, "-0.1%" },    { offsetText, 0.001, "+0%" },
        { offsetText, -0.001, "-0.1%" },   { repeatText, 0.0, "1" },           { repeatText, 7.0, "8" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value), c.expected) << c.value;

    // The bound knobs show them, the pitch without a sign at 0.
    ControllerUnitsInRack r;
    auto& unit = r.noteEcho;
    r.h.setParameter ("fx_necho_pitch", 1.0f);
    EXPECT_EQ (shownText (unit.pitchKnob), "+1st");
    r.h.setParameter ("fx_necho_pitch", 0.0f);
    EXPECT_EQ (shownText (unit.pitchKnob), "0st");
    r.h.setParameter ("fx_necho_delay_stime", 15.0f);
    EXPECT_EQ (shownText (unit.syncedDelayKnob), "16/16");
    // The free time is not set in this test, so this is the text a fresh rack shows, even while
    // the knob is hidden by Sync.
    EXPECT_EQ (shownText (unit.freeDelayKnob), "207.4ms");
    r.h.setParameter ("fx_necho_stepshift4", -0.5f);
    EXPECT_EQ (shownText (unit.stepControls.shiftRow.knobs[3]), "-16.7%");

    // Hosts show what the knobs show.
    r.h.setParameter ("fx_necho_offset", 0.5f);
    // getParameter returns null for an unknown id, so a misspelt one would crash here instead of
    // failing a check.
    const auto hostText = [&r] (const char* id)
    { return r.h.processor().getValueTreeState().getParameter (id)->getCurrentValueAsText(); };
    using KnobAndId = std::pair<juce::Slider*, const char*>;
    // Naming the pair type turns the different knob addresses into Slider pointers, which gives
    // the list a single element type.
    for (auto [knob, id] : { KnobAndId { &unit.syncedDelayKnob, "fx_necho_delay_stime" },
                             KnobAndId { &unit.freeDelayKnob, "fx_necho_delay_ftime" },
                             KnobAndId { &unit.offsetKnob, "fx_necho_offset" }, KnobAndId { &unit.repeatKnob, "fx_necho_repeat" },
                             KnobAndId { &unit.pitchKnob, "fx_necho_pitch" },
                             KnobAndId { &unit.stepControls.shiftRow.knobs[3], "fx_necho_stepshift4" } })
        EXPECT_EQ (hostText (id), shownText (*knob)) << id;
}

TEST (NoteEchoUnit, RepeatEnablesTheFirstStepsOfEveryRow)
{
    ControllerUnitsInRack r;
    auto& steps = r.noteEcho.stepControls;

    for (int repeat : { 0, 1, 3, 7 })
    {
        r.h.setParameter ("fx_necho_repeat", (float) repeat);
        for (int i = 0; i < 8; ++i)
        {
            // The parameter is one less than the count shown, so 0 still leaves step 1 enabled, 3
            // enables the first four and 7 all eight.
            const bool active = i <= repeat;
            EXPECT_EQ (steps.velocityRow.bars[(size_t) i].isEnabled(), active) << repeat << " " << i;
            EXPECT_EQ (steps.onOffRow.buttons[(size_t) i].isEnabled(), active) << repeat << " " << i;
            EXPECT_EQ (steps.shiftRow.knobs[(size_t) i].isEnabled(), active) << repeat << " " << i;
        }
    }
}

TEST (NoteEchoUnit, SyncShowsOneDelayKnob)
{
    ControllerUnitsInRack r;
    auto& unit = r.noteEcho;
    EXPECT_TRUE (unit.syncedDelayKnob.isVisible());
    EXPECT_FALSE (unit.freeDelayKnob.isVisible());
    // Both knobs share one place, so exactly one of them may be visible at a time.
    EXPECT_EQ (unit.syncedDelayKnob.getBounds(), unit.freeDelayKnob.getBounds());

    r.h.setParameter ("fx_necho_delay_sync", 0.0f);
    EXPECT_FALSE (unit.syncedDelayKnob.isVisible());
    EXPECT_TRUE (unit.freeDelayKnob.isVisible());

    unit.restoreState (zqtest::treeOf ("MidiFX_NoteEcho", { { "fx_necho_delay_sync", "0.7" } }));
    EXPECT_TRUE (unit.syncedDelayKnob.isVisible());
    // Switches snap when restored: 0.7 lands on 1, not on 0.7.
    EXPECT_EQ (r.h.parameter ("fx_necho_delay_sync"), 1.0f);

    // Power off disables the free knob too; Sync stays usable.
    unit.restoreState (zqtest::treeOf ("MidiFX_NoteEcho", { { "fx_necho_delay_sync", "0" } }));
    // The synchronous notification runs the button's listeners before the call returns, so the
    // checks can follow without pumping.
    unit.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (unit.freeDelayKnob.isEnabled());
    EXPECT_FALSE (unit.stepControls.isEnabled());
    EXPECT_TRUE (unit.syncButton.isEnabled());
}

TEST (NoteEchoUnit, InitializeAndRestore)
{
    ControllerUnitsInRack r;
    auto& unit = r.noteEcho;

    unit.restoreState (zqtest::treeOf ("MidiFX_NoteEcho", {
        { "fx_necho_delay_ftime", "0.8" },
        { "fx_necho_delay_sync", "0" },
        { "fx_necho_offset", "-0.25" },
        { "fx_necho_repeat", "5" },
        { "fx_necho_pitch", "-7" },
        { "fx_necho_stepvel2", "0.4" },
        { "fx_necho_steponoff5", "0.3" },
        { "fx_necho_stepshift8", "0.6" },
    }));
    // The step switch stored as 0.3 snaps to 0. The last entry, the synced time, is not in the
    // tree and is expected at its starting 0.
    const std::pair<const char*, float> restored[] = {
        { "fx_necho_delay_ftime", 0.8f }, { "fx_necho_delay_sync", 0.0f }, { "fx_necho_offset", -0.25f },
        { "fx_necho_repeat", 5.0f },      { "fx_necho_pitch", -7.0f },     { "fx_necho_stepvel2", 0.4f },
        { "fx_necho_steponoff5", 0.0f },  { "fx_necho_stepshift8", 0.6f }, { "fx_necho_delay_stime", 0.0f },
    };
    for (auto [id, v] : restored)
        EXPECT_FLOAT_EQ (r.h.parameter (id), v) << id;

    unit.resetToDefaults();
    // Repeat goes back to 3, which reads as 4 repeats.
    const std::pair<const char*, float> initial[] = {
        { "fx_necho_delay_ftime", 0.0f }, { "fx_necho_delay_sync", 1.0f }, { "fx_necho_delay_stime", 0.0f },
        { "fx_necho_offset", 0.0f },      { "fx_necho_repeat", 3.0f },     { "fx_necho_pitch", 0.0f },
        { "fx_necho_onoff", 1.0f },
    };
    for (auto [id, v] : initial)
        EXPECT_EQ (r.h.parameter (id), v) << id;
    for (int k = 1; k <= 8; ++k)
    {
        EXPECT_EQ (r.h.parameter (stepId ("fx_necho_stepvel", k)), 1.0f) << k;
        EXPECT_EQ (r.h.parameter (stepId ("fx_necho_steponoff", k)), 1.0f) << k;
        EXPECT_EQ (r.h.parameter (stepId ("fx_necho_stepshift", k)), 0.0f) << k;
    }
    EXPECT_FALSE (unit.isMinimised());

    // A tree holding one step property changes that step only.
    unit.restoreState (zqtest::treeOf ("MidiFX_NoteEcho", { { "fx_necho_steponoff3", "0" } }));
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ (r.h.parameter (stepId ("fx_necho_steponoff", k)), k == 3 ? 0.0f : 1.0f) << k;
    EXPECT_EQ (r.h.parameter ("fx_necho_repeat"), 3.0f);
}

TEST (NoteEchoUnit, OnOffRowPaintsAcrossColumns)
{
    ControllerUnitsInRack r;
    auto& row = r.noteEcho.stepControls.onOffRow;
    auto& b = row.buttons;
    // The index is the step number from 1, not the position in b.
    auto on = [&] (int k) { return r.h.parameter (stepId ("fx_necho_steponoff", k)) > 0.5f; };
    // Two heights lie 40 pixels outside the row, to show that only x picks the column during a
    // drag.
    const float above = -40.0f, inside = (float) row.getHeight() / 2, below = (float) row.getHeight() + 40;

    // Only step 4 is off; a press on step 2 turns it off and the sweep paints
    // off every further column it crosses, at any height, beyond the active steps too.
    r.h.setParameter ("fx_necho_repeat", 1.0f);
    r.h.setParameter ("fx_necho_steponoff4", 0.0f);
    // The points jump from column 4 to column 6. No event falls in column 5, so step 5 stays on:
    // columns the pointer skips are not filled in. Step 4 was off already and stays off, which
    // shows that a sweep sets a state and does not toggle.
    sweep (row, { centreOf (b[1], inside), centreOf (b[2], above), centreOf (b[3], below), centreOf (b[5], inside) });
    const bool afterFirst[] = { true, false, false, false, true, false, true, true };
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ (on (k), afterFirst[k - 1]) << k;

    // A press on an off step turns it on, and the sweep paints on.
    sweep (row, { centreOf (b[2], inside), centreOf (b[1], inside), centreOf (b[0], inside) });
    // Step 3 was off, so the press picks on as the state to paint. Step 1 was on already and must
    // not flip.
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE (on (k)) << k;

    // A sweep starting in the gap between columns paints the last press's state.
    const float gapX = (float) b[5].getRight(); // the pixel between two columns
    // getRight is one past column 6, exactly the gap pixel. The sweeps below mean nothing if this
    // point hits a column, hence the ASSERT.
    ASSERT_EQ (row.stepAt ({ (int) gapX, 0 }), -1);
    sweep (row, { { gapX, inside }, centreOf (b[6], inside), centreOf (b[7], inside) });
    EXPECT_TRUE (on (7));
    EXPECT_TRUE (on (8));
    // A single click on step 5, which is on, turns it off and makes off the state that the next
    // gap sweep paints.
    sweep (row, { centreOf (b[4], inside) });
    EXPECT_FALSE (on (5));
    sweep (row, { { gapX, inside }, centreOf (b[6], inside), centreOf (b[7], inside) });
    EXPECT_FALSE (on (7));
    EXPECT_FALSE (on (8));
}

TEST (NoteEchoUnit, FreshRowPaintsOffFromAGap)
{
    ControllerUnitsInRack r;
    auto& row = r.noteEcho.stepControls.onOffRow;
    const float gapX = (float) row.buttons[0].getRight();
    // No column has been pressed yet in this rack, so this pins the state a row starts with: off.
    sweep (row, { { gapX, 2.0f }, centreOf (row.buttons[1], 2.0f) });
    EXPECT_EQ (r.h.parameter ("fx_necho_steponoff2"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_necho_steponoff1"), 1.0f);
}

TEST (NoteEchoUnit, VelocityRowDrawsThePointersHeight)
{
    ControllerUnitsInRack r;
    auto& row = r.noteEcho.stepControls.velocityRow;
    auto& bars = row.bars;
    // Takes the step number from 1, so velocity (3) reads what bars[2] draws.
    auto velocity = [&] (int k) { return r.h.parameter (stepId ("fx_necho_stepvel", k)); };
    const float h = (float) row.getHeight();
    r.h.setParameter ("fx_necho_repeat", 7.0f);

    // Press bar 3 half way down, sweep right below the row and beyond its end.
    sweep (row, { centreOf (bars[2], h / 2), centreOf (bars[3], h + 30), centreOf (bars[4], -30),
                  { (float) row.getWidth() + 50, h * 0.75f } });
    // A bar's value is the pointer's height as a share of the row. Half way down gives about 0.5,
    // below the row is held at 0 and above it at 1. The last point lies past the right end and
    // counts as bar 8, where three quarters down leaves about 0.25.
    EXPECT_EQ (velocity (1), 1.0f);
    EXPECT_EQ (velocity (2), 1.0f);
    EXPECT_NEAR (velocity (3), 0.5f, 0.05f);
    EXPECT_EQ (velocity (4), 0.0f);
    EXPECT_EQ (velocity (5), 1.0f);
    EXPECT_NEAR (velocity (8), 0.25f, 0.05f);

    // Beyond the active steps the bars keep their values.
    r.h.setParameter ("fx_necho_repeat", 1.0f);
    // Repeat 1 leaves only bars 1 and 2 active. Bars 6 and 8 are crossed at the bottom, which
    // would give 0 if they were active, yet they must keep 1 and 0.25.
    sweep (row, { centreOf (bars[0], h - 1), centreOf (bars[5], h), centreOf (bars[7], h) });
    EXPECT_NEAR (velocity (1), 0.0f, 0.05f);
    EXPECT_NEAR (velocity (8), 0.25f, 0.05f);
    EXPECT_EQ (velocity (6), 1.0f);

    // A double click returns a bar to 1.
    row.mouseDoubleClick (zqtest::mouseAt (row, centreOf (bars[0], h / 2), zqtest::leftButton));
    EXPECT_EQ (velocity (1), 1.0f);
}

TEST (NoteEchoUnit, LayoutPlacesStepsOverKnobs)
{
    ControllerUnitsInRack r;
    auto& unit = r.noteEcho;
    auto& steps = unit.stepControls;
    EXPECT_TRUE (unit.bodyArea.contains (steps.getBounds()));
    EXPECT_LT (steps.getBottom(), unit.delayLabel.getY());

    // Eight equal columns one pixel apart, the same in every row.
    for (int i = 1; i < 8; ++i)
    {
        // getRight is already one past the column, so the extra 1 is the single gap pixel.
        EXPECT_EQ (steps.onOffRow.buttons[(size_t) i].getX(), steps.onOffRow.buttons[(size_t) i - 1].getRight() + 1);
        EXPECT_EQ (steps.velocityRow.bars[(size_t) i].getX(), steps.shiftRow.knobs[(size_t) i].getX());
    }
    EXPECT_LE (steps.velocityRow.bars[7].getRight(), steps.velocityRow.getWidth());

    // Sync to the left of Delay; the four columns left to right.
    EXPECT_LT (unit.syncButton.getRight(), unit.syncedDelayKnob.getX());
    EXPECT_LT (unit.syncedDelayKnob.getRight(), unit.offsetKnob.getX());
    EXPECT_LT (unit.offsetKnob.getRight(), unit.repeatKnob.getX());
    EXPECT_LT (unit.repeatKnob.getRight(), unit.pitchKnob.getX());
    EXPECT_TRUE (unit.bodyArea.contains (unit.pitchKnob.getBounds()));
    EXPECT_LE (unit.pitchLabel.getBottom(), unit.pitchKnob.getY());

    // Pinned at one size, worked by hand from the layout's rules.
    unit.setSize (400, 200);
    using R = juce::Rectangle<int>;
    // The title strip takes 26 pixels on the left. The steps then keep 9 pixels to each side of
    // the body: 26 + 9 = 35, and 35 + 356 = 391 = 400 - 9.
    EXPECT_EQ (unit.bodyArea, R (26, 0, 374, 200));
    EXPECT_EQ (steps.getBounds(), R (35, 8, 356, 114));
    // The columns are 78 apart and 57 wide, which leaves 21 pixels between them.
    const int columnX[] = { 72, 150, 228, 306 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (unit.labels[i]->getBounds(), R (columnX[i], 135, 57, 19)) << unit.labels[i]->getText();
    for (auto* knob : { &unit.syncedDelayKnob, &unit.freeDelayKnob })
        EXPECT_EQ (knob->getBounds(), R (72, 161, 57, 24));
    EXPECT_EQ (unit.offsetKnob.getBounds(), R (150, 161, 57, 24));
    EXPECT_EQ (unit.repeatKnob.getBounds(), R (228, 161, 57, 24));
    EXPECT_EQ (unit.pitchKnob.getBounds(), R (306, 161, 57, 24));
    // The button ends at 68, 4 pixels before the delay knob at 72, and is as tall as the knobs.
    EXPECT_EQ (unit.syncButton.getBounds(), R (44, 161, 24, 24));
    // The frame has the left edge and width of the steps, and its foot at 127.67 + 64.33 = 192
    // keeps the 8 pixels that the steps keep at the top.
    zqtest::expectFrameAt (unit.framePath, 35.0f, 127.67f, 356.0f, 64.33f);

    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    // Called by hand so that the layout surely runs again in the minimised state, where the frame
    // must be cleared and not left from before.
    unit.resized();
    EXPECT_TRUE (unit.framePath.isEmpty());
}
