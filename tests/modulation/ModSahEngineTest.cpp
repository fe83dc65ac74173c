#include "ModTestSupport.h"

#include "modulation/ModSahEngine.h"

using namespace modtest;

namespace
{
struct SahFixture : ::testing::Test
{
    Settings s;
    ZelMod_SahEngine<float> engine { s.sah[0], 0 };

    void set (const char* suffix, float v) { ASSERT_TRUE (s.set (juce::String ("mod1") + suffix, v)); }

    void prepare (int block = 512)
    {
        engine.prepare (specFor (block));
        engine.setSeed (5);
    }

    // The sample indices at which the output changes.
    static std::vector<int> changes (const std::vector<float>& out)
    {
        std::vector<int> at;
        for (size_t i = 1; i < out.size(); ++i)
            if (out[i] != out[i - 1])
                at.push_back ((int) i);
        return at;
    }
};
} // namespace

TEST_F (SahFixture, RatesFreeAndSynced)
{
    prepare();
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getDestinationRate(), 1.7292f, 1.0e-3f);
    EXPECT_NEAR (engine.getSourceRate(), 0.44721f, 1.0e-4f);

    set ("_sah_dstsync", 1);
    set ("_sah_srcsync", 1);
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getDestinationRate(), 1.5f * 1.0001f, 1.0e-5f) << "after a destination update";
    EXPECT_NEAR (engine.getSourceRate(), 1.5f * 1.0001f, 1.0e-5f);

    engine.setBpm (60.0f);
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getDestinationRate(), 1.5f * 1.0001f, 1.0e-5f) << "the tempo is taken at the next update";
    set ("_sah_dstrate", 0.5f);
    runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getDestinationRate(), 0.75f * 1.0001f, 1.0e-5f);
}

TEST_F (SahFixture, RandomSourceTakesOneValuePerSamplingWrap)
{
    set ("_sah_dstrate", 0.7f); // 0.01 * 29,900^0.7 = 13.4 Hz
    prepare();
    const float hz = 0.01f * std::pow (29900.0f, 0.7f);
    const auto out = runSpan (engine, 0.0, 48000, 512);
    // The first block takes a value (from the index of the samples elapsed since
    // phase 0, its last); then one per cycle of the sampling clock. The index
    // counts from the block start, so a change lands within a block of its wrap.
    EXPECT_EQ (out[510], 0.0f);
    EXPECT_GT (out[511], 0.0f);
    const auto at = changes (out);
    EXPECT_NEAR ((double) at.size(), std::floor (hz) + 1.0, 1.0);
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR (at[i] - at[i - 1], 48000.0f / hz, 2.0f * 512.0f);
    for (float v : out)
        ASSERT_TRUE (v >= 0.0f && v < 1.0f);
}

TEST_F (SahFixture, SlowClockStillSamplesTheFirstBlock)
{
    set ("_sah_dstrate", 0.0f); // every 100 s
    prepare();
    const auto out = runSpan (engine, 0.0, 48000, 512);
    EXPECT_GT (out[511], 0.0f);
    EXPECT_EQ (changes (out), std::vector<int> { 511 });
}

TEST_F (SahFixture, AtMostOneNewValuePerBlock)
{
    set ("_sah_dstrate", 1.0f); // 299 Hz: about 25.5 wraps in a long block
    prepare (4096);
    float previous = -1.0f;
    for (int b = 0; b < 10; ++b)
    {
        EXPECT_LE (changes (runBlock (engine, 0.0, 4096)).size(), 1u) << b;
        // Even a block that ends above where it started has wrapped: it samples.
        EXPECT_NE (engine.getHeldValue(), previous) << b;
        previous = engine.getHeldValue();
    }
}

TEST_F (SahFixture, WaveSourceIsSampledWhereTheClockWrapped)
{
    set ("_sah_srcwave", 2); // ramp up
    set ("_sah_srcrate", 0.0f); // 0.01 Hz: nearly constant
    set ("_sah_srcph", 0.5f);
    set ("_sah_dstrate", 0.5f);
    prepare();
    const auto out = runSpan (engine, 0.0, 48000, 512);
    EXPECT_NEAR (out[511], 0.5f, 1.0e-3f);
    // The last sampling wrap before 1 s caught the source a little above 0.5.
    EXPECT_GT (out[47999], 0.5f);
    EXPECT_LT (out[47999], 0.51f);

    Settings fresh;
    ZelMod_SahEngine<float> other (fresh.sah[0], 0);
    fresh.set ("mod1_sah_srcwave", 2);
    fresh.set ("mod1_sah_srcrate", 0.0f);
    fresh.set ("mod1_sah_srcph", 1.0f); // used as 0.9999
    other.prepare (specFor (512));
    // Sampled at index 511: 0.9999 plus 511 samples at 0.01 Hz has just wrapped
    // (an offset of 1 taken as 0 would read 1.06e-4 there).
    EXPECT_NEAR (runBlock (other, 0.0, 512)[511], 0.9999f + 511.0f * 0.01f / 48000.0f - 1.0f, 2.0e-6f);
}

TEST_F (SahFixture, SmoothingAndDisplayValues)
{
    set ("_sah_smth", 1.0f);
    prepare();
    const auto out = runBlock (engine, 0.0, 512);
    EXPECT_NEAR (engine.getSmoothingCoefficient(), 1.0f / (0.6f * 48000.0f), 1.0e-9f);
    EXPECT_EQ (out[510], 0.0f);
    EXPECT_NEAR (out[511], engine.getHeldValue() * engine.getSmoothingCoefficient(), 1.0e-7f) << "one step of the smoother";
    EXPECT_EQ (s.sah[0].displayValueA.load(), out[0]);
    EXPECT_EQ (s.sah[0].displayValueB.load(), out[256]);

    const auto next = runBlock (engine, 0.0, 512);
    EXPECT_EQ (s.sah[0].displayValueA.load(), next[0]);
    EXPECT_EQ (s.sah[0].displayValueB.load(), next[256]);
}
