/*
 * Exercises the step-LFO page on real parameters, from the loop window and the shift, clear and
 * randomise actions to drawing, dropping, painting and the playing lamp. Each test builds its own
 * BoundStepLfoPage, changes it through parameters, handlers or mouse events, then reads back
 * parameters and component state. Step numbers in parameter calls run from 1 to 16, while
 * component arrays, slots and window positions run from 0 to 15. Some effects arrive later through
 * a timer or a message, so a test either calls the timer callback itself or pumps messages before
 * it checks.
 */
#include "StepLfoTestSupport.h"

using namespace zqtest;

namespace
{
std::vector<int> positions (std::initializer_list<int> p) { return p; }

juce::Point<float> centreOf (const juce::Rectangle<int>& r) { return r.getCentre().toFloat(); }

// The position is in the target's own coordinates, as JUCE's SourceDetails expects, so callers can
// take it straight from the editor's slots.
juce::DragAndDropTarget::SourceDetails dropAt (const juce::String& description, juce::Component& source,
                                               juce::Point<int> where)
{
    return { description, &source, where };
}
} // namespace

TEST (StepLfoPage, LoopWindowWrapsAndDimsOnlyTheStepsOutsideIt)
{
    // The size is one less than the number of steps in the window, so size 0 still gives one step.
    struct Case { int start, size; std::vector<int> window; };
    const Case cases[] = {
        { 14, 3, positions ({ 14, 15, 0, 1 }) },
        { 5, 0, positions ({ 5 }) },
        { 9, 15, positions ({ 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8 }) },
        { -3, 40, positions ({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }) },
    };
    // Start 14 with size 3 gives four positions, 14, 15, then 16 and 17 wrapped to 0 and 1. Start
    // -3 and size 40 are limited to 0 and 15 first, which gives the whole row from 0. Order
    // counts, as the vectors are compared element by element.
    for (const auto& c : cases)
        EXPECT_EQ (StepLfoSteps::loopWindow (c.start, c.size), c.window) << c.start << " " << c.size;

    BoundStepLfoPage f;
    auto& p = f.panel;
    // Run the callback once up front, which stops the timer. A timer found running after setWindow
    // was then started by that change and not left over from building the page.
    p.timerCallback (ZelMod_StepLfoPanel::dimTimer);
    f.setWindow (14, 3);
    // Every change of Start or Size starts the one-shot re-dimming.
    EXPECT_TRUE (p.isTimerRunning (ZelMod_StepLfoPanel::dimTimer));
    // The dimming is applied in this callback, so the checks in the loop would see the old look if
    // it had not run.
    p.timerCallback (ZelMod_StepLfoPanel::dimTimer);
    EXPECT_FALSE (p.isTimerRunning (ZelMod_StepLfoPanel::dimTimer));

    for (int k = 0; k < 16; ++k)
    {
        // These are the positions of start 14 and size 3. Two lie at each end of the row, so a
        // window that failed to wrap would show up here.
        const bool in = k == 14 || k == 15 || k == 0 || k == 1;
        const auto i = (size_t) k;
        // JUCE keeps a component's alpha in a single byte, so 0.25 reads back as 64 / 255, about
        // 0.251. An exact comparison would fail.
        EXPECT_NEAR (p.stepPanel.levelSliders[i].getAlpha(), in ? 1.0f : 0.2f, 0.01f) << k;
        EXPECT_EQ (p.stepPanel.levelSliders[i].isEnabled(), in) << k;
        EXPECT_NEAR (p.lockPanel.lockButtons[i].getAlpha(), in ? 1.0f : 0.25f, 0.01f) << k;
        EXPECT_NEAR (p.ratePanel.rateMenus[i].getAlpha(), in ? 1.0f : 0.25f, 0.01f) << k;
        EXPECT_NEAR (p.ratePanel.rateKnobs[i].getAlpha(), in ? 1.0f : 0.25f, 0.01f) << k;
        EXPECT_NEAR (p.onOffPanel.onOffButtons[i].getAlpha(), in ? 1.0f : 0.25f, 0.01f) << k;
        // Only the levels are locked out; the rows stay usable.
        EXPECT_TRUE (p.onOffPanel.onOffButtons[i].isEnabled()) << k;
    }
}

