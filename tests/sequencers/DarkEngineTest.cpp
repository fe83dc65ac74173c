/*
 * Plays the Dark sequencer through the shared engine fixture and compares the steps, notes and
 * sample times with worked tables. Small helpers spell out the expected orders and the button
 * settings, and the shared runners play each case. Steps count from 0: row A is 0 to 7 and row B
 * is 8 to 15, with -1 for a silent step. The random tests cannot list an order, so they check what
 * holds for each pass and that a seed repeats its run.
 */
#include "SeqEngineFixture.h"

#include <set>

using namespace seqtest;

namespace
{
// Both ends are included and equal ends give one step: range (15, 12) is 15, 14, 13, 12.
std::vector<int> range (int from, int to) // inclusive, either way
{
    std::vector<int> r;
    for (int s = from;; s += from <= to ? 1 : -1)
    {
        r.push_back (s);
        if (s == to)
            break;
    }
    return r;
}

std::vector<int> concat (std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> r;
    for (const auto& p : parts)
        r.insert (r.end(), p.begin(), p.end());
    return r;
}

// Silent steps still take their time, so they fill places in an expected order.
std::vector<int> silent (int count) { return std::vector<int> ((size_t) count, -1); }

// Takes steps from 0 and writes IDs from 1: "b" with step 5 sets darkseq_buttonb6.
Settings buttons (const char* which, std::initializer_list<int> steps, int value)
{
    Settings r;
    for (int s : steps)
        r.push_back ({ juce::String ("darkseq_button") + which + juce::String (s + 1), value });
    return r;
}

} // namespace

TEST (DarkEngine, PlaysItsRowsWithSkipsJumpsAndStops)
{
    // The two buttons of a step give their values different meanings: 1 and 2 are Jump and Stop on
    // button b, Off and Skip on button a.
    constexpr int jump = 1, stop = 2, off = 1, skip = 2;

    // A Jump step is itself played. One Jump ends the pass there: at 5 forward, 0 to 5 repeats; at
    // 12 backward, 7 to 0 and 15 to 12 play, then 7 again. Two Jumps enclose the loop from the
    // first pass on, so with 3 and 6 steps 0 to 2 are not heard. After a Stop at 10 eleven steps
    // have played, so a reset period of 16 leaves five silent ones before the restart. Where only
    // Skips are left, the search has to end in silence instead of running on.
    runOrderCases (darkMode, {
        { "both rows forward", {}, concat ({ range (0, 15), range (0, 3) }) },
        { "both rows backward", { { "darkseq_dir1", 1 }, { "darkseq_dir2", 1 } }, concat ({ range (7, 0), range (15, 8), { 7 } }) },
        { "row A forward, row B backward", { { "darkseq_dir2", 1 } }, concat ({ range (0, 7), range (15, 8), { 0 } }) },
        { "an Off step takes its time silently", buttons ("a", { 2 }, off), { 0, 1, -1, 3, 4 } },
        { "Skip steps take no time", buttons ("a", { 2, 3, 9 }, skip), concat ({ { 0, 1 }, range (4, 8), range (10, 15), { 0 } }) },
        { "one Jump, forward", buttons ("b", { 5 }, jump), concat ({ range (0, 5), range (0, 5) }) },
        { "one Jump, backward", combine ({ buttons ("b", { 12 }, jump), { { "darkseq_dir1", 1 }, { "darkseq_dir2", 1 } } }),
          concat ({ range (7, 0), range (15, 12), { 7 } }) },
        { "two Jumps loop between them", buttons ("b", { 3, 6 }, jump), concat ({ range (3, 6), range (3, 6) }) },
        { "two Jumps backward in one row", combine ({ buttons ("b", { 3, 6 }, jump), { { "darkseq_dir1", 1 } } }),
          concat ({ range (6, 3), range (6, 3) }) },
        { "Jumps in row B leave row A out", buttons ("b", { 9, 13 }, jump), concat ({ range (9, 13), range (9, 13) }) },
        { "a Stop plays once, then silence", buttons ("b", { 10 }, stop), concat ({ range (0, 10), silent (9) }) },
        { "the last of several Stops counts", buttons ("b", { 4, 10 }, stop), concat ({ range (0, 10), silent (3) }) },
        { "the reset period releases a Stop", combine ({ buttons ("b", { 10 }, stop), { { "seq_reset", 16 } } }),
          concat ({ range (0, 10), silent (5), range (0, 10) }) },
        { "every step Skip", buttons ("a", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }, skip), silent (6) },
        { "backward to a Jump past nothing but Skips", combine ({ buttons ("b", { 3 }, jump), buttons ("a", { 3, 4, 5, 6, 7 }, skip),
                                                               { { "darkseq_dir1", 1 } } }),
          silent (6) },
        { "backward to a Jump that only Skips follow", combine ({ buttons ("b", { 3 }, jump), buttons ("a", { 0, 1, 2, 3 }, skip),
                                                                { { "darkseq_dir1", 1 } } }),
          concat ({ range (7, 4), silent (4) }) },
    });
}

