/*
 * Runs the probability LFO with fixed seeds and checks which wave, rate and start phase it draws
 * for its cycles. Weights and switches go in through the settings object, prepare() sets up and
 * seeds the engine, and the blocks are sized against a 20 Hz cycle of 2,400 samples, so a test
 * knows where cycles begin. Rate changes are read back through getTargetRate() after a block. The
 * last test drives the static search for a cycle's start directly, without an engine.
 */
#include "ModTestSupport.h"

#include "modulation/ModProbLfoEngine.h"

#include <map>

using namespace modtest;

namespace
{
struct ProbLfoFixture : ::testing::Test
{
    Settings s;
    ZelMod_ProbLfoEngine<float> engine { s.probLfo[0], 0 };

    void set (const juce::String& suffix, float v) { ASSERT_TRUE (s.set ("mod1" + suffix, v)); }

    void probabilities (std::array<float, 8> p)
    {
        // The parameter IDs count from 1 and the engine's wave numbers from 0, so the weight in
        // "wp3" belongs to wave 2.
        for (int i = 0; i < 8; ++i)
            set ("_plfo_wp" + juce::String (i + 1), p[(size_t) i]);
    }

    void prepare (juce::int64 seed = 11)
    {
        engine.prepare (specFor (2400));
        // A fixed seed makes the draws repeat from run to run, so the statistical limits below
        // cannot fail by chance now and then.
        engine.setSeed (seed);
    }

    // The wave of each cycle over `cycles` cycles at 20 Hz (2,400 samples each,
    // run as four blocks).
    std::map<int, int> waveCounts (int cycles)
    {
        set ("_plfo_rate", 1.0f);
        prepare();
        std::map<int, int> counts;
        for (int c = 0; c < cycles; ++c)
        {
            for (int quarter = 0; quarter < 4; ++quarter)
                runBlock (engine, 0.0, 600);
            // Read after the fourth block, when the whole cycle has been run. A wave that was
            // never played gets no entry in the map, which the size checks rely on.
            ++counts[engine.getCurrentWave()];
        }
        return counts;
    }
};
} // namespace

TEST_F (ProbLfoFixture, ProbabilityOneOnOneWavePlaysItEveryCycle)
{
    probabilities ({ 0, 0, 1, 0, 0, 0, 0, 0 });
    const auto counts = waveCounts (50);
    ASSERT_EQ (counts.size(), 1u);
    EXPECT_EQ (counts.begin()->first, 2);
}

TEST_F (ProbLfoFixture, WeightsBelowOnePercentAreNeverChosen)
{
    probabilities ({ 0.004f, 0, 0, 0.5f, 0, 0, 0, 0.5f });
    // The weight 0.004 counts as zero and leaves two equal weights, so about 150 of the 300 cycles
    // go to each. The limit of 100 leaves ample room for chance.
    const auto counts = waveCounts (300);
    EXPECT_EQ (counts.count (0), 0u);
    EXPECT_GT (counts.at (3), 100);
    EXPECT_GT (counts.at (7), 100);
}

TEST_F (ProbLfoFixture, AllZeroChoosesEveryWaveAlike)
{
    probabilities ({ 0, 0, 0, 0, 0, 0, 0, 0 });
    const auto counts = waveCounts (1600);
    ASSERT_EQ (counts.size(), 8u);
    for (const auto& [wave, n] : counts)
        EXPECT_NEAR (n, 200, 60) << wave;
}

TEST_F (ProbLfoFixture, FirstBlockPlaysTheChosenWaveFromItsStart)
{
    probabilities ({ 0, 0, 1, 0, 0, 0, 0, 0 }); // the ramp
    set ("_plfo_rate", 1.0f);
    prepare();
    const auto out = runBlock (engine, 0.0, 512);
    for (int i : { 0, 100, 511 })
        EXPECT_NEAR (out[(size_t) i], i * 20.0f / 48000.0f, 2.0e-4f) << i;
}

TEST_F (ProbLfoFixture, RandomLevelWaveHoldsOneLevelPerCycle)
{
    probabilities ({ 0, 0, 0, 0, 0, 0, 0, 1 });
    set ("_plfo_rate", 1.0f);
    prepare();
    std::vector<float> levels;
    for (int c = 0; c < 20; ++c)
    {
        runBlock (engine, 0.0, 1200); // the cycle start
        // Together the three blocks make 1200 + 1100 + 100 = 2,400 samples, one cycle. The new
        // level is drawn in the first block, so this one lies wholly inside the cycle and must be
        // constant.
        const auto out = runBlock (engine, 0.0, 1100);
        EXPECT_EQ (*std::min_element (out.begin(), out.end()), *std::max_element (out.begin(), out.end()));
        EXPECT_LT (out[0], 1.0f);
        levels.push_back (out[0]);
        runBlock (engine, 0.0, 100);
    }
    // std::unique only drops equal neighbours, so the levels are sorted first.
    std::sort (levels.begin(), levels.end());
    EXPECT_GT (std::unique (levels.begin(), levels.end()) - levels.begin(), 15);
}

TEST_F (ProbLfoFixture, RateRangeDrawsALinearRatePerCycle)
{
    set ("_plfo_raterngonoff", 1);
    // Equal limits leave the draw only one result: 0.01 + 0.5 * (20 - 0.01) = 10.005 Hz. The fixed
    // rate at the same setting gives 0.44721 Hz.
    set ("_plfo_raterngmin", 0.5f);
    set ("_plfo_raterngmax", 0.5f);
    prepare();
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getTargetRate(), 10.005f, 1.0e-3f);

    set ("_plfo_raterngonoff", 0);
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getTargetRate(), 0.44721f, 1.0e-4f) << "the fixed rate is exponential";
}