TEST (StepLfoPage, ShiftRotatesEveryStepSettingInsideTheWindowLocksIncluded)
{
    BoundStepLfoPage f;
    // The shift is checked by comparing whole steps, so the steps must differ from one another.
    // Two equal steps would hide a value taken from the wrong place.
    f.fillDistinctSteps();
    f.setWindow (14, 3);

    std::vector<std::vector<float>> before;
    // Step k is kept at index k - 1, which is why the lookups below subtract one.
    for (int k = 1; k <= 16; ++k)
        before.push_back (f.stepValues (k));

    // Argument 1 moves the contents one step later and 0 one step earlier. The last step of the
    // window wraps to its first, here from step 2 to step 15.
    f.panel.onShiftArrow (1);
    // Steps 15, 16, 1, 2 now hold what steps 2, 15, 16, 1 held.
    const std::pair<int, int> moved[] = { { 15, 2 }, { 16, 15 }, { 1, 16 }, { 2, 1 } };
    for (auto [step, from] : moved)
        EXPECT_EQ (f.stepValues (step), before[(size_t) from - 1]) << step;
    // Steps 3 to 14 lie outside the window and must keep their values.
    for (int k = 3; k <= 14; ++k)
        EXPECT_EQ (f.stepValues (k), before[(size_t) k - 1]) << k;
    // The editor slider carries its step's wave number as text suffix. Index 14 is step 15, which
    // took over from step 2, so the expected number is row 1, the wave, of before[1].
    EXPECT_EQ (f.panel.stepPanel.levelSliders[14].getTextValueSuffix(), juce::String ((int) before[1][1]));

    // A shift the other way must undo the first one exactly, so all 16 steps are compared with the
    // first snapshot.
    f.panel.onShiftArrow (0);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ (f.stepValues (k), before[(size_t) k - 1]) << k;

    // One step: nothing moves. Two steps: either arrow swaps them.
    f.setWindow (6, 0);
    f.panel.onShiftArrow (1);
    f.panel.onShiftArrow (0);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ (f.stepValues (k), before[(size_t) k - 1]) << k;

    // The window now covers positions 6 and 7, that is steps 7 and 8, whose old values sit in
    // before[6] and before[7]. With two steps, a move earlier and a move later have the same
    // result.
    f.setWindow (6, 1);
    f.panel.onShiftArrow (0);
    EXPECT_EQ (f.stepValues (7), before[7]);
    EXPECT_EQ (f.stepValues (8), before[6]);
}

TEST (StepLfoPage, ClearRestoresDefaultsOnUnlockedWindowStepsOnly)
{
    // The two vectors run in parallel: defaults[r] is the value expected in row rows[r] of
    // stepValues. Target 3 covers two rows, as clearing the rates resets both rate modes at once,
    // whichever is showing.
    struct Case { int target; std::vector<int> rows; std::vector<float> defaults; };
    // Rows of stepValues: level, wave, on, mode-1 rate, mode-2 rate, lock.
    const Case cases[] = {
        { 0, { 0 }, { 0.0f } },
        { 1, { 1 }, { 12.0f } },
        { 2, { 2 }, { 1.0f } },
        { 3, { 3, 4 }, { 0.0f, 0.5f } },
    };

    for (const auto& c : cases)
    {
        BoundStepLfoPage f;
        f.fillDistinctSteps();
        // Only step 16 is locked, and it lies in the middle of the window used here. The clear has
        // to pass over it and go on to steps 1 and 2.
        for (int k = 1; k <= 16; ++k)
            f.set ("_slfo_lk", k, k == 16 ? 1.0f : 0.0f);
        f.setWindow (14, 3);

        std::vector<std::vector<float>> before;
        for (int k = 1; k <= 16; ++k)
            before.push_back (f.stepValues (k));

        // The second argument chooses the action: false clears and true randomises.
        f.panel.onRandomiseClear (c.target, false);
        // Run the queued messages before reading, so that a change arriving late is part of the
        // comparison too.
        pumpMessages (30);

        for (int k = 1; k <= 16; ++k)
        {
            auto expected = before[(size_t) k - 1];
            // The window holds steps 15, 16, 1 and 2. Step 16 is left out because of its lock, so
            // its expected values stay those of the snapshot.
            if (k == 15 || k == 1 || k == 2)
                for (size_t r = 0; r < c.rows.size(); ++r)
                    expected[(size_t) c.rows[r]] = c.defaults[r];
            // All rows of the step are compared, so a clear that also touched another setting
            // would fail.
            EXPECT_EQ (f.stepValues (k), expected) << "target " << c.target << " step " << k;
        }
    }
}

