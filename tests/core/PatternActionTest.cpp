/*
 * Runs the pattern actions of the sequencers on a processor and reads the outcome back through
 * parameter indices. In the calls here mode 0 draws new values from patternRandom and mode 1
 * writes initial ones, while step locks and row locks decide which parameters may change. Tests
 * set up locks and non-zero values first, then act, then compare single parameters or a copy of
 * the whole table. Reseeding patternRandom before an action makes its draws repeatable.
 */
#include "ProcessorTestSupport.h"

using namespace zqtest;
namespace PI = ParameterIndex;

namespace
{
class PatternActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p = makeProcessor();
        // A fixed seed gives the same draws on each run; tests that depend on particular draws
        // seed again themselves.
        p->patternRandom.setSeed (1234);
    }

    void TearDown() override { p.reset(); }

    float get (int index) const { return p->getParameterByIndex (index); }
    void set (int index, float v) { p->setParameterByIndex (index, v); }

    // Copies the whole table in index order, so comparing two copies also catches a write to a
    // parameter the test never names.
    std::vector<float> all() const
    {
        std::vector<float> v;

        for (int i = 0; i < ParameterTable::numParameters; ++i)
            v.push_back (get (i));

        return v;
    }

    // Relies on the sixteen lock parameters of a sequencer having consecutive indices.
    void lockAllSteps (int firstLock)
    {
        for (int s = 0; s < 16; ++s)
            set (firstLock + s, 1.0f);
    }

    std::unique_ptr<TestProcessor> p;
};
} // namespace

TEST_F (PatternActions, AllStepsLockedChangesNothing)
{
    struct Case
    {
        int lockFirst;
        std::function<void (ZelParamBase&, int mode)> action;
    };

    const std::vector<Case> cases = {
        { PI::acidLock1, [] (ZelParamBase& b, int m) { for (int r = 0; r <= 6; ++r) b.acidPatternAction (r, m); } },
        { PI::darkLock1, [] (ZelParamBase& b, int m) { for (int r = 0; r <= 3; ++r) { b.darkPatternAction (r, m, true); b.darkPatternAction (r, m, false); } } },
        { PI::m5816Lock1, [] (ZelParamBase& b, int m) { for (int r = 0; r <= 9; ++r) b.m5816PatternAction (r, m); } },
        { PI::step16Lock1, [] (ZelParamBase& b, int m) { for (int r = 0; r <= 6; ++r) b.step16PatternAction (r, m); } },
    };

    for (const auto& c : cases)
    {
        lockAllSteps (c.lockFirst);
        // Taken after locking, so the locks themselves don't count as a change. Locks from earlier
        // cases stay set, as the processor is shared.
        const auto before = all();
        c.action (*p, 0);
        c.action (*p, 1);
        EXPECT_EQ (all(), before) << c.lockFirst;
    }
}

TEST_F (PatternActions, RowLocksGuardOnlyTheAllRequest)
{
    for (int s = 0; s < 16; ++s)
    {
        set (PI::acidPitch1 + s, 5);
        set (PI::acidOct1 + s, 1);
    }

    set (PI::rowLock1 + 0, 1.0f);   // Acid pitch row
    set (PI::acidLock1 + 3, 1.0f);  // step 4

    // Request 6 covers all the rows. Pitch keeps its 5 through the row lock, and octave falls to 0
    // except at step 4, where the step lock keeps 1.
    p->acidPatternAction (6, 1);

    for (int s = 0; s < 16; ++s)
    {
        EXPECT_EQ (get (PI::acidPitch1 + s), 5.0f);
        EXPECT_EQ (get (PI::acidOct1 + s), s == 3 ? 1.0f : 0.0f);
    }

    // A row lock of 0.5 is not "exactly 0": it guards too.
    set (PI::rowLock1 + 0, 0.0f);
    set (PI::rowLock1 + 1, 0.5f);

    for (int s = 0; s < 16; ++s)
        set (PI::acidOct1 + s, 2);

    p->acidPatternAction (6, 1);
    EXPECT_EQ (get (PI::acidPitch1 + 0), 0.0f);
    EXPECT_EQ (get (PI::acidOct1 + 0), 2.0f);

    // A single-row request ignores the row lock.
    set (PI::rowLock1 + 0, 1.0f);
    // The request before this one cleared the pitch, so it needs a non-zero value again for the
    // write to show.
    set (PI::acidPitch1, 5);
    p->acidPatternAction (0, 1);
    EXPECT_EQ (get (PI::acidPitch1), 0.0f);
}