TEST (DarkEngine, NotesFollowPitchRangeOctaveAndGate)
{
    // Fixture defaults: velocity 0.5 (byte 64), gate 0.5, 49.99 samples per tick.
    runTimingCases (darkMode, {
        { "defaults", {}, 12002, { { 0, 48, 64, 2993 }, { 6000, 48, 64, 8993 }, { 12001, 48, 64, 14994 } } },
        { "half a one-octave knob adds six semitones", { { "darkseq_pitch1", 0.5 } }, 1, { { 0, 54, 64, -1 } } },
        { "a little more rounds up", { { "darkseq_pitch1", 0.51 } }, 1, { { 0, 55, 64, -1 } } },
        { "the full five-octave knob adds sixty", { { "darkseq_pitch1", 1.0 }, { "darkseq_knobrng", 4 } }, 1, { { 0, 108, 64, -1 } } },
        { "and with octave up and shift the note stops at 127",
          { { "darkseq_pitch1", 1.0 }, { "darkseq_knobrng", 4 }, { "darkseq_oct1", 2 }, { "seq_pshift", 24 } }, 1, { { 0, 127, 64, -1 } } },
        { "row B takes its own octave", { { "darkseq_oct2", 0 }, { "darkseq_buttona1", 2 },
                                          { "darkseq_buttona2", 2 }, { "darkseq_buttona3", 2 }, { "darkseq_buttona4", 2 },
                                          { "darkseq_buttona5", 2 }, { "darkseq_buttona6", 2 }, { "darkseq_buttona7", 2 },
                                          { "darkseq_buttona8", 2 } },
          1, { { 0, 36, 64, -1 } } },
        { "gate 1 holds 0.99 of the step", { { "seq_gate", 1.0 } }, 1, { { 0, 48, 64, 5932 } } },
        { "velocity 0 plays nothing", { { "seq_velo", 0.0 } }, 12002, {} },
        { "the same at any block size", {}, 24003,
          { { 0, 48, 64, 2993 }, { 6000, 48, 64, 8993 }, { 12001, 48, 64, 14994 }, { 18001, 48, 64, 20994 }, { 24002, 48, 64, 26995 } },
          { 1, 64, 1000, 8192 } },
    });
}