TEST (StepLfoPage, RandomiseDrawsForEveryWindowStepAndSparesLockedOnes)
{
    BoundStepLfoPage f;
    // The window is again steps 15, 16, 1 and 2, with step 16 locked. Its level of 0.75 makes an
    // unwanted write easy to see.
    f.setWindow (14, 3);
    f.set ("_slfo_lk", 16, 1.0f);
    f.set ("_slfo_vl", 16, 0.75f);

    // Levels: one draw per window position, locked or not, in window order.
    juce::Random draws (11);
    std::vector<float> expected;
    // A juce::Random with the same seed repeats the same sequence, so this list predicts the
    // page's draws. Index 1 belongs to the locked step 16: its number is drawn and thrown away. If
    // the page skipped that draw, steps 1 and 2 would receive expected[1] and expected[2] instead.
    for (int i = 0; i < 4; ++i)
        expected.push_back (draws.nextFloat());
    f.panel.onRandomiseClear (0, true);
    EXPECT_NEAR (f.param ("_slfo_vl", 15), expected[0], 1.0e-6);
    EXPECT_EQ (f.param ("_slfo_vl", 16), 0.75f);
    EXPECT_NEAR (f.param ("_slfo_vl", 1), expected[2], 1.0e-6);
    EXPECT_NEAR (f.param ("_slfo_vl", 2), expected[3], 1.0e-6);
    // Step 3 is the first one past the window and keeps its level of 0.
    EXPECT_EQ (f.param ("_slfo_vl", 3), 0.0f);

    // On/off: the first generator, only for unlocked steps.
    juce::Random onOff (7);
    // Declarators in one declaration are evaluated from left to right, so a, b and c hold the
    // first, second and third draw.
    const bool a = onOff.nextBool(), b = onOff.nextBool(), c = onOff.nextBool();
    // Here the locked step uses up no draw, unlike with the levels. Step 15 takes a, step 16 is
    // passed over, and steps 1 and 2 take b and c.
    f.panel.onRandomiseClear (2, true);
    EXPECT_EQ (f.param ("_slfo_on", 15), a ? 1.0f : 0.0f);
    EXPECT_EQ (f.param ("_slfo_on", 16), 1.0f);
    EXPECT_EQ (f.param ("_slfo_on", 1), b ? 1.0f : 0.0f);
    EXPECT_EQ (f.param ("_slfo_on", 2), c ? 1.0f : 0.0f);

    // Waves stay within 0..12 and rates within items 1..25, whatever the seed.
    f.set ("_slfo_lk", 16, 0.0f);
    // Start 0 with size 15 covers all 16 steps, and step 16 has just been unlocked, so each round
    // writes the entire row.
    f.setWindow (0, 15);
    bool sawBias = false;
    for (int seed = 0; seed < 40; ++seed)
    {
        // Seeding with the round number makes valueRandom give the same draws on every run, so a
        // failure can be repeated.
        f.panel.valueRandom.setSeed (seed);
        f.panel.onRandomiseClear (1, true);
        f.panel.onRandomiseClear (3, true);
        pumpMessages (10);
        for (int k = 1; k <= 16; ++k)
        {
            const float w = f.param ("_slfo_w", k);
            EXPECT_TRUE (w >= 0.0f && w <= 12.0f) << w;
            // Wave 12 is the top of the range. The 40 rounds set 640 waves, and at least one must
            // be a 12, which catches a draw that stops at 11.
            sawBias = sawBias || w == 12.0f;
            const float item = f.param ("_slfo_m1_r", k) + 1.0f;
            EXPECT_TRUE (item >= 1.0f && item <= 25.0f) << item;
            // The mode-1 parameter counts from 0 and its menu item from 1. The mode-2 parameter is
            // a fraction that must fall on the same item: 0.5 gives floor (13.5) = 13, which
            // matches a mode-1 value of 12.
            EXPECT_EQ (item, std::floor (f.param ("_slfo_m2_r", k) * 25.0f + 1.0f)) << k;
        }
    }
    EXPECT_TRUE (sawBias);

    // A window of locked steps changes nothing.
    for (int k = 1; k <= 16; ++k)
        f.set ("_slfo_lk", k, 1.0f);
    std::vector<std::vector<float>> before;
    for (int k = 1; k <= 16; ++k)
        before.push_back (f.stepValues (k));
    // Both actions run on all four targets before the one comparison, as none of them may leave a
    // trace on locked steps.
    for (int target = 0; target < 4; ++target)
        for (bool randomise : { true, false })
            f.panel.onRandomiseClear (target, randomise);
    pumpMessages (30);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ (f.stepValues (k), before[(size_t) k - 1]) << k;
}

