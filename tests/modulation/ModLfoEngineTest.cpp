/*
 * Renders short blocks through an LFO engine and compares output samples, the reported rate and
 * the published phase with values worked out by hand. A test delivers parameter values to a
 * Settings object, prepares an engine built on that object's first LFO data, runs blocks at a
 * given beat position and reads the result. Order matters: prepare() picks up the rate at once,
 * but a rate or tempo changed afterwards reaches the engine's rate only once the next block has
 * run.
 */
#include "ModTestSupport.h"

#include "modulation/ModLfoEngine.h"

using namespace modtest;

namespace
{
struct LfoFixture : ::testing::Test
{
    // Declared before the engine, which is built from one of its members, so it is constructed
    // first and destroyed last.
    Settings s;
    ZelMod_LfoEngine<float> lfo { s.lfo[0], 0 };

    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
    // calling test. It catches a misspelt suffix, since no settings object takes such an ID.
    void set (const char* suffix, float v) { ASSERT_TRUE (s.set (juce::String ("mod1") + suffix, v)); }
    void prepare (int block = 512) { lfo.prepare (specFor (block)); }
};

struct LfoCase
{
    const char* what;
    std::vector<std::pair<const char*, float>> settings;
    double ppq;
    float expected;
};
} // namespace

TEST_F (LfoFixture, FirstSampleOfABlockPerSettings)
{
    // Rate 0 (0.01 Hz, free) holds the phase at the phase setting unless synced.
    const LfoCase cases[] = {
        { "ramp synced to 1 bar at ppq 2", { { "_lfo_wave", 2 }, { "_lfo_sync", 1 }, { "_lfo_rate", 0.3f } }, 2.0, 0.50005f },
        { "ramp synced to 1 bar at ppq 1", { { "_lfo_wave", 2 }, { "_lfo_sync", 1 }, { "_lfo_rate", 0.3f } }, 1.0, 0.250025f },
        { "bell at phase 0", { { "_lfo_rate", 0 } }, 0.0, 0.0f },
        { "bell at phase 0.25", { { "_lfo_rate", 0 }, { "_lfo_ph", 0.25f } }, 0.0, 0.4200f },
        { "bell at phase 0.5", { { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f } }, 0.0, 1.0f },
        { "square exactly at 0.5", { { "_lfo_wave", 5 }, { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f } }, 0.0, 1.0f },
        { "square just before 0.5", { { "_lfo_wave", 5 }, { "_lfo_rate", 0 }, { "_lfo_ph", 0.4999f } }, 0.0, 0.0f },
        { "invert and square", { { "_lfo_wave", 2 }, { "_lfo_rate", 0 }, { "_lfo_ph", 0.25f }, { "_lfo_inv", 1 }, { "_lfo_squ", 1 } }, 0.0, 0.5625f },
        { "saturate 1", { { "_lfo_wave", 2 }, { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f }, { "_lfo_inv", 1 }, { "_lfo_sat", 1 } }, 0.0, 0.76159f },
        { "saturate 0", { { "_lfo_wave", 2 }, { "_lfo_rate", 0 }, { "_lfo_sat", 1 } }, 0.0, 0.0f },
        { "width 0 is the middle", { { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f }, { "_lfo_wid", 0 } }, 0.0, 0.5f },
        { "width 0.5 narrows", { { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f }, { "_lfo_wid", 0.5f } }, 0.0, 0.75f },
        { "offset -1 clips to 0", { { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f }, { "_lfo_offst", 0 } }, 0.0, 0.0f },
        { "offset +0.5", { { "_lfo_wave", 2 }, { "_lfo_rate", 0 }, { "_lfo_ph", 0.25f }, { "_lfo_offst", 0.75f } }, 0.0, 0.75f },
        { "phase 1 is 0.9999", { { "_lfo_wave", 2 }, { "_lfo_rate", 0 }, { "_lfo_ph", 1 } }, 0.0, 0.9999f },
        { "three steps", { { "_lfo_wave", 6 }, { "_lfo_rate", 0 }, { "_lfo_ph", 0.5f } }, 0.0, 0.5f },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own settings and engine, so a switch set by one case cannot leak into
        // the next.
        Settings fresh;
        ZelMod_LfoEngine<float> engine (fresh.lfo[0], 0);
        for (const auto& [suffix, v] : c.settings)
            ASSERT_TRUE (fresh.set (juce::String ("mod1") + suffix, v));
        engine.prepare (specFor (512));
        const auto out = runBlock (engine, c.ppq, 512);
        EXPECT_NEAR (out[0], c.expected, 5.0e-4f) << c.what; // table reads
    }
}