TEST_F (ProbLfoFixture, PhaseRangeGivesEachCycleAStartWithinIt)
{
    set ("_plfo_phrngonoff", 1);
    set ("_plfo_phrngmin", 0.2f);
    set ("_plfo_phrngmax", 0.4f);
    set ("_plfo_rate", 1.0f);
    prepare();
    // 20 blocks of 1,000 samples cover a little over eight cycles, so the offset is checked over
    // several draws, not just the first.
    for (int c = 0; c < 20; ++c)
    {
        runBlock (engine, 0.0, 1000);
        EXPECT_GE (engine.getPhaseOffset(), 0.2f);
        EXPECT_LE (engine.getPhaseOffset(), 0.4f);
    }
}

TEST_F (ProbLfoFixture, SatSwitchSquaresAndSquSwitchSaturates)
{
    // The saved mapping of the two switches: "_plfo_sat" squares, "_plfo_squ" saturates.
    struct Case { const char* id; float expected; };
    // Only the third weight is set, so the ramp plays, and it stands at 0.5: squared 0.25,
    // saturated tanh (1) = 0.76159.
    for (const auto& c : { Case { "_plfo_sat", 0.25f }, Case { "_plfo_squ", 0.76159f } })
    {
        Settings fresh;
        ZelMod_ProbLfoEngine<float> e (fresh.probLfo[0], 0);
        for (int i = 1; i <= 8; ++i)
            fresh.set ("mod1_plfo_wp" + juce::String (i), i == 3 ? 1.0f : 0.0f);
        fresh.set ("mod1_plfo_rate", 0.0f);
        fresh.set ("mod1_plfo_ph", 0.5f);
        fresh.set (juce::String ("mod1") + c.id, 1.0f);
        e.prepare (specFor (512));
        EXPECT_NEAR (runBlock (e, 0.0, 512)[0], c.expected, 2.0e-4f) << c.id;
    }
}

TEST_F (ProbLfoFixture, SyncedRateFollowsATempoChangeAtTheNextRateUpdate)
{
    set ("_plfo_sync", 1);
    set ("_plfo_rate", 0.5f); // a half-note triplet
    prepare();
    runBlock (engine, 0.0, 512);
    // A half-note triplet lasts 4/3 beats; at 2 beats per second that is 1.5 cycles per second,
    // times the factor 1.0001.
    EXPECT_NEAR (engine.getTargetRate(), 1.5f * 1.0001f, 1.0e-5f);

    engine.setBpm (60.0f);
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getTargetRate(), 1.5f * 1.0001f, 1.0e-5f) << "not before the next rate update";

    // The value is the same as before, but delivering it raises the change flag, and that makes
    // the engine compute the rate anew with the current tempo.
    set ("_plfo_rate", 0.5f);
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getTargetRate(), 0.75f * 1.0001f, 1.0e-5f);
}

TEST_F (ProbLfoFixture, BlocksOfExactlyOneCycleStillStartNewCycles)
{
    // 20 Hz and 2,400-sample blocks: every block ends where it started.
    probabilities ({ 0, 0, 0, 0, 0, 0, 0, 0 });
    set ("_plfo_rate", 1.0f);
    prepare();
    std::map<int, int> counts;
    for (int c = 0; c < 80; ++c)
    {
        // Comparing the phase at both ends of such a block would show no wrap. With new draws each
        // cycle, the chance that a given wave stays out of 80 cycles is (7/8)^80, about 2 in
        // 100,000.
        runBlock (engine, 0.0, 2400);
        ++counts[engine.getCurrentWave()];
    }
    EXPECT_EQ (counts.size(), 8u);
}

// The cycle's start is the first sample whose own phase falls below the one
// before, wherever it lies among the samples read four at a time: over drawn
// lengths, offsets and falls (none, one, two, at every position).
TEST (ProbLfoCycleStart, FirstWrapIsTheFirstFallOfTheOwnPhase)
{
    juce::Random r (5);
    for (int c = 0; c < 3000; ++c)
    {
        const int n = 1 + r.nextInt (40);
        const float offsets[] = { 0.0f, r.nextFloat(), 0.9999f };
        const float offset = offsets[r.nextInt (3)];
        const float step = r.nextFloat() * 0.05f;
        std::vector<float> ph ((size_t) n);
        float own = r.nextFloat();
        for (int i = 0; i < n; ++i)
        {
            if (r.nextInt (12) == 0)
                own = r.nextFloat() * own; // falls back
            // Only the phase with the offset added is handed over, and it can wrap where the own
            // phase does not: with offset 0.8, own phases 0.15 and 0.25 become 0.95 and 0.05.
            const float p = own + offset;
            ph[(size_t) i] = p >= 1.0f ? p - 1.0f : p;
            own = std::fmod (own + step, 1.0f);
        }

        int expected = -1;
        // Recovers the own phase from the stored sample instead of keeping the original, so
        // rounding from adding the offset affects the expected index too. The index stays -1 if
        // nothing falls, as with a single sample.
        auto ownOf = [offset] (float p) { return p - offset < 0.0f ? p - offset + 1.0f : p - offset; };
        for (int i = 1; i < n && expected < 0; ++i)
            if (ownOf (ph[(size_t) i]) < ownOf (ph[(size_t) i - 1]))
                expected = i;

        ASSERT_EQ (ZelMod_ProbLfoEngine<float>::firstWrap (ph.data(), n, offset), expected) << "case " << c;
    }
}