TEST (StepLfoPage, StripButtonsReachThePageAndTheRateMode)
{
    BoundStepLfoPage f;
    auto& strip = f.panel.controlPanel;
    // With the full row as window, the shift carries step 1's level to step 2 and step 2's to step
    // 3.
    f.setWindow (0, 15);
    f.set ("_slfo_vl", 1, 0.3f);
    f.set ("_slfo_vl", 2, 0.6f);

    // In JUCE triggerClick only posts the click, so nothing has changed when it returns. Messages
    // must be pumped until the effect shows, and the expectation after that reports a click that
    // never arrived.
    strip.shiftRightButton.triggerClick();
    pumpUntil ([&] { return f.param ("_slfo_vl", 2) == 0.3f; }, 2000);
    EXPECT_EQ (f.param ("_slfo_vl", 2), 0.3f);
    EXPECT_EQ (f.param ("_slfo_vl", 3), 0.6f);

    // Pair 0 belongs to the levels, and clearing sets them back to 0.
    strip.randomiseClear[0].clearButton.triggerClick();
    pumpUntil ([&] { return f.param ("_slfo_vl", 2) == 0.0f; }, 2000);
    EXPECT_EQ (f.param ("_slfo_vl", 2), 0.0f);

    // The step-rate mode shows the knobs in the menus' places, and back.
    auto& rates = f.panel.ratePanel;
    // With sendNotificationSync the listeners run inside this call, so the parameter and the row
    // can be checked without pumping.
    strip.rateModeButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (f.param ("_slfo_stepratemode"), 1.0f);
    for (size_t k = 0; k < 16; ++k)
    {
        EXPECT_FALSE (rates.rateMenus[k].isVisible());
        EXPECT_TRUE (rates.rateKnobs[k].isVisible());
        // Menus and knobs share the same bounds, so just one of the two may be visible at a time.
        EXPECT_EQ (rates.rateKnobs[k].getBounds(), rates.rateMenus[k].getBounds());
    }
    // This time the mode changes from the parameter side, and the row has to follow without a
    // click on the strip.
    f.set ("_slfo_stepratemode", 0, 0.0f);
    EXPECT_TRUE (rates.rateMenus[3].isVisible());
    EXPECT_FALSE (rates.rateKnobs[3].isVisible());

    EXPECT_EQ (strip.startSlider.getComponentID(), "mod1_slfo_start");
    EXPECT_EQ (strip.speedMenu.getText(), "1/4");
    // Hosts show what the strip's menus and boxes show.
    auto& state = f.processor.getValueTreeState();
    // The pointer from getParameter is used unchecked, so the ID must name an existing parameter.
    const auto hostText = [&state] (const char* id) { return state.getParameter (id)->getCurrentValueAsText(); };
    EXPECT_EQ (hostText ("mod1_slfo_spd"), "1/4");
    EXPECT_EQ (hostText ("mod1_slfo_m1_r4"), rates.rateMenus[3].getText());
    // The box puts its label and padding before the value. The spaces in the prefix are part of
    // the text, so the strings must match to the character.
    EXPECT_EQ ("Start  " + hostText ("mod1_slfo_start"), ZelMod2_CLAF_NumbBoxSlider2::valueText (strip.startSlider));
    EXPECT_EQ ("Size  " + hostText ("mod1_slfo_size"), ZelMod2_CLAF_NumbBoxSlider2::valueText (strip.sizeSlider));
    EXPECT_EQ ("Swg   " + hostText ("mod1_slfo_swg"), ZelMod2_CLAF_NumbBoxSlider2::valueText (strip.swingSlider));
    EXPECT_EQ (hostText ("mod1_slfo_m2_r1"), ZelMod2_CLAF_NumbBoxSlider2::valueText (rates.rateKnobs[0]));
    EXPECT_EQ (f.panel.lockPanel.lockButtons[15].getComponentID(), "lock16");
    EXPECT_EQ (rates.rateMenus[0].getName(), "Step Rate Menu");
    EXPECT_EQ (rates.rateKnobs[0].getComponentID(), "mod1_slfo_m2_r1");
}

