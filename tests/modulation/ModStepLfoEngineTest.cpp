#include "ModTestSupport.h"

#include "modulation/ModStepLfoEngine.h"

using namespace modtest;

namespace
{
struct StepLfoFixture : ::testing::Test
{
    Settings s;
    ZelMod_StepLfoEngine<float> engine { s.stepLfo[0], 0 };

    void set (const juce::String& suffix, float v) { ASSERT_TRUE (s.set ("mod1" + suffix, v)); }
    void step (int k, const char* suffix, float v) { set (suffix + juce::String (k + 1), v); }

    // Every step plays the constant shape at level (k + 1) / 16.
    void levelsByStep()
    {
        for (int k = 0; k < 16; ++k)
            step (k, "_slfo_vl", (float) (k + 1) / 16.0f);
    }

    void prepare (int block = 512)
    {
        engine.prepare (specFor (block));
        engine.reset();
    }

    static int stepAt (const std::vector<float>& out, int i) { return juce::roundToInt (out[(size_t) i] * 16.0f) - 1; }
};
} // namespace

TEST_F (StepLfoFixture, DefaultsGiveAConstantZero)
{
    prepare();
    const auto out = runSpan (engine, 0.0, 48000, 512);
    EXPECT_EQ (*std::max_element (out.begin(), out.end()), 0.0f);
}

TEST_F (StepLfoFixture, StepsChangeThirtySamplesBeforeTheirBoundary)
{
    levelsByStep();
    prepare();
    // Speed 9: four steps a bar, 24,000 samples a step at 120 bpm. A step starts
    // once the phase times 15.99999999 reaches it: at most one sample late.
    const auto out = runSpan (engine, 0.0, 24000 * 3 + 100, 512);
    struct Case { int sample; int step; };
    for (const auto& c : { Case { 0, 0 }, Case { 23969, 0 }, Case { 23971, 1 }, Case { 47969, 1 }, Case { 47971, 2 }, Case { 72000, 3 } })
        EXPECT_EQ (stepAt (out, c.sample), c.step) << c.sample;
}

TEST_F (StepLfoFixture, WindowLoopsAcrossTheSixteenStepCycle)
{
    levelsByStep();
    set ("_slfo_spd", 0); // 16 steps a second: 3,000 samples each
    set ("_slfo_start", 14);
    set ("_slfo_size", 2); // three steps: 14, 15, 0, ...
    prepare();
    const auto out = runSpan (engine, 0.0, 3000 * 40, 500);
    for (int g = 0; g < 40; ++g)
        EXPECT_EQ (stepAt (out, g * 3000 + 1500), (14 + g % 3) % 16) << "global step " << g;
}

TEST_F (StepLfoFixture, SizeFourPlaysFourteenFifteenZeroOne)
{
    levelsByStep();
    set ("_slfo_spd", 0);
    set ("_slfo_start", 14);
    set ("_slfo_size", 3);
    prepare();
    const auto out = runSpan (engine, 0.0, 3000 * 20, 500);
    const int expected[4] = { 14, 15, 0, 1 };
    for (int g = 0; g < 20; ++g)
        EXPECT_EQ (stepAt (out, g * 3000 + 1500), expected[g % 4]) << g;
}

TEST_F (StepLfoFixture, TempoChangeStretchesTheSteps)
{
    levelsByStep();
    set ("_slfo_spd", 0);
    prepare();
    engine.setBpm (60.0f); // 8 steps a second: 6,000 samples each
    const auto out = runSpan (engine, 0.0, 6000 * 4, 512, 60.0);
    EXPECT_EQ (stepAt (out, 5969), 0);
    EXPECT_EQ (stepAt (out, 5971), 1);
    EXPECT_EQ (stepAt (out, 17000), 2);
}

TEST_F (StepLfoFixture, SwingLengthensTheFirstStepOfEachPair)
{
    levelsByStep();
    set ("_slfo_spd", 0);
    set ("_slfo_swg", 1.0f); // knee 1.8: step 1 starts near 1.8 steps
    prepare();
    const auto out = runSpan (engine, 0.0, 3000 * 4, 500);
    // The 512-point warp table rounds the knee off by a few dozen samples.
    EXPECT_EQ (stepAt (out, 5250), 0);
    EXPECT_EQ (stepAt (out, 5400), 1);
    EXPECT_EQ (stepAt (out, 5990), 1);
    EXPECT_EQ (stepAt (out, 6100), 2) << "the pair still ends on the grid";
}

