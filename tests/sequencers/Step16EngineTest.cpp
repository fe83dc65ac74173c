/*
 * Checks how step actions and probabilities turn into notes when the main engine plays the Step16
 * mode. Order cases give each step its own pitch and read back which step sounded on each clock
 * step. Timing cases leave the pitches alone, except for the two range limits, and compare exact
 * sample positions, velocities and Note Offs. The last test compares two runs with the same seed.
 */
#include "SeqEngineFixture.h"

using namespace seqtest;

namespace
{
// Values for the step16_stepactN ids; 0 is Normal. With step16_stepactdivmulN at 1, a Divide value
// repeats whole steps instead.
constexpr int divideBy2 = 1, divideBy3 = 2, divideBy4 = 3, mute = 4, skip = 5, reverse = 6, resetOrder = 7;
}

TEST (Step16Engine, StepActionsShapeTheOrder)
{
    // The length of the expected list sets how many clock steps are played, and -1 marks a silent
    // one. Ids count from 1 but the lists from 0, so step16_stepact6 acts on step 5. Only the
    // first Note On of a clock step is listed, so a divided step appears once.
    runOrderCases (step16Mode, {
        { "all Normal", {}, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0 } },
        { "Reverse turns back to the first step", { { "step16_stepact6", reverse } }, { 0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1 } },
        { "Reverse on the second step", { { "step16_stepact2", reverse } }, { 0, 1, 0, 1, 0 } },
        { "Reverse on the first step", { { "step16_stepact1", reverse } }, { 0, 0, 0 } },
        { "Reset never plays", { { "step16_stepact4", resetOrder } }, { 0, 1, 2, 0, 1, 2, 0 } },
        { "Reset on the first step stops everything", { { "step16_stepact1", resetOrder } }, { -1, -1, -1, -1 } },
        { "Skip takes no time, also backward", { { "step16_stepact4", skip }, { "step16_stepact6", reverse } },
          { 0, 1, 2, 4, 5, 4, 2, 1, 0, 1, 2, 4 } },
        { "Skip plays backward with reverse-skip on", { { "step16_stepact4", skip }, { "step16_stepact6", reverse }, { "step16_revskip", 1 } },
          { 0, 1, 2, 4, 5, 4, 3, 2, 1, 0, 1, 2 } },
        { "every step Skip or Reset", [] {
              // Even ids get Skip and odd ids Reset, which leaves no step to play; the engine must
              // stay silent rather than search on.
              std::vector<std::pair<juce::String, double>> s;
              for (int n = 1; n <= 16; ++n)
                  s.push_back ({ "step16_stepact" + juce::String (n), n % 2 == 0 ? skip : resetOrder });
              return s;
          }(),
          { -1, -1, -1 } },
        { "Repeat by 3 holds the step", { { "step16_stepact3", divideBy3 }, { "step16_stepactdivmul3", 1 } }, { 0, 1, 2, 2, 2, 3 } },
        { "Divide plays within its own step", { { "step16_stepact1", divideBy2 } }, { 0, 1, 2 } },
        { "sub-steps do not count toward the reset period", { { "step16_stepact1", divideBy4 }, { "seq_reset", 2 } }, { 0, 1, 0, 1, 0 } },
        { "Mute shows the step and plays nothing", { { "step16_stepact2", mute } }, { 0, -1, 2 } },
        { "probability 0", { { "step16_prob2", 0 } }, { 0, -1, 2 } },
        { "the reset period starts at the first step", { { "seq_reset", 4 } }, { 0, 1, 2, 3, 0, 1, 2, 3, 0 } },
    });
}

// Divided steps use slots of trunc (49.99 x 120 / n) samples, each sub-step
// slot + 1 after the one before.
TEST (Step16Engine, DividedAndRepeatedStepsFollowTheClockArithmetic)
{
    // The sub-steps are closer together than 4096 samples, so the largest size puts several of
    // them inside one block.
    const std::vector<int> blockSizes { 64, 512, 4096 };
    // Divide by 4 gives trunc (5998.8 / 4) = 1499, so sub-steps start 1500 apart. Without a gate
    // setting, Note Offs come 7 samples before half the slot: 743 against 750, 2993 against 3000.
    // The highest note is 48 + 12 + 24 + 24 = 108, the lowest 48 - 24 - 24 = 0.
    runTimingCases (step16Mode, {
        { "Divide by 4", { { "step16_stepact1", divideBy4 } }, 6000,
          { { 0, 48, 64, 743 }, { 1500, 48, 64, 2243 }, { 3000, 48, 64, 3743 }, { 4500, 48, 64, 5243 } }, blockSizes },
        { "Divide by 3", { { "step16_stepact1", divideBy3 } }, 6000,
          { { 0, 48, 64, 993 }, { 2000, 48, 64, 2993 }, { 4000, 48, 64, 4993 } }, blockSizes },
        { "a failed first draw drops every sub-step", { { "step16_stepact1", divideBy2 }, { "step16_prob1", 0 } }, 6000, {}, blockSizes },
        { "Repeat by 2 plays whole steps", { { "step16_stepact1", divideBy2 }, { "step16_stepactdivmul1", 1 } }, 12002,
          { { 0, 48, 64, 2993 }, { 6000, 48, 64, 8993 }, { 12001, 48, 64, 14994 } } },
        { "gate 1 holds 0.99 of the step", { { "seq_gate", 1.0 } }, 1, { { 0, 48, 64, 5932 } } },
        { "the steps' own velocity", { { "seqctrl_velo_globalstep", 1 }, { "step16_velo1", 1.0 } }, 6001,
          { { 0, 48, 127, -1 }, { 6000, 48, 80, -1 } } },
        { "the highest note", { { "step16_pitch1", 12 }, { "step16_oct1", 2 }, { "seq_pshift", 24 } }, 1, { { 0, 108, 64, -1 } } },
        { "the lowest note", { { "step16_pitch1", 0 }, { "step16_oct1", -2 }, { "seq_pshift", -24 } }, 1, { { 0, 0, 64, -1 } } },
    });
}

// A Divide group's probability: one draw decides the group, its last sub-step
// draws again; a seeded engine decides the same way every run.
TEST (Step16Engine, SeededProbabilitiesRepeat)
{
    auto play = [] (juce::int64 seed)
    {
        SeqEngineFixture f (step16Mode, 8192, seed);
        f.numberSteps (step16Mode);
        for (int n = 1; n <= 16; ++n)
            f.set ("step16_prob" + juce::String (n), 0.5);
        f.set ("step16_stepact3", divideBy2);
        return noteOns (f.run (f.steadyHost(), 0, stepStart (64), 512));
    };

    const auto first = play (5);
    const auto again = play (5);
    ASSERT_EQ (first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE (first[i].sample == again[i].sample && first[i].data1 == again[i].data1) << i;
    // If every draw passed, 64 clock steps would give 60 single notes and 4 pairs, 68 in all. At
    // one half about half remain, so the wide bounds show that draws drop some notes but not all.
    EXPECT_GT (first.size(), 16u);
    EXPECT_LT (first.size(), 56u);
}