TEST (StepLfoPage, LayoutAtAnchoredSizes)
{
    BoundStepLfoPage f (0, 1000, 400);
    auto& p = f.panel;
    // The step editor, then lock, on/off and rate rows top to bottom, the strip at the bottom.
    // 0.58 x 400 truncates to 231.
    EXPECT_EQ (p.stepPanelBounds, juce::Rectangle<int> (2, 72, 996, 159));
    EXPECT_EQ (p.lockBounds.getY(), 231 + 5);
    // The rows must leave a gap between them, so these comparisons are strict. The step area and
    // the strip below it may touch.
    EXPECT_LT (p.lockBounds.getBottom(), p.onOffBounds.getY());
    EXPECT_LT (p.onOffBounds.getBottom(), p.rateBounds.getY());
    EXPECT_LE (p.rateBounds.getBottom(), p.stepArea.getBottom());
    EXPECT_LE (p.stepArea.getBottom(), p.controlBounds.getY());

    // Slots at width 1000 (the editor here is 996 wide: the slots are centred in it).
    const auto slots = ZelStepLfo_StepPanel::slotsFor (1000, 50);
    ASSERT_EQ (slots.getNumRectangles(), 16);
    EXPECT_EQ (slots.getRectangle (0), juce::Rectangle<int> (5, 0, 60, 50));
    EXPECT_EQ (slots.getRectangle (1).getX(), 67);
    EXPECT_EQ (slots.getRectangle (15).getRight(), 995);
    // Below a usable width the list is empty and not filled with zero-width slots. Code that asks
    // for a step's slot has to allow for that.
    EXPECT_EQ (ZelStepLfo_StepPanel::slotsFor (48, 50).getNumRectangles(), 0);
    EXPECT_EQ (ZelStepLfo_StepPanel::slotsFor (0, 50).getNumRectangles(), 0);

    // Every row control stands under its step's slot.
    for (int k = 0; k < 16; ++k)
    {
        // Slots and row controls use the coordinates of their own panels. Equal X values therefore
        // mean alignment as long as the panels share their left edge.
        const auto slot = p.stepPanel.getStepSlots().getRectangle (k);
        EXPECT_EQ (p.lockPanel.lockButtons[(size_t) k].getX(), slot.getX());
        EXPECT_EQ (p.onOffPanel.onOffButtons[(size_t) k].getWidth(), slot.getWidth());
        EXPECT_EQ (p.ratePanel.rateMenus[(size_t) k].getX(), slot.getX());
    }

    // Too narrow for slots: the level sliders and the lamp get nothing, the rows keep their places.
    const auto lockBefore = p.lockPanel.lockButtons[3].getBounds();
    p.setBounds (0, 0, 30, 400);
    EXPECT_TRUE (p.stepPanel.levelSliders[3].getBounds().isEmpty());
    EXPECT_TRUE (p.stepPanel.stepLed.getBounds().isEmpty());
    EXPECT_EQ (p.lockPanel.lockButtons[3].getBounds(), lockBefore);

    // The strip's R/C pairs and arrows stay inside it.
    p.setBounds (0, 0, 1000, 400);
    auto& strip = p.controlPanel;
    for (auto* c : std::initializer_list<juce::Component*> { &strip.shiftLeftButton, &strip.shiftRightButton,
                                                             &strip.randomiseClear[3], &strip.presetButton })
        EXPECT_TRUE (strip.getLocalBounds().contains (c->getBounds())) << c->getBounds().toString();
    EXPECT_LT (strip.randomiseClear[3].getRight(), strip.shiftLeftButton.getX());
    EXPECT_LT (strip.shiftLeftButton.getRight(), strip.shiftRightButton.getX());
}