TEST_F (PatternActions, InitialiseValuesAndSlots)
{
    // Acid mode 1 clears the slots of its row; Step16 never touches slots.
    set (PI::acidPitchSlots1 + 1, 4);
    set (PI::acidProbSlots1 + 2, 0.5f);
    set (PI::step16PitchSlots1, 3);
    // The last step is locked at a count of 6, which is why the loop below stops at 15 steps.
    set (PI::m5816Lock1 + 15, 1.0f);
    set (PI::m5816StepCount1 + 15, 6);

    p->acidPatternAction (0, 1);
    p->acidPatternAction (5, 1);
    p->step16PatternAction (0, 1);
    p->m5816PatternAction (4, 1);
    p->euclidPatternAction (2, 1);

    EXPECT_EQ (get (PI::acidPitchSlots1 + 1), 0.0f);
    EXPECT_EQ (get (PI::acidProbSlots1 + 2), 0.0f);
    EXPECT_EQ (get (PI::acidProb1), 1.0f);
    EXPECT_EQ (get (PI::step16PitchSlots1), 3.0f);

    for (int s = 0; s < 15; ++s)
    {
        EXPECT_EQ (get (PI::m5816StepCount1 + s), 3.0f);

        // Each step owns four on/off values but only three connections: step index 2 starts at
        // offset 8 in one and 6 in the other.
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ (get (PI::m5816SubOnOff1 + 4 * s + j), 1.0f);

        for (int j = 0; j < 3; ++j)
            EXPECT_EQ (get (PI::m5816SubConnect1 + 3 * s + j), 0.0f);
    }

    EXPECT_EQ (get (PI::m5816StepCount1 + 15), 6.0f);

    const int track3 = 2 * PI::euclidTrackStride;
    EXPECT_EQ (get (PI::euclidTrack1Steps + track3), 11.0f);
    EXPECT_EQ (get (PI::euclidTrack1Pulse + track3), 2.0f);
    EXPECT_EQ (get (PI::euclidTrack1Rotate + track3), 6.0f);
}

TEST_F (PatternActions, EuclidDrawsEvenWhenInitialising)
{
    juce::Random reference (99);
    // Mirrors the draws of one Euclid action, an int below 16 and then a float. Another number or
    // kind of draws would shift the value compared below.
    reference.nextInt (16);
    reference.nextFloat();
    const int next = reference.nextInt (1000);

    p->patternRandom.setSeed (99);
    p->euclidPatternAction (0, 1);
    EXPECT_EQ (p->patternRandom.nextInt (1000), next);

    // A track outside 0..3 writes and draws nothing.
    const auto before = all();
    p->patternRandom.setSeed (5);
    p->euclidPatternAction (4, 0);
    EXPECT_EQ (all(), before);
    EXPECT_EQ (p->patternRandom.nextInt (1000), juce::Random (5).nextInt (1000));
}

TEST_F (PatternActions, RandomisedValuesStayInTheirRules)
{
    for (int round = 0; round < 40; ++round)
    {
        p->patternRandom.setSeed (round);
        p->acidPatternAction (0, 0);
        p->step16PatternAction (4, 0);
        p->darkPatternAction (2, 0, round % 2 == 0);
        p->hexaPatternAction (0);
        // Over 40 rounds each of the four tracks is drawn ten times.
        p->euclidPatternAction (round % 4, 0);

        for (int s = 0; s < 16; ++s)
        {
            EXPECT_LE (get (PI::acidPitch1 + s), 11.0f);
            EXPECT_LE (get (PI::step16StepAct1 + s), 6.0f);
            EXPECT_LE (get (PI::darkButtonB1 + s), 1.0f);
        }

        for (int k = 0; k < 7; ++k)
            EXPECT_LE (get (PI::hexaPitch1 + k), 11.0f);

        const int t = (round % 4) * PI::euclidTrackStride;
        EXPECT_LE (get (PI::euclidTrack1Rotate + t), get (PI::euclidTrack1Steps + t));
    }
}

TEST_F (PatternActions, DarkHalvesAndRotation)
{
    p->darkPatternAction (0, 0, true);

    for (int s = 8; s < 16; ++s)
        EXPECT_EQ (get (PI::darkPitch1 + s), 0.0f);

    // A single draw may be 0, so just one non-zero pitch among the first eight is required.
    bool anyChanged = false;

    for (int s = 0; s < 8; ++s)
        anyChanged = anyChanged || get (PI::darkPitch1 + s) != 0.0f;

    EXPECT_TRUE (anyChanged);

    // Slots lie four to a step, so this is the last slot of step index 2, and rotation must carry
    // it to 4 * 3 + 3.
    set (PI::darkPitchSlots1 + 4 * 2 + 3, -0.5f);
    set (PI::darkLock1 + 5, 1.0f);
    set (PI::darkButtonA1 + 15, 2.0f);
    const auto before = all();

    p->darkRotateSteps (1);
    EXPECT_EQ (get (PI::darkLock1 + 6), 1.0f);
    // Step 16 wraps round to the first step.
    EXPECT_EQ (get (PI::darkButtonA1 + 0), 2.0f);
    EXPECT_EQ (get (PI::darkPitchSlots1 + 4 * 3 + 3), -0.5f);

    // Direction 0 undoes direction 1, so the whole table must match again.
    p->darkRotateSteps (0);
    EXPECT_EQ (all(), before);
}

TEST_F (PatternActions, RunPatternActionDispatchesBySequencer)
{
    p->runPatternAction (4, 99, 1, false);
    // Sequencer 5 leads to the Euclid action with the request as its track, hence the offset of
    // one stride.
    p->runPatternAction (5, 1, 1, false);
    EXPECT_EQ (get (PI::euclidTrack1Steps + PI::euclidTrackStride), 7.0f);

    const auto before = all();
    p->runPatternAction (6, 0, 0, false);
    p->runPatternAction (-1, 0, 0, false);
    EXPECT_EQ (all(), before);
}
