/*
 * Checks the chain and trigger parameter holders by calling them directly, with no engine running.
 * Ids and double values go in through handleParameterChange, which converts them and stores them
 * in atomics; the tests read those back, then the results derived from them: chain position,
 * snapshot for a key, trigger key and effective mode. Keys from the note map do not pass through
 * that call, so the tests write them straight into their atomics.
 */
#include <gtest/gtest.h>

#include "engine/MidiTrigData.h"
#include "engine/SnapshotChainerData.h"

#include <limits>

namespace
{
// Every < or > comparison with NaN is false, so a range limit alone does not catch it; a holder
// has to drop it and keep its last value.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

struct ChainerFixture : ::testing::Test
{
    // GoogleTest builds a new fixture for each test, so each starts from the default values with
    // its ids filled in, whatever ran before.
    ChainerFixture() { chainer.initParameterIds(); }
    SnapshotChainerData chainer;
};

struct TriggerFixture : ::testing::Test
{
    TriggerFixture() { trig.initParameterIds(); }
    MidiTrigData trig;
};
} // namespace

// The order matters to whoever goes by index: step n sits at index n + 2, so step 1 is at 3 and
// step 16 at 18.
TEST_F (ChainerFixture, ListsTwentyIdsInOrderAndStartsFromTheDefaults)
{
    ASSERT_EQ (chainer.parameterIds.size(), 20);
    EXPECT_EQ (chainer.parameterIds[0], "snapshot_chainer_onoff");
    EXPECT_EQ (chainer.parameterIds[2], "snapshot_chainer_stepinc");
    EXPECT_EQ (chainer.parameterIds[3], "snapshot_chainer_step1");
    EXPECT_EQ (chainer.parameterIds[18], "snapshot_chainer_step16");
    EXPECT_EQ (chainer.parameterIds[19], "snapshot_snapmidi");

    EXPECT_FALSE (chainer.enabled.load());
    // The stored size is one less than the number of chain positions, so 3 means a chain of four.
    EXPECT_EQ (chainer.size.load(), 3);
    EXPECT_EQ (chainer.stepIncrement.load(), 2);
    EXPECT_EQ (chainer.snapshotKeyBase.load(), 129);
}

TEST_F (ChainerFixture, StoresEachParameterWithItsConversionAndRange)
{
    struct Case { const char* id; double value; int expected; std::atomic<int>* field; };
    // The rows run in order on one chainer, so a row may depend on the one before: the NaN row
    // expects 0 because -3.0 was just limited to 0. Fractions are cut, not rounded: 7.9 gives 7.
    const Case cases[] = {
        { "snapshot_chainer_size", 7.9, 7, &chainer.size },
        { "snapshot_chainer_size", 40.0, 15, &chainer.size },
        { "snapshot_chainer_size", -3.0, 0, &chainer.size },
        { "snapshot_chainer_size", notANumber, 0, &chainer.size }, // dropped: keeps the last value
        { "snapshot_chainer_stepinc", 4.0, 4, &chainer.stepIncrement },
        { "snapshot_chainer_stepinc", 9.0, 4, &chainer.stepIncrement },
        { "snapshot_chainer_step1", 5.7, 5, &chainer.steps[0] },
        { "snapshot_chainer_step16", 15.0, 11, &chainer.steps[15] }, // a chain step above 11 plays snapshot 11
        { "snapshot_chainer_step9", -1.0, 0, &chainer.steps[8] },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        // True means the id belongs to the chainer, not that the value was stored: the NaN row
        // returns true as well.
        EXPECT_TRUE (chainer.handleParameterChange (c.id, c.value));
        EXPECT_EQ (c.field->load(), c.expected);
    }

    // A switch is on only above 0.5; exactly 0.5 turns it off.
    EXPECT_TRUE (chainer.handleParameterChange ("snapshot_chainer_onoff", 0.51));
    EXPECT_TRUE (chainer.enabled.load());
    chainer.handleParameterChange ("snapshot_chainer_onoff", 0.5);
    EXPECT_FALSE (chainer.enabled.load());
    chainer.handleParameterChange ("snapshot_snapmidi", 1.0);
    EXPECT_TRUE (chainer.snapshotByMidi.load());
    chainer.handleParameterChange ("snapshot_snapmidi", notANumber);
    EXPECT_TRUE (chainer.snapshotByMidi.load());
}

TEST_F (ChainerFixture, RejectsIdsThatAreNotItsOwn)
{
    EXPECT_FALSE (chainer.handleParameterChange ("snapshot_chainer_step17", 3.0));
    EXPECT_FALSE (chainer.handleParameterChange ("miditrig_onoff", 1.0));
    EXPECT_FALSE (chainer.handleParameterChange ("snapshot_snap", 3.0));
    EXPECT_EQ (chainer.size.load(), 3);
}