TEST (StepLfoStepEditor, DrawingLevelsAcrossTheStepsWithTheMouse)
{
    BoundStepLfoPage f;
    auto& editor = f.panel.stepPanel;
    const auto slots = editor.getStepSlots();
    const float bottom = (float) editor.getHeight();

    // A press at the top of step 1 sets it to full level.
    editor.mouseDown (mouseAt (editor, { centreOf (slots.getRectangle (0)).x, 0.0f }, leftButton));
    editor.mouseUp (mouseAt (editor, { centreOf (slots.getRectangle (0)).x, 0.0f }, leftButton));
    EXPECT_GT (f.param ("_slfo_vl", 1), 0.95f);

    // One drag from step 1 to step 16 along a rising slope.
    const juce::Point<float> start { centreOf (slots.getRectangle (0)).x, bottom - 3.0f };
    editor.mouseDown (mouseAt (editor, start, leftButton));
    for (int k = 0; k < 16; ++k)
    {
        // The target height falls from the bottom edge at k = 0 to 0 at k = 15, so the levels
        // should climb from about 0 to about 1.
        const juce::Point<float> at { centreOf (slots.getRectangle (k)).x, bottom * (1.0f - (float) k / 15.0f) };
        editor.mouseDrag (mouseAt (editor, at, leftButton, start, true));
    }
    editor.mouseUp (mouseAt (editor, start, leftButton));
    for (int k = 2; k <= 16; ++k)
        EXPECT_GE (f.param ("_slfo_vl", k), f.param ("_slfo_vl", k - 1)) << k;
    EXPECT_LT (f.param ("_slfo_vl", 1), 0.05f);
    // Step 9 is aimed at 8 / 15, about 0.53, and step 5 at 4 / 15, about 0.27. The margin of 0.1
    // leaves room for rounding to pixels.
    EXPECT_GT (f.param ("_slfo_vl", 9), f.param ("_slfo_vl", 5) + 0.1f);
    EXPECT_GT (f.param ("_slfo_vl", 16), 0.95f);

    // Dragging below the editor keeps acting on the bottom row of pixels.
    const juce::Point<float> below { centreOf (slots.getRectangle (9)).x, bottom + 80.0f };
    // The press lands halfway up step 10, so the low level checked below has to come from the
    // drag.
    editor.mouseDown (mouseAt (editor, centreOf (slots.getRectangle (9)), leftButton));
    editor.mouseDrag (mouseAt (editor, below, leftButton, centreOf (slots.getRectangle (9)), true));
    editor.mouseUp (mouseAt (editor, below, leftButton));
    EXPECT_LT (f.param ("_slfo_vl", 10), 0.05f);

    // Step 5 locked: a press there does nothing, a drag across it still draws.
    f.set ("_slfo_lk", 5, 1.0f);
    // The editor works from its own copy of the locks, which the lock row hands over on a timer.
    // Calling the callback does that at once.
    f.panel.lockPanel.timerCallback (ZelStepLfo_LockButtonPanel::handOverTimer);
    // If the lock had not arrived, the press below would be made on an unlocked step and prove
    // nothing.
    ASSERT_TRUE (editor.isStepLocked (4));
    const float level5 = f.param ("_slfo_vl", 5);
    editor.mouseDown (mouseAt (editor, { centreOf (slots.getRectangle (4)).x, 0.0f }, leftButton));
    editor.mouseUp (mouseAt (editor, { centreOf (slots.getRectangle (4)).x, 0.0f }, leftButton));
    EXPECT_EQ (f.param ("_slfo_vl", 5), level5);
    // The drag starts on step 4, which is unlocked. The lock is thus tested where the pen goes
    // down and not where it passes.
    const juce::Point<float> from { centreOf (slots.getRectangle (3)).x, 0.0f };
    editor.mouseDown (mouseAt (editor, from, leftButton));
    editor.mouseDrag (mouseAt (editor, { centreOf (slots.getRectangle (4)).x, 0.0f }, leftButton, from, true));
    editor.mouseUp (mouseAt (editor, from, leftButton));
    EXPECT_GT (f.param ("_slfo_vl", 5), 0.95f);

    // A step outside the loop window ignores the pen.
    f.setWindow (0, 3);
    // Steps outside the window are disabled by this callback and not by setWindow, so it has to
    // run before the press.
    f.panel.timerCallback (ZelMod_StepLfoPanel::dimTimer);
    const float level9 = f.param ("_slfo_vl", 9);
    editor.mouseDown (mouseAt (editor, { centreOf (slots.getRectangle (8)).x, 0.0f }, leftButton));
    editor.mouseUp (mouseAt (editor, { centreOf (slots.getRectangle (8)).x, 0.0f }, leftButton));
    EXPECT_EQ (f.param ("_slfo_vl", 9), level9);
}

TEST (StepLfoStepEditor, WavesDroppedFromThePalette)
{
    BoundStepLfoPage f;
    auto& editor = f.panel.stepPanel;
    // The same button serves as source for every drop while the description changes. The wave must
    // therefore come from the description.
    auto& source = f.panel.palette.buttons[12];
    const auto slot5 = editor.getStepSlots().getRectangle (4).getCentre();

    struct Case { const char* description; bool interested; };
    // Numbers 0 to 12 are accepted. One past the end, a negative one, a bare prefix and another
    // prefix are refused.
    const Case cases[] = { { "steplfo0", true }, { "steplfo12", true }, { "steplfo13", false },
                           { "steplfo", false }, { "lfo3", false },     { "steplfo-1", false } };
    for (const auto& c : cases)
        EXPECT_EQ (editor.isInterestedInDragSource (dropAt (c.description, source, slot5)), c.interested)
            << c.description;

    editor.itemDropped (dropAt ("steplfo12", source, slot5));
    EXPECT_EQ (f.param ("_slfo_w", 5), 12.0f);
    EXPECT_EQ (editor.levelSliders[4].getTextValueSuffix(), "12");

    editor.itemDropped (dropAt ("steplfo3", source, slot5));
    EXPECT_EQ (f.param ("_slfo_w", 5), 3.0f);
    EXPECT_EQ (editor.levelSliders[4].getTextValueSuffix(), "3");

    // In the gap between two slots, or on a locked step, nothing changes.
    const auto gap = juce::Point<int> (editor.getStepSlots().getRectangle (4).getRight(), slot5.y);
    editor.itemDropped (dropAt ("steplfo7", source, gap));
    EXPECT_EQ (f.param ("_slfo_w", 5), 3.0f);
    f.set ("_slfo_lk", 5, 1.0f);
    f.panel.lockPanel.timerCallback (ZelStepLfo_LockButtonPanel::handOverTimer);
    editor.itemDropped (dropAt ("steplfo7", source, slot5));
    EXPECT_EQ (f.param ("_slfo_w", 5), 3.0f);

    // A step outside the loop window still takes a wave.
    f.setWindow (0, 1);
    f.panel.timerCallback (ZelMod_StepLfoPanel::dimTimer);
    // The pen is refused on a step outside the window but a dropped wave is not, so the disabled
    // slider must not block the drop.
    editor.itemDropped (dropAt ("steplfo1", source, editor.getStepSlots().getRectangle (9).getCentre()));
    EXPECT_EQ (f.param ("_slfo_w", 10), 1.0f);

    f.panel.setEnabled (false);
    EXPECT_FALSE (editor.isInterestedInDragSource (dropAt ("steplfo1", source, slot5)));
}