TEST_F (LfoFixture, FreeRatesAndARateChangeHeardOneBlockLate)
{
    struct RateCase { float setting; float hz; };
    for (const auto& c : { RateCase { 0.0f, 0.01f }, RateCase { 0.5f, 0.44721f }, RateCase { 1.0f, 20.0f } })
    {
        // No block runs here: prepare() alone must bring the rate up to date. The expected values
        // fit 0.01 * 2000^setting, so the middle setting gives 0.44721 Hz.
        set ("_lfo_rate", c.setting);
        prepare();
        EXPECT_NEAR (lfo.getRate(), c.hz, c.hz * 1.0e-4f);
    }

    set ("_lfo_wave", 2);
    set ("_lfo_rate", 1.0f);
    prepare();
    runBlock (lfo, 0.0, 512);
    set ("_lfo_rate", 0.0f);
    const auto sameBlock = runBlock (lfo, 0.0, 512);
    EXPECT_NEAR (sameBlock[1] - sameBlock[0], 20.0f / 48000.0f, 1.0e-6f) << "still the old rate";
    // A ramp rises by rate / sample rate per sample, so the slope reveals the rate in use. At 0.01
    // Hz that is 2.1e-7, and the tolerance of 1.0e-7 still tells it from a ramp that stands still.
    const auto next = runBlock (lfo, 0.0, 512);
    EXPECT_NEAR (next[1] - next[0], 0.01f / 48000.0f, 1.0e-7f);
}

TEST_F (LfoFixture, SyncedPhaseFollowsTheBeatAcrossTempoChanges)
{
    set ("_lfo_wave", 2);
    set ("_lfo_sync", 1);
    // Multiplied by 26.9999 this gives about 14.00003, just above index 14, so float rounding
    // cannot drop it to 13.
    set ("_lfo_rate", 14.0f / 26.9999f + 1.0e-6f); // a quarter note
    prepare();

    struct Step { float bpm; double ppq; };
    for (const auto& st : { Step { 120.0f, 3.5 }, Step { 90.0f, 5.25 }, Step { 174.0f, 7.125 }, Step { 60.0f, 2.75 } })
    {
        lfo.setBpm (st.bpm);
        runBlock (lfo, st.ppq - 0.1, 64); // the new tempo reaches the rate after this block
        EXPECT_NEAR (lfo.getRate(), st.bpm / 60.0f * 1.0001f, 1.0e-4f);

        // The phase comes from the host position, not from adding up earlier blocks: 3.5 beats are
        // 3.50035 cycles, so the first sample is 0.50035. None of the four positions lets the ramp
        // wrap within 512 samples, which keeps the rise checked below a straight line.
        const auto out = runBlock (lfo, st.ppq, 512);
        const double cycles = st.ppq * 1.0001;
        EXPECT_NEAR (out[0], (float) (cycles - std::floor (cycles)), 1.0e-4f) << st.bpm;
        EXPECT_NEAR (out[511] - out[0], 511.0f * st.bpm / 60.0f * 1.0001f / 48000.0f, 1.0e-4f) << st.bpm;
    }
}

TEST_F (LfoFixture, JitterStaysInRangeAndRepeatsWithTheSameSeed)
{
    auto render = [] (juce::int64 seed)
    {
        Settings local;
        ZelMod_LfoEngine<float> engine (local.lfo[0], 0);
        local.set ("mod1_lfo_wave", 2);
        local.set ("mod1_lfo_rate", 0);
        local.set ("mod1_lfo_ph", 0.5f);
        local.set ("mod1_lfo_jit", 1.0f);
        engine.prepare (specFor (256));
        engine.setSeed (seed);
        return runSpan (engine, 0.0, 48000, 256);
    };

    const auto a = render (7), b = render (7);
    // Compared sample by sample without tolerance: equal seeds must give identical output.
    EXPECT_EQ (a, b);
    const auto [lo, hi] = std::minmax_element (a.begin(), a.end());
    EXPECT_GE (*lo, 0.0f);
    EXPECT_LE (*hi, 1.0f);
    // Without jitter the ramp at 0.01 Hz would creep only from 0.5 to 0.51 in these 48,000
    // samples, so a spread above 0.05 must come from the jitter.
    EXPECT_GT (*hi - *lo, 0.05f) << "jitter moves a constant";
}

TEST_F (LfoFixture, SmoothingGlidesTowardsASquareEdge)
{
    set ("_lfo_wave", 5);
    set ("_lfo_rate", 1.0f); // 20 Hz: the edge at 0.5 falls at sample 1200
    set ("_lfo_smth", 0.2f);
    prepare (2400);
    const auto out = runBlock (lfo, 0.0, 2400);
    const float coef = OnePoleSmoother::coefficientFor (0.2f, 3.0f, 48000.0);
    const auto edge = (int) (std::find_if (out.begin(), out.end(), [] (float v) { return v > 0.0f; }) - out.begin());
    EXPECT_NEAR (edge, 1200, 1);
    // The smoother rests at 0 until the edge, so its first step towards 1 equals the coefficient
    // itself.
    EXPECT_NEAR (out[(size_t) edge], coef, 1.0e-6f) << "one step of the smoother";
    EXPECT_GT (out[2399], out[1300]);
    EXPECT_LT (out[2399], 1.0f);
}

TEST_F (LfoFixture, PublishesItsPhaseWithoutTouchingTheValue)
{
    set ("_lfo_rate", 1.0f);
    prepare();
    runBlock (lfo, 0.0, 480);
    // 480 samples at 20 Hz are 480 * 20 / 48000 = 0.2 cycles, the phase at the end of the block.
    EXPECT_NEAR (s.lfo[0].publishedPhase.latest.load(), 0.2, 1.0e-5);
    EXPECT_TRUE (s.lfo[0].publishedPhase.value.getValue().isVoid()) << "the audio side only stores the atomic";
}
