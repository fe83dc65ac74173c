/*
 * Tests the sixteen-step Dark page, made of two halves of eight units, on the sequencer fixture's
 * processor and editor. A test usually changes one end, a parameter or a widget, and reads the
 * other, so the binding made in SetUp is what most checks rest on. Parameter ids count steps from
 * 1 and units count from 0: darkseq_pitch5 belongs to unit (4). Clicks are delivered as messages,
 * so their effects are awaited, while values set through setParam are read straight afterwards.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/DarkPanel.h"
#include "gui/sequencers/Step16Panel.h"

using namespace zqtest;

namespace
{
struct DarkPage : SequencerFixture
{
    // The base class comes first because it supplies the processor and editor used here. The page
    // gets its bounds before it is bound to the parameters.
    void SetUp() override
    {
        SequencerFixture::SetUp();
        dark = std::make_unique<ZelQuin2_DarkPanel> (processor->stepPositionValue);
        editor->addAndMakeVisible (*dark);
        dark->setBounds (0, 0, 1100, 520);
        dark->attachParameters (state());
    }

    // The reverse of SetUp: the page is bound to the processor's state, so it has to go before the
    // base class tears that down.
    void TearDown() override
    {
        dark.reset();
        SequencerFixture::TearDown();
    }

    // Finds a unit by its step from 0 to 15, so step 11 is stepUnits[3] of the lower half. Stay
    // within that range: the remainder would quietly turn 16 into the lower half's first unit.
    DarkSeq_StepUnit& unit (int step) { return (step < 8 ? dark->upperHalf : dark->lowerHalf).stepUnits[(size_t) step % 8]; }

    // Returns all lit steps in rising order, so a light left on by mistake shows up as an extra
    // entry.
    std::vector<int> litSteps()
    {
        std::vector<int> lit;
        for (int s = 0; s < 16; ++s)
            if (unit (s).isLedLit())
                lit.push_back (s);
        return lit;
    }

    // One wheel step on the unit's pitch knob, no mouse button held.
    void wheel (DarkSeq_StepUnit& u, float deltaY)
    {
        auto& knob = u.pitchKnob.knob;
        // The slider takes two events of one time as one.
        eventTime = eventTime + juce::RelativeTime::milliseconds (10);
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, juce::ModifierKeys(),
                                  1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, eventTime, { 5.0f, 5.0f }, eventTime, 0, false);
        // Vertical movement only, marked as neither reversed, smooth nor inertial, like a notched
        // wheel.
        knob.mouseWheelMove (e, juce::MouseWheelDetails { 0.0f, deltaY, false, false, false });
    }

    std::unique_ptr<ZelQuin2_DarkPanel> dark;
    // Kept across calls so that each wheel event is later than the one before it.
    juce::Time eventTime = juce::Time::getCurrentTime();
};
} // namespace

TEST (DarkNoteNames, PitchValuesNameSemitonesOverTheKnobRange)
{
    struct Case
    {
        double value;
        int range, note;
    };
    // The note is value * 12 * (range + 1) rounded up: 0.5 over range 4 gives 0.5 * 60 = 30, and a
    // hair above 1/12 over range 0 already gives 2. Values outside 0..1 are held at the ends, so
    // -0.2 gives 0 and 1.5 over range 4 gives 60.
    const Case cases[] = {
        { 0.0, 0, 0 },           { 1.0 / 12.0, 0, 1 }, { 1.0 / 12.0 + 0.00001, 0, 2 }, { 1.0, 0, 12 },
        { 0.5, 0, 6 },           { 1.0, 4, 60 },       { 0.5, 4, 30 },                   { 1.0 / 60.0, 4, 1 },
        { -0.2, 0, 0 },          { 1.5, 4, 60 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DarkSeq_StepUnit::noteNumberOf (c.value, c.range), c.note) << c.value << " range " << c.range;
}

TEST_F (DarkPage, NoteLabelsFollowPitchAndKnobRange)
{
    // Slightly above 1/12, so it rounds up to note 2, a D. Exactly 1/12 would be note 1.
    setParam ("darkseq_pitch3", 1.0f / 12.0f + 0.001f);
    EXPECT_EQ (unit (2).noteLabel.getText(), "D");
    setParam ("darkseq_pitch12", 1.0f);
    EXPECT_EQ (unit (11).noteLabel.getText(), "C") << "note 12 shows as C";

    setParam ("darkseq_knobrng", 1.0f); // two octaves: 1/12 + a bit is now note 3
    EXPECT_EQ (unit (2).noteLabel.getText(), "D#");
}

TEST_F (DarkPage, WheelSnapMovesOneSemitoneOverTheKnobRange)
{
    auto& u = unit (4);
    struct Case
    {
        float range, start, delta;
        double expected;
    };
    // One semitone is 1 / (12 * (range + 1)) of the knob's travel: 1/12 over one octave, 1/24 over
    // two. From 0.5, which is 6/12, one step up lands on 7/12. The second and last cases push
    // against the ends and must stay put.
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f, 1.0 / 12.0 },
        { 0.0f, 0.0f, -1.0f, 0.0 },
        { 0.0f, 0.5f, 1.0f, 7.0 / 12.0 },
        { 1.0f, 0.0f, 1.0f, 1.0 / 24.0 },
        { 4.0f, 1.0f, 1.0f, 1.0 },
    };

    dark->setPitchSnap (true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.range) + " " + juce::String (c.start) + " " + juce::String (c.delta));
        setParam ("darkseq_knobrng", c.range);
        setParam ("darkseq_pitch5", c.start);
        wheel (u, c.delta);
        // A tolerance is needed because the starting value and the wheel delta are floats while
        // the expected fraction is a double.
        EXPECT_NEAR (u.pitchKnob.knob.getValue(), c.expected, 1.0e-6);
    }

    // Without snapping the wheel moves by its own amount.
    setParam ("darkseq_knobrng", 0.0f);
    dark->setPitchSnap (false);
    setParam ("darkseq_pitch5", 0.0f);
    wheel (u, 0.3f);
    const double free = u.pitchKnob.knob.getValue();
    EXPECT_GT (free, 0.0);
    // Measures the distance to the nearest semitone, in semitones. A value such as 0.05 would be
    // 0.6 semitones, 0.4 away from the nearest, whereas a snapped one would be almost 0 away.
    EXPECT_GT (std::abs (free * 12.0 - std::round (free * 12.0)), 1.0e-3);
}

TEST_F (DarkPage, StepButtonsAndParametersFollowEachOther)
{
    auto& buttons = unit (4).stepButtons;
    // Returns the state of all three buttons, so a column with two lit, or none, cannot pass for a
    // correct one.
    auto litIn = [] (std::array<MappableButton, 3>& column)
    {
        std::vector<bool> lit;
        for (auto& b : column)
            lit.push_back (b.getToggleState());
        return lit;
    };

    struct Case
    {
        bool flow;
        int index;
    };
    // Within a column, no pick repeats the one before it, because a click on the selected button
    // writes nothing.
    for (auto c : { Case { false, 2 }, Case { false, 0 }, Case { true, 1 }, Case { true, 2 }, Case { false, 1 } })
    {
        auto& column = c.flow ? buttons.flowButtons : buttons.triggerButtons;
        const auto id = c.flow ? "darkseq_buttonb5" : "darkseq_buttona5";
        SCOPED_TRACE (juce::String (id) + " " + juce::String (c.index));
        column[(size_t) c.index].triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return plain (id) == (float) c.index; }));
        std::vector<bool> expected (3, false);
        expected[(size_t) c.index] = true;
        EXPECT_EQ (litIn (column), expected);
    }

    // From the host: "Off" lights, the others go out, nothing is clicked.
    int clicks = 0;
    // Assigning onClick replaces whatever handler a button had, so this has to come after the last
    // simulated click.
    for (auto& b : buttons.triggerButtons)
        b.onClick = [&clicks] { ++clicks; };
    setParam ("darkseq_buttona5", 1.0f);
    EXPECT_EQ (litIn (buttons.triggerButtons), (std::vector<bool> { false, true, false }));
    // The clicks above left this column on index 2, so the light has to move to the first button.
    setParam ("darkseq_buttonb5", 0.0f);
    EXPECT_EQ (litIn (buttons.flowButtons), (std::vector<bool> { true, false, false }));
    EXPECT_EQ (clicks, 0);

    for (auto& b : buttons.triggerButtons)
        EXPECT_EQ (b.getParameterId(), "darkseq_buttona5");
    for (auto& b : buttons.flowButtons)
        EXPECT_EQ (b.getParameterId(), "darkseq_buttonb5");
}

TEST_F (DarkPage, ClickingTheSelectedStepButtonWritesNothing)
{
    auto& skip = unit (9).stepButtons.triggerButtons[2];
    // Selects the button first. The listener is added only once this write has arrived, so it can
    // count nothing but the second click.
    skip.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("darkseq_buttona10") == 2.0f; }));

    struct Counter : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float) override { ++count; }
        int count = 0;
    } counter;
    state().addParameterListener ("darkseq_buttona10", &counter);
    skip.triggerClick();
    // There is no change to wait for when nothing should happen, so the test allows a fixed time
    // for a stray write to arrive.
    pumpMessages (50);
    // The counter is a local variable and the state keeps a pointer to it, so it must be removed
    // before the test ends.
    state().removeParameterListener ("darkseq_buttona10", &counter);
    EXPECT_EQ (counter.count, 0);
    EXPECT_TRUE (skip.getToggleState());
}

TEST_F (DarkPage, TheHalvesLearnAndLockUnderTheirOwnIds)
{
    for (auto* half : { &dark->upperHalf, &dark->lowerHalf })
    {
        // Row ids run on through the halves: rndtrig1 to rndtrig4 in the upper one, rndtrig5 to
        // rndtrig8 in the lower.
        const int first = half->isUpper ? 1 : 5;
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ (half->rndPanel.rowButtons[(size_t) r].getLearnId(), "rndtrig" + juce::String (first + r));
        EXPECT_EQ (half->rndPanel.shiftButtons[0].getParameterId(), "steparrow1");
        EXPECT_EQ (half->rndPanel.shiftButtons[1].getParameterId(), "steparrow2");
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ (half->stepUnits[(size_t) s].stepLabel.getText(), juce::String (half->isUpper ? s + 1 : s + 9));
    }

    // "All" only in the upper half, the arrows only in the lower half.
    EXPECT_FALSE (dark->upperHalf.rndPanel.rowButtons[3].getBounds().isEmpty());
    // Both halves own the same set of buttons; a half that does not offer one gives it empty
    // bounds instead of leaving it out.
    EXPECT_TRUE (dark->lowerHalf.rndPanel.rowButtons[3].getBounds().isEmpty());
    EXPECT_TRUE (dark->upperHalf.rndPanel.shiftButtons[0].getBounds().isEmpty());
    EXPECT_FALSE (dark->lowerHalf.rndPanel.shiftButtons[1].getBounds().isEmpty());

    // Both halves share the row locks: a click on one hides "Button1" in both.
    dark->upperHalf.rndPanel.rowLockButtons[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("paramhorilock5") == 1.0f; }));
    EXPECT_FALSE (dark->upperHalf.rndPanel.rowButtons[1].isVisible());
    EXPECT_FALSE (dark->lowerHalf.rndPanel.rowButtons[1].isVisible());
    EXPECT_TRUE (dark->lowerHalf.rndPanel.rowButtons[0].isVisible());
    // Unlocked from the other half, to show that either one can undo what its twin has set.
    dark->lowerHalf.rndPanel.rowLockButtons[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("paramhorilock5") == 0.0f; }));
    EXPECT_TRUE (dark->upperHalf.rndPanel.rowButtons[1].isVisible());
}

// The Step16 step-action row and the Dark "Button1" rows share one lock
// parameter: a lock set on either page hides the other page's "R" too.
TEST_F (DarkPage, ALockSetOnTheStep16PageHidesTheDarkRowThatSharesIt)
{
    // A local component, destroyed before the fixture's editor; a JUCE component removes itself
    // from its parent when it is destroyed.
    ZelQuin2_Step16Panel step16 (processor->stepPositionValue);
    editor->addAndMakeVisible (step16);
    step16.setBounds (0, 0, 1100, 520);
    step16.attachParameters (state());

    constexpr int stepActionRow = 4;
    // Row index 4 uses lock number 5, which is paramhorilock5 below. If that mapping changes, the
    // test stops here instead of failing later on visibility.
    ASSERT_EQ (Step16Seq_RndPanel::lockNumbers[stepActionRow], 5);
    auto& step16Button = step16.randomisePanel.rowButtons[(size_t) stepActionRow];

    step16.randomisePanel.rowLocks[(size_t) stepActionRow].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("paramhorilock5") == 1.0f; }));
    EXPECT_FALSE (step16Button.isVisible());
    // The Dark page hears of the lock only through the shared parameter, so it is waited for,
    // unlike the clicked page's own button above.
    EXPECT_TRUE (pumpUntil ([&] { return ! dark->upperHalf.rndPanel.rowButtons[1].isVisible()
                                         && ! dark->lowerHalf.rndPanel.rowButtons[1].isVisible(); }));
    EXPECT_TRUE (dark->upperHalf.rndPanel.rowButtons[0].isVisible());

    // And back from the Dark page.
    dark->lowerHalf.rndPanel.rowLockButtons[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("paramhorilock5") == 0.0f; }));
    EXPECT_TRUE (pumpUntil ([&] { return step16Button.isVisible(); }));
}

TEST_F (DarkPage, LightsFollowThePlayingStepAcrossBothHalves)
{
    struct Case
    {
        int step;
        std::vector<int> lit;
    };
    // Each case follows on from the one before.
    const Case cases[] = { { 0, { 0 } },   { 3, { 3 } },    { 11, { 11 } }, { 11, { 11 } }, { -1, {} },
                           { 20, { 15 } }, { 7, { 7 } },    { 8, { 8 } },   { -5, {} },     { 4, { 4 } } };

    for (const auto& c : cases)
    {
        dark->showPlayingStep (c.step);
        EXPECT_EQ (litSteps(), c.lit) << "after step " << c.step;
    }

    // A colour change leaves the light out until the next step.
    dark->colourMode = 4;
    dark->updateColourMode();
    EXPECT_TRUE (litSteps().empty());
    dark->showPlayingStep (5);
    EXPECT_EQ (litSteps(), std::vector<int> { 5 });
}

TEST_F (DarkPage, RandomisingAHalfIsOneUndoStepAndLeavesTheOtherHalf)
{
    // Step 2 is locked, which is index 1 in the family vectors compared below.
    setParam ("darkseq_lock2", 1.0f);
    settle ({ "darkseq_pitch", "darkseq_lock" });
    const auto before = family ("darkseq_pitch");

    auto& pitchButton = dark->upperHalf.rndPanel.rowButtons[0];
    // A random result could equal the old values, so the press is repeated up to five times. The
    // loop stops at the first change, so only one press has altered anything when undo is called.
    for (int attempt = 0; attempt < 5 && family ("darkseq_pitch") == before; ++attempt)
        pitchButton.mouseDown (mouseAt (pitchButton, { 2.0f, 2.0f }, leftButton));

    const auto after = family ("darkseq_pitch");
    EXPECT_NE (after, before);
    EXPECT_EQ (after[1], before[1]) << "a locked step stays";
    // The first eight entries belong to the upper half; from index 8 on they are the lower half's
    // and must not change.
    EXPECT_EQ (std::vector<float> (after.begin() + 8, after.end()), std::vector<float> (before.begin() + 8, before.end()));
    settle ({ "darkseq_pitch" });

    processor->getUndoManager().undo();
    // A single undo has to bring back every pitch, which shows that the whole press was recorded
    // as one step.
    ASSERT_TRUE (pumpUntil ([&] { return family ("darkseq_pitch") == before; }));

    // Bound to the same state but never added to the editor. Undo has restored the pitches, so any
    // difference from before would be this panel's doing.
    ZelQuin2_DarkPanel loose (processor->stepPositionValue);
    loose.attachParameters (state());
    loose.requestRandomise (3, 0, true);
    EXPECT_EQ (family ("darkseq_pitch"), before) << "nothing outside an editor";
}

TEST_F (DarkPage, TheArrowsRotateAllSixteenSteps)
{
    // Each kind of value is marked on a different step, so each shows its own move: one rotation
    // left takes pitch 1 round to 16, button 2 to 1 and lock 3 to 2.
    setParam ("darkseq_pitch1", 0.25f);
    setParam ("darkseq_buttona2", 2.0f);
    setParam ("darkseq_lock3", 1.0f);
    const auto pitches = family ("darkseq_pitch");
    const auto buttons = family ("darkseq_buttona");
    auto& arrows = dark->lowerHalf.rndPanel.shiftButtons;

    arrows[0].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("darkseq_pitch16") == 0.25f; }));
    EXPECT_EQ (family ("darkseq_buttona"), rotatedLeft (buttons));
    EXPECT_EQ (plain ("darkseq_lock2"), 1.0f);
    // The value 2 has moved from step 2 to step 1, so the first unit's third trigger button
    // lights.
    EXPECT_EQ (unit (0).stepButtons.triggerButtons[2].getToggleState(), true);

    // With the click above this makes two turns left and two right, which must cancel out and
    // restore the starting values.
    arrows[0].triggerClick();
    arrows[1].triggerClick();
    arrows[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return family ("darkseq_pitch") == pitches && family ("darkseq_buttona") == buttons; }));
}

// The two halves and their outline, and the units inside a half, pinned at
// one size (worked by hand from the layout's rules).
TEST_F (DarkPage, HalvesUnitsAndOutlinePinnedAtOneSize)
{
    using R = juce::Rectangle<int>;
    dark->setBounds (0, 0, 1000, 640);
    // Each half has 640 / 2 = 320 of the height and leaves 10 free above and below, hence 300 high
    // at y 10 and 330.
    EXPECT_EQ (dark->upperHalf.getBounds(), R (7, 10, 986, 300));
    EXPECT_EQ (dark->lowerHalf.getBounds(), R (7, 330, 986, 300));

    // Two rounded rectangles (5, 8, 990, 304) and (5, 328, 990, 304), stroked 1.5 wide.
    const auto outline = dark->outlinePath.getBounds();
    // Half the stroke lies outside the path, so the bounds grow by 0.75 on every side: 5 - 0.75 =
    // 4.25 on the left and 5 + 990 + 0.75 = 995.75 on the right.
    EXPECT_NEAR (outline.getX(), 4.25f, 0.01f);
    EXPECT_NEAR (outline.getY(), 7.25f, 0.01f);
    EXPECT_NEAR (outline.getRight(), 995.75f, 0.01f);
    EXPECT_NEAR (outline.getBottom(), 632.75f, 0.01f);

    for (auto* half : { &dark->upperHalf, &dark->lowerHalf })
    {
        EXPECT_EQ (half->rndPanel.getBounds(), R (7, 12, 68, 276));
        // Units are 100 wide with gaps of 11, so they start 111 apart and the last is at 89 + 7 *
        // 111 = 866. The coordinates are relative to the half, so the same numbers hold for both.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (half->stepUnits[(size_t) i].getBounds(), R (89 + 111 * i, 12, 100, 276)) << i;
    }
}