TEST (StepLfoStepEditor, LampFollowsThePublishedStep)
{
    BoundStepLfoPage f;
    auto& editor = f.panel.stepPanel;
    // The animator reports where the lamp is heading, or its present bounds when it is at rest.
    // The test need not wait for the movement to end.
    auto destination = [&] { return editor.animator.getComponentDestination (&editor.stepLed); };

    // The value is a juce::var so that one table can hold whole numbers, a fraction and text.
    struct Case { juce::var published; int playing; };
    // A stop (-1) puts the lamp on the first step, where a fresh editor shows it.
    const Case cases[] = { { 3, 3 }, { 3, 3 }, { -1, 0 }, { 17, 15 }, { "nan", 15 }, { 2.7, 2 } };
    for (const auto& c : cases)
    {
        // The cases share one editor, so their order matters: 17 is limited to 15, and the text
        // after it finds the lamp there and leaves it there. The value 2.7 is cut to 2, not
        // rounded to 3.
        editor.stepValue = c.published;
        editor.handleAsyncUpdate();
        EXPECT_EQ (editor.getPlayingStep(), c.playing) << c.published.toString();
        EXPECT_EQ (destination(), editor.getStepSlots().getRectangle (c.playing)) << c.published.toString();
    }

    // The engine's published step reaches the lamp through the message thread.
    auto& data = f.processor.getModulation().stepLfo[0];
    data.publishedStep.publish (9.0);
    data.publishedStep.deliver();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getPlayingStep() == 9; }, 2000));

    // A change while the page is disabled stops the listening; enabling it again resumes it.
    f.panel.setEnabled (false);
    data.publishedStep.publish (4.0);
    data.publishedStep.deliver();
    // Time for a message that should not come: a page still listening would move the lamp to 4
    // here.
    pumpMessages (30);
    EXPECT_EQ (editor.getPlayingStep(), 9);
    f.panel.setEnabled (true);
    // A new value is published after enabling, so this tests that listening resumes and says
    // nothing about the 4 sent meanwhile.
    data.publishedStep.publish (6.0);
    data.publishedStep.deliver();
    EXPECT_TRUE (pumpUntil ([&] { return editor.getPlayingStep() == 6; }, 2000));
}

TEST (StepLfoPalette, ClickSelectsTheWaveParameterAndNoStep)
{
    BoundStepLfoPage f;
    auto& palette = f.panel.palette;
    // The parameter's default 13 shows as the last wave.
    EXPECT_EQ (palette.selectedWave, 12);
    EXPECT_TRUE (palette.buttons[12].getToggleState());
    EXPECT_EQ (palette.buttons[0].getComponentID(), "mod1_slfo_wave");

    // Kept to show that choosing a wave in the palette writes no step. A step takes a wave by a
    // drop.
    const auto stepsBefore = f.stepValues (1);
    palette.buttons[2].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (palette.buttons[2].getButtonText(), "Tri");
    EXPECT_EQ (f.param ("_slfo_wave"), 2.0f);
    EXPECT_FALSE (palette.buttons[12].getToggleState());
    EXPECT_EQ (f.stepValues (1), stepsBefore);
}

// The host, a preset or undo moves the wave parameter: the palette lights
// the wave it holds, as a palette made now would.
TEST (StepLfoPalette, TheLitWaveFollowsTheParameterFromOutside)
{
    BoundStepLfoPage f;
    auto& palette = f.panel.palette;

    // Each value differs from the one before it, and the first from the default 12, so every round
    // is a real change.
    for (const int wave : { 4, 0, 11, 12, 2 })
    {
        f.set ("_slfo_wave", 0, (float) wave);
        zqtest::pumpMessages (10);
        EXPECT_EQ (palette.selectedWave, wave);

        // All buttons are checked, so a wave left lit from the round before would fail.
        for (int b = 0; b < (int) palette.buttons.size(); ++b)
            EXPECT_EQ (palette.buttons[(size_t) b].getToggleState(), b == wave) << "wave " << wave << ", button " << b;
    }

    // A click afterwards still writes the parameter.
    palette.buttons[7].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (f.param ("_slfo_wave"), 7.0f);
}