// The position is the step counter divided by the stride, wrapped at size + 1. With size 1 and a
// stride of 4, counter 5 gives position 1 and counter 8 wraps to 0.
TEST_F (ChainerFixture, ChainPositionAdvancesEveryStrideOfPlayedSteps)
{
    chainer.handleParameterChange ("snapshot_chainer_size", 1.0);
    chainer.handleParameterChange ("snapshot_chainer_stepinc", 0.0); // every 4 steps
    chainer.handleParameterChange ("snapshot_chainer_step1", 2.0);
    chainer.handleParameterChange ("snapshot_chainer_step2", 9.0);

    const int expected[] = { 0, 0, 0, 0, 1, 1, 1, 1, 0, 0 };
    for (int counter = 0; counter < 10; ++counter)
        EXPECT_EQ (chainer.chainPosition (counter), expected[counter]) << counter;
    // Position 1 reads the second step, which was set to 9 above.
    EXPECT_EQ (chainer.snapshotAt (chainer.chainPosition (5)), 9);

    chainer.handleParameterChange ("snapshot_chainer_size", 0.0);
    for (int counter : { 0, 4, 63, 1000 })
        EXPECT_EQ (chainer.chainPosition (counter), 0);

    // With sixteen positions of 64 steps, the chain wraps at counter 1024.
    chainer.handleParameterChange ("snapshot_chainer_stepinc", 4.0); // every 64 steps
    chainer.handleParameterChange ("snapshot_chainer_size", 15.0);
    EXPECT_EQ (chainer.chainPosition (63), 0);
    EXPECT_EQ (chainer.chainPosition (64), 1);
    EXPECT_EQ (chainer.chainPosition (64 * 16), 0);
}

TEST_F (ChainerFixture, SnapshotKeysMatchOnlyOnceTheNoteMapAndSwitchAreSet)
{
    chainer.handleParameterChange ("snapshot_snapmidi", 1.0);
    // The key base still holds its default of 129, above the highest MIDI note, so no key matches
    // even with the switch on.
    for (int note = 0; note < 128; ++note)
        EXPECT_EQ (chainer.snapshotForKey (note), -1) << note;

    // Twelve keys from the base select snapshots 0 to 11, so base 36 covers notes 36 to 47.
    chainer.snapshotKeyBase.exchange (36);
    EXPECT_EQ (chainer.snapshotForKey (35), -1);
    EXPECT_EQ (chainer.snapshotForKey (36), 0);
    EXPECT_EQ (chainer.snapshotForKey (47), 11);
    EXPECT_EQ (chainer.snapshotForKey (48), -1);

    chainer.handleParameterChange ("snapshot_snapmidi", 0.0);
    EXPECT_EQ (chainer.snapshotForKey (40), -1);
}

TEST_F (TriggerFixture, StoresItsFourParametersWithTheirConversions)
{
    ASSERT_EQ (trig.parameterIds.size(), 4);
    EXPECT_EQ (trig.localNote.load(), 63);
    EXPECT_EQ (trig.globalNote.load(), 129);

    EXPECT_TRUE (trig.handleParameterChange ("miditrig_mode", 2.9));
    EXPECT_EQ (trig.mode.load(), 2);
    trig.handleParameterChange ("miditrig_mode", 7.0);
    EXPECT_EQ (trig.mode.load(), 2);
    trig.handleParameterChange ("miditrig_mode", notANumber);
    EXPECT_EQ (trig.mode.load(), 2);

    trig.handleParameterChange ("miditrig_localnote", 72.6);
    EXPECT_EQ (trig.localNote.load(), 72);
    // The local note is limited to the MIDI range, so unlike the global note's default of 129 it
    // is always a playable key.
    trig.handleParameterChange ("miditrig_localnote", 300.0);
    EXPECT_EQ (trig.localNote.load(), 127);

    trig.handleParameterChange ("miditrig_glblcl", 0.7);
    EXPECT_TRUE (trig.useLocalNote.load());
    trig.handleParameterChange ("miditrig_onoff", 1.0);
    EXPECT_TRUE (trig.enabled.load());

    EXPECT_FALSE (trig.handleParameterChange ("miditrig_lock", 1.0));
    EXPECT_FALSE (trig.handleParameterChange ("snapshot_snapmidi", 1.0));
}

// The global key needs both the switch and a note map value inside the MIDI range, otherwise it
// reads -1. The local key ignores the switch, so callers must also look at effectiveMode, which is
// -1 while the trigger is off.
TEST_F (TriggerFixture, TriggerKeyFollowsTheSwitchAndTheNoteMap)
{
    EXPECT_EQ (trig.triggerKey(), -1);
    trig.handleParameterChange ("miditrig_onoff", 1.0);
    EXPECT_EQ (trig.triggerKey(), -1); // the note map has not arrived yet

    trig.globalNote.exchange (48);
    EXPECT_EQ (trig.triggerKey(), 48);
    EXPECT_EQ (trig.effectiveMode(), 0);

    trig.handleParameterChange ("miditrig_glblcl", 1.0);
    EXPECT_EQ (trig.triggerKey(), 63);

    trig.handleParameterChange ("miditrig_onoff", 0.0);
    EXPECT_EQ (trig.triggerKey(), 63); // the local key still reports; the engine ignores it
    EXPECT_EQ (trig.effectiveMode(), -1);

    trig.handleParameterChange ("miditrig_glblcl", 0.0);
    EXPECT_EQ (trig.triggerKey(), -1);
}
