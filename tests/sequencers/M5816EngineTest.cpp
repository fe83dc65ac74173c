/*
 * Plays the step engine in one mode and compares what sounds with tables of expected steps and
 * note events. Order cases look only at which step each clock step plays, with -1 for silence,
 * while timing cases compare exact sample positions, notes, velocities and note ends. The last two
 * tests drive the fixture directly to follow the play position across direction changes and to
 * examine random and shuffled picks. Each of those first gives the steps their own pitches with
 * numberSteps, since a step is recognised by the note it plays.
 */
#include "SeqEngineFixture.h"

#include <set>

using namespace seqtest;

TEST (M5816Engine, PlaysItsWindowInEveryDirectionWithSkipsAndHeldSteps)
{
    // The start counts from 0 and the size is one less than the number of steps, so start 14 with
    // size 3 covers 14, 15, 0 and 1. Step ids count from 1: m5816_skip6 skips step 5. In the order
    // cases an action of 5 stretches a step over three clock steps, and the sub-step switches then
    // turn single plays of the held step on and off. The reset period counts clock steps, not
    // sub-steps.
    runOrderCases (m5816Mode, {
        { "a window wraps", { { "seq_strt", 14 }, { "seq_size", 3 } }, { 14, 15, 0, 1, 14 } },
        { "skipped steps take no clock step", { { "seq_strt", 4 }, { "seq_size", 3 }, { "m5816_skip6", 1 }, { "m5816_skip7", 1 } },
          { 4, 7, 4, 7 } },
        { "a window of skipped steps plays nothing",
          { { "seq_strt", 4 }, { "seq_size", 3 }, { "m5816_skip5", 1 }, { "m5816_skip6", 1 }, { "m5816_skip7", 1 }, { "m5816_skip8", 1 } },
          { -1, -1, -1, -1 } },
        { "backward", { { "seq_dir", 1 }, { "seq_strt", 4 }, { "seq_size", 3 } }, { 7, 6, 5, 4, 7 } },
        { "ping-pong", { { "seq_dir", 2 }, { "seq_strt", 4 }, { "seq_size", 3 } }, { 4, 5, 6, 7, 6, 5, 4, 5 } },
        { "ping-pong with repeated ends", { { "seq_dir", 3 }, { "seq_strt", 4 }, { "seq_size", 3 } }, { 4, 5, 6, 7, 7, 6, 5, 4, 4, 5 } },
        { "ping-pong over one step", { { "seq_dir", 2 }, { "seq_strt", 3 }, { "seq_size", 0 } }, { 3, 3, 3 } },
        { "ping-pong over two steps", { { "seq_dir", 2 }, { "seq_strt", 3 }, { "seq_size", 1 } }, { 3, 4, 3, 4 } },
        { "a step held over three clock steps", { { "m5816_scount1", 5 } }, { 0, 0, 0, 1, 2 } },
        { "a switched-off held step holds silently", { { "m5816_scount1", 5 }, { "m5816_on1", 0 } }, { -1, -1, -1, 1, 2 } },
        { "a held play switched off", { { "m5816_scount1", 5 }, { "m5816_step1_subonoff2", 0 } }, { 0, -1, 0, 1 } },
        { "sub-steps inside a step are not steps", { { "m5816_scount1", 0 }, { "m5816_scount2", 1 } }, { 0, 1, 2, 3 } },
        { "sub-steps do not count toward the reset period", { { "m5816_scount1", 0 }, { "seq_reset", 2 } }, { 0, 1, 0, 1, 0 } },
        { "probability 0", { { "m5816_prob3", 0 } }, { 0, 1, -1, 3 } },
        { "the reset period restarts the pass", { { "seq_size", 7 }, { "seq_reset", 4 } }, { 0, 1, 2, 3, 0, 1, 2, 3 } },
        { "the first shuffled step only shuffles", { { "seq_dir", 5 }, { "seq_size", 0 } }, { -1, 0, 0 } },
    });
}