TEST (StepLfoPalette, OnlyTheSelectedWaveIsDrawnFilled)
{
    BoundStepLfoPage f;
    auto& palette = f.panel.palette;
    const auto onColour = palette.buttons[0].findColour (juce::TextButton::buttonOnColourId);

    // The share of a button's pixels in the selection colour.
    const auto filledShare = [&] (int wave)
    {
        auto& b = palette.buttons[(size_t) wave];
        const auto image = b.createComponentSnapshot (b.getLocalBounds(), true, 1.0f);
        int filled = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                filled += image.getPixelAt (x, y) == onColour ? 1 : 0;
        return (float) filled / (float) juce::jmax (1, image.getWidth() * image.getHeight());
    };

    // A button without a size would give a share of 0 and pass the checks for unselected waves, so
    // stop here if the palette has no layout.
    ASSERT_GT (palette.buttons[2].getWidth(), 10);
    // Wave 12 is already lit on a new page, so the first round checks the opening state and the
    // second a moved selection. Wave 5 is never selected.
    for (int selected : { 12, 2 })
    {
        palette.buttons[(size_t) selected].setToggleState (true, juce::sendNotificationSync);
        for (int wave : { 2, 5, 12 })
        {
            if (wave == selected)
                EXPECT_GT (filledShare (wave), 0.4f) << wave << " selected";
            else
                EXPECT_LT (filledShare (wave), 0.1f) << wave << " with " << selected << " selected";
        }
    }
}

TEST (StepLfoRows, TogglesPaintedWithTheMouse)
{
    BoundStepLfoPage f;
    auto& onOff = f.panel.onOffPanel;
    // The events go to the row panel, so the centre is taken in its coordinates and not in the
    // button's own.
    auto centre = [] (juce::Component& c) { return c.getBounds().getCentre().toFloat(); };

    // The press turns step 3 off, and that decides what the whole drag paints. Going back over the
    // same buttons must leave them off instead of toggling them again.
    const auto press = centre (onOff.onOffButtons[2]);
    onOff.mouseDown (mouseAt (onOff, press, leftButton));
    for (int k = 3; k <= 8; ++k)
        onOff.mouseDrag (mouseAt (onOff, centre (onOff.onOffButtons[(size_t) k]), leftButton, press, true));
    for (int k = 7; k >= 2; --k)
        onOff.mouseDrag (mouseAt (onOff, centre (onOff.onOffButtons[(size_t) k]), leftButton, press, true));
    onOff.mouseUp (mouseAt (onOff, press, leftButton));
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ (f.param ("_slfo_on", k), k >= 3 && k <= 9 ? 0.0f : 1.0f) << k;

    // Above the row the on/off row still paints; the lock row does not.
    const auto first = centre (onOff.onOffButtons[10]);
    onOff.mouseDown (mouseAt (onOff, first, leftButton));
    // The pointer is 30 pixels above the row, over step 12, and the step is still switched off.
    onOff.mouseDrag (mouseAt (onOff, { centre (onOff.onOffButtons[11]).x, -30.0f }, leftButton, first, true));
    onOff.mouseUp (mouseAt (onOff, first, leftButton));
    EXPECT_EQ (f.param ("_slfo_on", 11), 0.0f);
    EXPECT_EQ (f.param ("_slfo_on", 12), 0.0f);

    auto& locks = f.panel.lockPanel;
    const auto lockPress = centre (locks.lockButtons[10]);
    locks.mouseDown (mouseAt (locks, lockPress, leftButton));
    locks.mouseDrag (mouseAt (locks, { centre (locks.lockButtons[11]).x, -30.0f }, leftButton, lockPress, true));
    // The drag left the row over step 12 and comes back in at step 13. Step 12 stays unlocked, and
    // painting goes on with step 13.
    locks.mouseDrag (mouseAt (locks, centre (locks.lockButtons[12]), leftButton, lockPress, true));
    locks.mouseUp (mouseAt (locks, lockPress, leftButton));
    EXPECT_EQ (f.param ("_slfo_lk", 11), 1.0f);
    EXPECT_EQ (f.param ("_slfo_lk", 12), 0.0f);
    EXPECT_EQ (f.param ("_slfo_lk", 13), 1.0f);

    // The step editor learns the locks once, after the last change.
    EXPECT_TRUE (locks.isTimerRunning (ZelStepLfo_LockButtonPanel::handOverTimer));
    // No messages have run since the drag, so the timer cannot have fired and the editor still has
    // its old locks. The index counts from 0, so 10 is step 11.
    EXPECT_FALSE (f.panel.stepPanel.isStepLocked (10));
    EXPECT_TRUE (pumpUntil ([&] { return f.panel.stepPanel.isStepLocked (10); }, 2000));
    EXPECT_TRUE (f.panel.stepPanel.isStepLocked (12));
    EXPECT_FALSE (f.panel.stepPanel.isStepLocked (11));
}