TEST_F (StepLfoFixture, ShapeRestartsEveryStepAtTheStepRate)
{
    for (int k = 0; k < 16; ++k)
    {
        step (k, "_slfo_w", 4); // ramp up
        step (k, "_slfo_vl", 1.0f);
    }
    set ("_slfo_spd", 0);

    auto rampsInStep = [this] (int sampleStart)
    {
        const auto out = runSpan (engine, 0.0, 3000 * 3, 500);
        int drops = 0;
        for (int i = sampleStart + 1; i < sampleStart + 2900; ++i)
            drops += out[(size_t) i] < out[(size_t) i - 1] ? 1 : 0;
        return drops;
    };

    prepare();
    EXPECT_EQ (rampsInStep (3000), 0) << "mode 1, rate 0: once per step";

    set ("_slfo_stepratemode", 1);
    for (int k = 0; k < 16; ++k)
        step (k, "_slfo_m2_r", 1.0f); // twenty times a step
    prepare();
    EXPECT_NEAR (rampsInStep (3000), 19, 1);

    set ("_slfo_stepratemode", 0);
    for (int k = 0; k < 16; ++k)
        step (k, "_slfo_m1_r", 5); // 1/16 triplet: 12 a second against 16 steps
    prepare();
    EXPECT_EQ (rampsInStep (3000), 0);
    EXPECT_NEAR (s.stepLfo[0].modeOneRateHz[0].load(), 12.0f, 1.0e-4f);
}

TEST_F (StepLfoFixture, LoopWrapRederivesTheStepFromThePosition)
{
    levelsByStep();
    set ("_slfo_spd", 0); // a step is 1/8 beat
    prepare();
    runSpan (engine, 0.0, 3000 * 5, 500);

    // Near the loop end the step is held; at the wrap it jumps to the step of
    // the new position, rounded to the nearest.
    const auto held = runBlock (engine, 5.0 * 0.125 - 0.01, 500, -1, true);
    EXPECT_EQ (stepAt (held, 499), 4);

    // Ends at 1.1 steps with the look-ahead: close enough to the step start
    // that the change lands at the wrap.
    const auto wrapped = runBlock (engine, 0.0867, 500, 0, true);
    EXPECT_EQ (engine.getCurrentStep(), 1);
    EXPECT_EQ (stepAt (wrapped, 0), 1);
    EXPECT_EQ (s.stepLfo[0].publishedStep.latest.load(), 1.0);
}

TEST_F (StepLfoFixture, SpeedAndNoteValueTablesAt120Bpm)
{
    // Steps per second for each speed, and the shape rate in Hz of each mode-1
    // note value, at 120 bpm (a bar lasts 2 s).
    const double stepsPerSecond[25] = { 16, 12, 10.72, 8, 6, 5.36, 4, 3, 2.68, 2, 1.5, 1.34, 1,
                                        0.75, 0.67, 0.5, 0.375, 0.335, 0.25, 0.1875, 0.1675, 0.125,
                                        0.0625, 0.03125, 0.015625 };
    const double noteValueHz[25] = { 32, 24, 21.44, 16, 12, 10.72, 8, 6, 5.36, 4, 3, 2.68, 2,
                                     1.5, 1.34, 1, 0.75, 0.67, 0.5, 0.375, 0.335, 0.25,
                                     0.1875, 0.1675, 0.125 };
    prepare();
    for (int speed = 0; speed < 25; ++speed)
    {
        set ("_slfo_spd", (float) speed);
        runBlock (engine, 0.0, 64);
        EXPECT_NEAR (engine.getDefaultStepRate(), stepsPerSecond[speed], 1.0e-9) << "speed " << speed;
    }

    prepare();
    for (int choice = 1; choice <= 25; ++choice)
    {
        step (0, "_slfo_m1_r", (float) choice);
        runBlock (engine, 0.0, 64);
        EXPECT_NEAR (s.stepLfo[0].modeOneRateHz[0].load(), noteValueHz[choice - 1], 1.0e-5) << "note value " << choice;
    }
}