// Each sub-step slot is trunc (49.99 x 120 / 4) = 1499 samples and sub-steps
// are slot + 1 apart: at 120 BPM and 48 kHz the clock gives 49.99 samples per
// tick, not 50.
TEST (M5816Engine, SubStepsFollowTheClockArithmetic)
{
    // The same events must come out at each block size, so a note that falls inside a large block
    // needs the same sample position as one near the start of a small block.
    const std::vector<int> blockSizes { 64, 512, 4096 };
    // An event reads as start, note, velocity and end. The length before the events decides which
    // starts are listed: 6000 stops just short of the second step at 6000, and 6001 takes it in.
    // Joined sub-steps make one note that ends where the second would have, at 2243. Eighth-note
    // steps in three parts give trunc (49.99 x 240 / 3) = 3999, so starts are 4000 apart. An own
    // velocity of 0.63 gives 0.63 x 127, about 80. The highest note is 48 + 12 + 2 x 12 + 24 =
    // 108.
    runTimingCases (m5816Mode, {
        { "four sub-steps", { { "m5816_scount1", 0 } }, 6000,
          { { 0, 48, 64, 743 }, { 1500, 48, 64, 2243 }, { 3000, 48, 64, 3743 }, { 4500, 48, 64, 5243 } }, blockSizes },
        { "the first joined to the second", { { "m5816_scount1", 0 }, { "m5816_step1_subconnect1", 1 } }, 6000,
          { { 0, 48, 64, 2243 }, { 3000, 48, 64, 3743 }, { 4500, 48, 64, 5243 } }, blockSizes },
        { "a switched-off sub-step", { { "m5816_scount1", 1 }, { "m5816_step1_subonoff2", 0 } }, 6000,
          { { 0, 48, 64, 993 }, { 4000, 48, 64, 4993 } }, blockSizes },
        { "three sub-steps of eighth-note steps", { { "seq_clock", 6 }, { "m5816_scount1", 1 } }, 12001,
          { { 0, 48, 64, 1993 }, { 4000, 48, 64, 5993 }, { 8000, 48, 64, 9993 } }, { 64, 4096, 8192 } },
        { "a failed draw drops the whole group", { { "m5816_scount1", 0 }, { "m5816_prob1", 0 } }, 6000, {}, blockSizes },
        { "a step held over two clock steps sounds whole each time", { { "m5816_scount1", 4 } }, 18001,
          { { 0, 48, 64, 2993 }, { 6000, 48, 64, 8993 }, { 12001, 48, 64, 14994 } } },
        { "gate 1 holds 0.99 of the step", { { "seq_gate", 1.0 } }, 1, { { 0, 48, 64, 5932 } } },
        { "velocity 0 plays nothing", { { "seq_velo", 0.0 } }, 12002, {} },
        { "the steps' own velocity", { { "seqctrl_velo_globalstep", 1 }, { "m5816_velo1", 1.0 } }, 6001,
          { { 0, 48, 127, -1 }, { 6000, 48, 80, -1 } } },
        { "the highest note", { { "m5816_pitch1", 12 }, { "m5816_oct1", 2 }, { "seq_pshift", 24 } }, 1, { { 0, 108, 64, -1 } } },
    });
}

namespace
{
std::vector<int> stepsOf (const std::vector<Event>& ons)
{
    std::vector<int> steps;
    // Step 0 plays note 48 once the steps are numbered, so the distance from 48 is the step
    // number.
    for (const auto& e : ons)
        steps.push_back (e.data1 - 48);
    return steps;
}
} // namespace

// Random and shuffled picks use up the forward pass too, so a forward pass
// taken up again goes on as if it had kept stepping.
TEST (M5816Engine, ForwardPassResumesAfterRandomSteps)
{
    SeqEngineFixture f (m5816Mode);
    f.numberSteps (m5816Mode);
    EXPECT_EQ (stepsOf (f.playSteps (0, 4, 512)), (std::vector<int> { 0, 1, 2, 3 }));

    // Three random picks fall on clock steps 4 to 6. Going forward again must then give 7 and 8,
    // where a forward position frozen during the random steps would have given 4 and 5.
    f.set ("seq_dir", 4);
    EXPECT_EQ (f.playSteps (4, 3, 512).size(), 3u);

    f.set ("seq_dir", 0);
    EXPECT_EQ (stepsOf (f.playSteps (7, 2, 512)), (std::vector<int> { 7, 8 }));
}

TEST (M5816Engine, RandomDirectionsStayInTheWindowAndShufflesCoverIt)
{
    auto play = [] (int direction, juce::int64 seed)
    {
        SeqEngineFixture f (m5816Mode, 8192, seed);
        f.numberSteps (m5816Mode);
        // Start 12 and size 7 make a window of eight steps that wraps: 12 to 15, then 0 to 3.
        f.setAll ({ { "seq_dir", direction }, { "seq_strt", 12 }, { "seq_size", 7 } });
        // One clock step more than ten cycles of eight, because the first step in shuffle
        // direction plays nothing and only draws the order.
        return f.playedSteps (1 + 8 * 10, 4096);
    };

    for (const int s : play (4, 3))
        EXPECT_TRUE (s >= 12 || s <= 3) << s;

    const auto shuffled = play (5, 3);
    EXPECT_EQ (shuffled[0], -1) << "the first shuffled step only shuffles";
    std::set<std::vector<int>> cycles;
    for (size_t cycle = 0; cycle < 10; ++cycle)
    {
        std::vector<int> steps (shuffled.begin() + 1 + (long) cycle * 8, shuffled.begin() + 9 + (long) cycle * 8);
        // The order as played goes into the set before sorting. Sorted first, every cycle would
        // look alike and the count below could not tell whether the order changes between cycles.
        cycles.insert (steps);
        std::sort (steps.begin(), steps.end());
        EXPECT_EQ (steps, (std::vector<int> { 0, 1, 2, 3, 12, 13, 14, 15 })) << "cycle " << cycle;
    }
    EXPECT_GT (cycles.size(), 5u);
    // A second fixture with the same seed must repeat the same picks, which the fixed expectations
    // in this test rely on.
    EXPECT_EQ (play (5, 3), shuffled);
}