// Random order: each pass plays every step of row A once and then every step of
// row B once, in an order new at each pass; a seeded run repeats exactly.
TEST (DarkEngine, RandomOrderVisitsEveryStepOncePerPassAndRepeatsWithItsSeed)
{
    // Each call builds a new engine, so two runs have nothing in common but the seed. The steps
    // are numbered so that a note tells which step played it.
    auto play = [] (juce::int64 seed)
    {
        SeqEngineFixture f (darkMode, 8192, seed);
        f.numberSteps (darkMode);
        f.setAll ({ { "darkseq_dir1", 2 }, { "darkseq_dir2", 2 } });
        return f.playedSteps (16 * 8, 4096);
    };

    const auto steps = play (99);
    std::set<std::vector<int>> passOrders;
    for (size_t pass = 0; pass < 8; ++pass)
    {
        // A pass is 16 plays, the first eight from row A and the rest from row B. Eight plays that
        // give a set of eight steps contain no repeat.
        const std::vector<int> a (steps.begin() + (long) pass * 16, steps.begin() + (long) pass * 16 + 8);
        const std::vector<int> b (steps.begin() + (long) pass * 16 + 8, steps.begin() + (long) pass * 16 + 16);
        EXPECT_EQ (std::set<int> (a.begin(), a.end()), std::set<int> ({ 0, 1, 2, 3, 4, 5, 6, 7 })) << "pass " << pass;
        EXPECT_EQ (std::set<int> (b.begin(), b.end()), std::set<int> ({ 8, 9, 10, 11, 12, 13, 14, 15 })) << "pass " << pass;
        passOrders.insert (a);
    }
    // Two passes may draw the same order by chance, so more than four different orders among the
    // eight are enough.
    EXPECT_GT (passOrders.size(), 4u) << "the order should change from pass to pass";

    EXPECT_EQ (play (99), steps);
    EXPECT_NE (play (100), steps);
}

// Random with one Jump: positions before it draw steps below it; the Jump's own
// position plays the Jump and starts the pass again.
TEST (DarkEngine, RandomOrderStaysBelowASingleJump)
{
    SeqEngineFixture f (darkMode, 8192, 7);
    f.numberSteps (darkMode);
    // darkseq_buttonb6 is step 5, so a pass is six plays long and row B is not reached.
    f.setAll ({ { "darkseq_dir1", 2 }, { "darkseq_buttonb6", 1 } });

    const auto steps = f.playedSteps (6 * 20, 4096);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // The last play of each six is the Jump. The five before it come from steps 0 to 4, and a
        // step may come up twice among them.
        if (i % 6 == 5)
            EXPECT_EQ (steps[i], 5) << "step " << i;
        else
            EXPECT_TRUE (steps[i] >= 0 && steps[i] < 5) << "step " << i << " played " << steps[i];
    }
}

// A row from a saved state may count several Jumps while naming none; the
// engine must stay within its sixteen steps and keep playing.
TEST (DarkEngine, InconsistentJumpBookkeepingFromAStateStaysInRange)
{
    // Forward, backward and random order are each tried on the same inconsistent row.
    for (const int direction : { 0, 1, 2 })
    {
        SCOPED_TRACE (direction);
        SeqEngineFixture f (darkMode);
        juce::ValueTree tree ("Dark_Snapshot");
        juce::ValueTree snap ("snap1");
        // The counts contradict the buttons: five Jumps are claimed with no first or last one,
        // while a single Jump sits on step 2. The Skip on step 15 also makes the engine look past
        // the end of row B.
        snap.setProperty ("numbjumps", 5, nullptr);
        snap.setProperty ("firstjump", -1, nullptr);
        snap.setProperty ("lastjumps", -1, nullptr);
        snap.setProperty ("darkseq_buttonb3", 1, nullptr);
        snap.setProperty ("darkseq_buttona16", 2, nullptr);
        tree.appendChild (snap, nullptr);
        // Loaded before the steps are numbered and the directions set, so that the state cannot
        // overwrite either.
        f.dark.readFromValueTree (tree);
        f.numberSteps (darkMode);
        f.setAll ({ { "darkseq_dir1", direction }, { "darkseq_dir2", direction } });

        // 64 steps are four times the sixteen of the pattern, enough to go through the wrap
        // several times.
        const auto events = f.run (f.steadyHost(), 0, stepStart (64), 512);
        for (const auto& e : noteOns (events))
            EXPECT_TRUE (e.data1 >= 48 && e.data1 < 64) << e.data1;
    }
}
