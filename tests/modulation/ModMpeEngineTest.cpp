/*
 * Checks how the MPE envelope engine derives its rate, takes over a curve written by another
 * thread and reads that curve at its phase. Curves go in through writeCurve() on the settings
 * object, and the engine picks up a pending one while running a block, unless the curve is marked
 * busy. Tests that need an exact reading point call setPhase() before each block, because a block
 * moves the phase on.
 */
#include "ModTestSupport.h"

#include "modulation/ModMpeEngine.h"

using namespace modtest;

namespace
{
struct MpeFixture : ::testing::Test
{
    Settings s;
    ZelMod_MpeEngine<float> engine { s.mpe[0], 0 };

    void set (const char* suffix, float v) { ASSERT_TRUE (s.set (juce::String ("mod1") + suffix, v)); }
    void prepare() { engine.prepare (specFor (512)); }

    // All points but the two in the middle are zero. Phase 0.5 falls between these two, as 0.5 *
    // 1023 = 511.5.
    static ModMpeData::Curve spike (float at511, float at512)
    {
        ModMpeData::Curve c {};
        c[511] = at511;
        c[512] = at512;
        return c;
    }
};
} // namespace

TEST_F (MpeFixture, SyncedParameterSelectsNoteValueTwentySixMinusIt)
{
    set ("_mpenv_sync", 1);
    prepare();
    for (int param = 0; param <= 27; ++param)
    {
        set ("_mpenv_srate", (float) param);
        runBlock (engine, 0.0, 64);
        // The parameter counts in the opposite direction to the note index. Parameter 12 gives
        // index 14, a quarter note; 26 and 27 both end at index 0.
        const int index = juce::jmax (0, 26 - param);
        const float expected = ZelMod2_EngineBase<float>::rateFromSyncValue ((float) index / 26.9999f + 1.0e-6f, 120.0f);
        EXPECT_FLOAT_EQ (engine.getRate(), expected) << param;
    }

    set ("_mpenv_srate", 12);
    runBlock (engine, 0.0, 64);
    EXPECT_FLOAT_EQ (engine.getRate(), 2.0f) << "a quarter note lasts 0.5 s at 120 bpm";
}

TEST_F (MpeFixture, FreeRatesAndHostTempoRules)
{
    struct Case { float setting; float hz; };
    prepare();
    for (const auto& c : { Case { 0.0f, 0.01f }, Case { 0.5f, 0.31623f }, Case { 1.0f, 10.0f } })
    {
        set ("_mpenv_frate", c.setting);
        runBlock (engine, 0.0, 64);
        EXPECT_NEAR (engine.getRate(), c.hz, c.hz * 1.0e-4f);
    }

    set ("_mpenv_sync", 1);
    set ("_mpenv_srate", 18); // note value 8: one bar
    struct TempoCase { float bpm; float hz; };
    // One bar is four beats, so the rate is bpm / 240. Zero and NaN count as 120 bpm, and 5 is
    // raised to 10. NaN comes after 90 bpm and still gives 0.5 Hz, so the fallback is a fixed
    // tempo, not the last good one.
    for (const auto& t : { TempoCase { 0.0f, 0.5f }, TempoCase { 5.0f, 10.0f / 240.0f }, TempoCase { 90.0f, 0.375f },
                           TempoCase { std::nanf (""), 0.5f } })
    {
        engine.setBpm (t.bpm);
        runBlock (engine, 0.0, 64);
        EXPECT_NEAR (engine.getRate(), t.hz, 1.0e-6f) << t.bpm;
    }
}

TEST_F (MpeFixture, SilentUntilACurveArrivesThenInterpolates)
{
    set ("_mpenv_frate", 0);
    prepare();
    engine.setPhase (0.5f);
    EXPECT_EQ (runBlock (engine, 0.0, 64)[0], 0.0f);

    s.mpe[0].writeCurve (spike (0.2f, 0.6f));
    // Sets the phase again, since 64 samples even at 0.01 Hz cover 0.014 curve points, which would
    // shift the result by about 0.005, far beyond the tolerance.
    engine.setPhase (0.5f);
    EXPECT_NEAR (runBlock (engine, 0.0, 64)[0], 0.4f, 1.0e-5f) << "halfway between points 511 and 512";
}

TEST_F (MpeFixture, BusyCurveKeepsTheOldOneWithoutWaiting)
{
    set ("_mpenv_frate", 0);
    prepare();
    s.mpe[0].writeCurve (spike (0.2f, 0.2f));
    engine.setPhase (0.5f);
    EXPECT_NEAR (runBlock (engine, 0.0, 64)[0], 0.2f, 1.0e-6f);

    // A writer is mid-way through a new curve: the block plays the old one.
    s.mpe[0].writeCurve (spike (0.9f, 0.9f));
    s.mpe[0].curveBusy.store (true);
    engine.setPhase (0.5f);
    EXPECT_NEAR (runBlock (engine, 0.0, 64)[0], 0.2f, 1.0e-6f);

    // Once the busy mark is gone, the next block takes the pending curve and clears its changed
    // flag.
    s.mpe[0].curveBusy.store (false);
    engine.setPhase (0.5f);
    EXPECT_NEAR (runBlock (engine, 0.0, 64)[0], 0.9f, 1.0e-6f);
    EXPECT_FALSE (s.mpe[0].curveChanged.load());
}

TEST_F (MpeFixture, CurveHandedOverWhileTheAudioSideRuns)
{
    // A message thread writes curves while blocks run; every block reads one
    // whole curve (all points equal), never a mix.
    set ("_mpenv_frate", 1.0f);
    prepare();
    std::atomic<bool> stop { false };
    std::thread writer ([this, &stop]
    {
        for (int k = 0; ! stop.load(); k = (k + 1) % 10)
        {
            ModMpeData::Curve c;
            c.fill ((float) k / 10.0f);
            s.mpe[0].writeCurve (c);
        }
    });

    for (int b = 0; b < 2000; ++b)
    {
        const auto out = runBlock (engine, 0.0, 256);
        // A non-fatal check on purpose of order: leaving the test before join() would destroy a
        // running std::thread, which ends the program.
        EXPECT_EQ (*std::min_element (out.begin(), out.end()), *std::max_element (out.begin(), out.end())) << b;
    }
    stop = true;
    writer.join();
}

TEST_F (MpeFixture, SyncedLoopFollowsTheHostPosition)
{
    ModMpeData::Curve ramp;
    for (int i = 0; i < 1024; ++i)
        ramp[(size_t) i] = (float) i / 1023.0f;
    s.mpe[0].writeCurve (ramp);
    set ("_mpenv_sync", 1);
    set ("_mpenv_srate", 12); // a quarter-note loop
    prepare();
    // Beat 3.25 is a quarter of the way through the fourth loop, and the ramp's value equals the
    // phase. After the tempo change, beat 7.75 must still read 0.75.
    EXPECT_NEAR (runBlock (engine, 3.25, 64)[0], 0.25f, 1.0e-4f);
    EXPECT_NEAR (s.mpe[0].scanPosition.latest.load(), 0.25 + 64.0 * 2.0 / 48000.0, 1.0e-4) << "the first block publishes";
    engine.setBpm (90.0f);
    EXPECT_NEAR (runBlock (engine, 7.75, 64)[0], 0.75f, 1.0e-4f);
}
