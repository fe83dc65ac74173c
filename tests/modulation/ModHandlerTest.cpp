/*
 * Checks what a modulation handler writes into its twelve-channel block: channels 0 to 3 carry the
 * four units, 4 to 7 the knobs (macros 1 to 4) and 8 to 11 the buttons (macros 5 to 8). Settings
 * are changed by id in a Settings object, and the handler built on its links follows them from
 * block to block. A block is made either whole, by fillModulationBlock, or on demand:
 * beginModulationBlock, then reads through ZelSeqEngBase::modulationAmount with the handler passed
 * in, then finishModulationBlock. The full fill is the yardstick for the on-demand path, so the
 * paired tests give two handlers equal settings, seeds, positions and lengths and compare the
 * results exactly.
 */
#include "ModTestSupport.h"

#include "sequencers/SeqEngineBase.h"

using namespace modtest;

namespace
{
// A handler over settings of its own, for the tests that run two side by side.
struct HandlerSide
{
    // The block only views memory that `storage` owns, so `storage` has to be declared before it,
    // and the side must outlive each sub-block taken from it.
    explicit HandlerSide (int length) : block (storage, 12, (size_t) length) {}

    // A new handler prepared for `prepared` samples, its draws fixed by `seed`
    // (and each unit's modulators' by unitSeed + 100 * unit + kind, when given).
    void build (int prepared, int seed, int unitSeed = -1)
    {
        // The block's fresh memory has no defined contents. Clearing it gives both sides of a
        // comparison the same starting samples.
        block.clear();
        handler = std::make_unique<ZelQuin2_ModHandler<float>> (s.links());
        handler->prepare (specFor (prepared));
        handler->reset();
        // Seeded after prepare and reset, so the draws start from the seed once the set-up is
        // done.
        handler->setSeed (seed);
        // Each modulator gets its own seed, equal on both sides: with unitSeed 0, kind 1 of unit 2
        // gets 201. With the default of -1 these seeds are left alone.
        if (unitSeed >= 0)
            for (int u = 0; u < 4; ++u)
                for (int t = 0; t < ZelQuin2_ModUnitEngine<float>::numTypes; ++t)
                    handler->getUnit (u)->getEngine (t).setSeed (unitSeed + 100 * u + t);
    }

    // Declared ahead of the handler, which works on links into it: members are destroyed in
    // reverse order, so the handler goes first.
    Settings s;
    juce::HeapBlock<char> storage;
    juce::dsp::AudioBlock<float> block;
    std::unique_ptr<ZelQuin2_ModHandler<float>> handler;
};

// The main engine's twelve-channel block and a handler over the fixture's settings.
struct HandlerFixture : ::testing::Test
{
    Settings s;
    juce::HeapBlock<char> storage;
    juce::dsp::AudioBlock<float> block;
    std::unique_ptr<ZelQuin2_ModHandler<float>> handler;

    // May be called again within a test. The storage is then allocated anew and the handler
    // replaced, so running state is lost, while the settings in `s` stay as they were set.
    void build (int maxBlock = 512, double rate = sampleRate)
    {
        block = juce::dsp::AudioBlock<float> (storage, 12, (size_t) maxBlock);
        block.clear();
        handler = std::make_unique<ZelQuin2_ModHandler<float>> (s.links());
        handler->prepare (specFor (maxBlock, rate));
        handler->reset();
    }

    // Runs one block over the first n samples only; samples from n on keep what an earlier call
    // left there. The -1 and false stand for a block without a wrap in it.
    void fill (int n, double ppq = 0.0)
    {
        auto sub = block.getSubBlock (0, (size_t) n);
        handler->fillModulationBlock (sub, (float) ppq, true, -1, false, n);
    }

    float at (int channel, int i) const { return block.getSample (channel, i); }

    // A failed ASSERT leaves only this helper, not the test that called it: the test is marked as
    // failed but runs on. An id that the settings refuse therefore shows up as a failure here.
    void set (const juce::String& id, float v) { ASSERT_TRUE (s.set (id, v)); }

    // Unit u as an LFO at the middle, constant 0.5 (width 0).
    void middleLfo (int u)
    {
        // Units are counted from 0 in the code and from 1 in the setting ids, so unit 0 is
        // "mod_unit1" and "mod1".
        const auto n = juce::String (u + 1);
        set ("mod_unit" + n + "_onoff", 1);
        set ("mod_unit" + n + "_type", 0);
        set ("mod" + n + "_lfo_wid", 0);
    }
};
} // namespace

// The second fill is the one that counts. A knob may glide for 479 samples at 48 kHz, so within
// the first block sample 0 could still be on its way; by the second, samples 0 and 511 both have
// to hold the final value.
TEST_F (HandlerFixture, ChannelsCarryUnitsKnobsAndButtons)
{
    middleLfo (0);
    middleLfo (2);
    // The unit was just set up to give 0.5, so the 0 expected on channel 2 can come only from the
    // switch.
    set ("mod_unit3_onoff", 0); // unit 3 off
    set ("mod_macro3", 0.25f);
    set ("mod_macro7", 1);
    build();
    fill (512);
    fill (512);

    // Macro 3 lands on channel 4 + 2 = 6 and macro 7 on channel 4 + 6 = 10. Unit 1 alone gives the
    // middle value on channel 0.
    const float expected[12] = { 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f };
    for (int c = 0; c < 12; ++c)
        for (int i : { 0, 511 })
            EXPECT_FLOAT_EQ (at (c, i), expected[c]) << "channel " << c << " sample " << i;
}

TEST_F (HandlerFixture, KnobsRampOverTenMillisecondsButtonsSwitchAtOnce)
{
    struct Case { double rate; int ramp; };
    // Ten milliseconds are 480 samples at 48 kHz and 441 at 44.1 kHz; the ramp takes one step
    // fewer in both cases.
    for (const auto& c : { Case { 48000.0, 479 }, Case { 44100.0, 440 } })
    {
        build (1024, c.rate);
        // A block at rest first, so the glide measured below starts at sample 0 of the next block
        // and from the value 0.
        fill (1024);
        set ("mod_macro1", 1.0f);
        set ("mod_macro5", 1.0f);
        fill (1024);
        EXPECT_FLOAT_EQ (at (8, 0), 1.0f) << "a button is full from the first sample";
        // Sample i of the rise holds (i + 1) / ramp, the first sample having already moved. With
        // 479 steps, sample 0 is 1/479, sample 239 is 240/479 (about 0.501), sample 477 is just
        // short of 1 and sample 478 is 1.
        EXPECT_NEAR (at (4, 0), 1.0f / (float) c.ramp, 1.0e-6f);
        EXPECT_NEAR (at (4, c.ramp / 2), (float) (c.ramp / 2 + 1) / (float) c.ramp, 1.0e-5f);
        EXPECT_LT (at (4, c.ramp - 2), 1.0f);
        EXPECT_FLOAT_EQ (at (4, c.ramp - 1), 1.0f) << c.rate;

        // The way down must land on the target itself. EXPECT_FLOAT_EQ against 0 leaves next to no
        // tolerance, so a rounding remainder from adding up 479 steps would fail.
        set ("mod_macro1", 0.0f);
        set ("mod_macro5", 0.0f);
        fill (1024);
        EXPECT_FLOAT_EQ (at (8, 0), 0.0f);
        EXPECT_FLOAT_EQ (at (4, c.ramp - 1), 0.0f);
    }
}

TEST_F (HandlerFixture, AUnitOffWritesZeroAndResumesWhereItStopped)
{
    // This wave rises with the phase, so the step between two samples shows directly how far the
    // LFO has moved.
    set ("mod1_lfo_wave", 2);
    set ("mod1_lfo_rate", 0.7f);
    build();
    fill (512);
    const float last = at (0, 511);

    set ("mod_unit1_onoff", 0);
    for (int b = 0; b < 5; ++b)
    {
        // Smallest and largest both being 0 means that all 512 samples are 0, not just the ends.
        fill (512);
        EXPECT_EQ (juce::FloatVectorOperations::findMinAndMax (block.getChannelPointer (0), 512), juce::Range<float> (0.0f, 0.0f));
    }

    set ("mod_unit1_onoff", 1);
    fill (512);
    // The rate setting gives 0.01 * 2000^0.7, about 2.045 Hz, or 4.26e-5 of a cycle per sample.
    // The tolerance of 1e-5 is smaller than one such step, so a slip of a single sample fails. Had
    // the LFO run through the five blocks it was off, it would be about 0.109 further on.
    const float step = 0.01f * std::pow (2000.0f, 0.7f) / 48000.0f;
    EXPECT_NEAR (at (0, 0), last + step, 1.0e-5f) << "the LFO did not run while off";

    // Another type, then back: the LFO was not advanced nor reset.
    const float beforeSwitch = at (0, 511);
    // The unit stays on here but runs another kind for one block. The LFO has to keep its phase
    // through that, just as it does when the unit is off.
    set ("mod_unit1_type", 4);
    fill (512);
    set ("mod_unit1_type", 0);
    fill (512);
    EXPECT_NEAR (at (0, 0), beforeSwitch + step, 1.0e-5f);
}

TEST_F (HandlerFixture, LevelsPublishEveryFortyMillisecondsAndStayWithinOne)
{
    middleLfo (1);
    set ("mod2_lfo_wid", 1);
    set ("mod2_lfo_wave", 7);
    set ("mod2_lfo_ph", 0.9f); // the four-step shape at its top: exactly 1
    // The slowest rate, 0.01 Hz, moves the phase by about 0.0005 over the five blocks of this
    // test, so the LFO stays on the top step throughout.
    set ("mod2_lfo_rate", 0);
    set ("mod_unit1_onoff", 0);
    build();
    handler->setSeed (3);
    // Forty milliseconds are 1,920 samples at 48 kHz and 1,764 at 44.1 kHz; the interval is one
    // less than each, as with the knobs' ramp.
    EXPECT_EQ (handler->getPublishInterval(), 1919);

    auto& levels = s.levels.levels;
    // No level can be -1, so finding it still there proves that nothing was published.
    levels[1].store (-1.0f);
    fill (512);
    EXPECT_FLOAT_EQ (levels[1].load(), 1.0f) << "the first block publishes; never above 1";
    EXPECT_NEAR (levels[0].load(), 0.0f, 1.0e-7f) << "0 and the tiny random addition";

    // 1,919 samples later: after the fourth further block of 512.
    levels[1].store (-1.0f);
    // Three blocks make 1,536 samples, short of 1,919; the fourth brings the count to 2,048 and
    // the level is due.
    for (int b = 0; b < 3; ++b)
    {
        fill (512);
        EXPECT_EQ (levels[1].load(), -1.0f) << b;
    }
    fill (512);
    EXPECT_FLOAT_EQ (levels[1].load(), 1.0f);

    build (512, 44100.0);
    EXPECT_EQ (handler->getPublishInterval(), 1763);
}

TEST_F (HandlerFixture, TempoChangesReachEveryUnit)
{
    for (int u = 0; u < 4; ++u)
    {
        const auto n = juce::String (u + 1);
        set ("mod_unit" + n + "_onoff", 1);
        set ("mod" + n + "_lfo_sync", 1);
        set ("mod" + n + "_lfo_wave", 2);
        // Multiplied by 26.9999 this comes to 8. The added millionth keeps float rounding from
        // leaving the product just under 8.
        set ("mod" + n + "_lfo_rate", 8.0f / 26.9999f + 1.0e-6f); // one bar
    }
    build();
    // Set once on the handler, after the build; the loop at the end checks that each of the four
    // units follows it.
    handler->setBpm (60.0f);
    // The position jumps from beat 1 to beat 2 although only 64 samples were played. A synced LFO
    // has to take its phase from the position: beat 2 of 4 gives 0.5, whereas running on from beat
    // 1 would leave it near 0.25.
    fill (64, 1.0);
    fill (64, 2.0);
    for (int u = 0; u < 4; ++u)
        EXPECT_NEAR (at (u, 0), 0.5f * 1.0001f, 1.0e-4f) << "at 60 bpm a bar is 4 beats, as at 120";
}

TEST_F (HandlerFixture, MissingSettingsAndOversizedBlocksStaySafe)
{
    ModHandlerSettings none;
    ZelQuin2_ModHandler<float> empty (none);
    empty.prepare (specFor (256));
    juce::HeapBlock<char> mem;
    juce::dsp::AudioBlock<float> big (mem, 12, 1024);
    // Filled with 0.7 so that the zeros read below must have been written by the handler, over all
    // 1,024 samples although it was prepared for 256.
    big.fill (0.7f);
    empty.fillModulationBlock (big, 0.0f, true, -1, false, 1024);
    EXPECT_EQ (big.getSample (0, 1023), 0.0f);
    EXPECT_EQ (big.getSample (11, 1023), 0.0f);

    // A host block beyond the prepared size holds the last value over the rest.
    middleLfo (0);
    set ("mod_macro8", 1);
    build (256);
    block = juce::dsp::AudioBlock<float> (storage, 12, 256);
    big.fill (-1.0f);
    // Called directly and not through fill(), since the fixture's own block holds only 256
    // samples. The -1 put in beforehand shows whether the rest was written.
    handler->fillModulationBlock (big, 0.0f, true, -1, false, 1024);
    EXPECT_FLOAT_EQ (big.getSample (0, 1023), 0.5f);
    EXPECT_FLOAT_EQ (big.getSample (11, 1023), 1.0f);
}

// The one read every sequencer and effect engine makes of the block.
TEST_F (HandlerFixture, ModulationReadIsClampedAndStaysWithinTheChannels)
{
    middleLfo (0);
    set ("mod_macro5", 1);
    set ("mod_macro1", 1);
    build();
    fill (512);
    // The knob glides through most of the first block; only in this second one do all its samples
    // hold 1, as the cases on source 5 need.
    fill (512); // the knob has reached 1

    const auto& depthCurve = EngineCurveTables().curve (0);
    // Reads straight from the samples, with no handler passed. Sources count from 1 and 0 means
    // none: source 1 is unit 1 on channel 0, 5 is macro 1 on channel 4 and 9 is macro 5 on channel
    // 8.
    auto read = [&] (int src1, float d1, int src2, float d2, int index)
    {
        return ZelSeqEngBase::modulationAmount (block.getSubBlock (0, 512), depthCurve, 512, src1, d1, src2, d2, index);
    };

    struct Case { const char* what; int src1; float d1; int src2; float d2; int index; double expected; };
    // A slot gives its channel's value times its depth after the curve, which keeps the sign: a
    // depth of 0.5 becomes 0.40613, so -0.5 on the LFO's 0.5 gives about -0.203. The two slots are
    // added and the sum is held within ±0.999999. An index of -1 asks for the block's maximum. In
    // the row with the huge source, the second slot must still count.
    const Case cases[] = {
        { "no source", 0, 1.0f, 0, 1.0f, 10, 0.0 },
        { "no depth", 1, 0.0f, 9, 0.0f, 10, 0.0 },
        { "full depth on a channel at 1", 9, 1.0f, 0, 0.0f, 10, 0.999999 },
        { "two full slots sum past 1", 9, 1.0f, 5, 1.0f, 10, 0.999999 },
        { "negative two full slots", 9, -1.0f, 5, -1.0f, 10, -0.999999 },
        { "depth -0.5 on the middle LFO", 1, -0.5f, 0, 0.0f, 10, -0.40613 * 0.5 },
        { "block maximum", 1, 1.0f, 0, 0.0f, -1, 0.5 },
        { "source 13 reads nothing", 13, 1.0f, 0, 0.0f, 10, 0.0 },
        { "source -2 reads nothing", -2, 1.0f, 0, 0.0f, 10, 0.0 },
        { "huge source reads nothing", 1 << 30, 1.0f, 9, 0.5f, 10, 0.40613 },
        { "NaN depth reads nothing", 9, std::nanf (""), 0, 0.0f, 10, 0.0 },
        { "index past the block reads the last sample", 9, 1.0f, 0, 0.0f, 100000, 0.999999 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (read (c.src1, c.d1, c.src2, c.d2, c.index), c.expected, 2.0e-4) << c.what;
}

// The main engine's fill computes a unit only when a reader asks for its
// channel and otherwise just moves it on: every read, level and display value
// must be what the full fill gives, whichever blocks nothing read.
TEST (ModHandlerOnDemand, ReadsLevelsAndDisplaysMatchTheFullFill)
{
    // Unit u runs kind (u + rotation) modulo the number of kinds, so over all rotations each unit
    // runs each kind, next to different neighbours.
    for (int rotation = 0; rotation < ZelQuin2_ModUnitEngine<float>::numTypes; ++rotation)
    {
        HandlerSide full (128), onDemand (128);
        for (auto* side : { &full, &onDemand })
        {
            ModMpeData::Curve curve;
            // A sine moved into the range 0 to 1, so that the curve varies along its length and a
            // scan at a wrong position would give another value.
            for (size_t i = 0; i < curve.size(); ++i)
                curve[i] = 0.5f + 0.5f * std::sin ((float) i * 0.05f);
            for (int u = 0; u < 4; ++u)
            {
                const auto n = juce::String (u + 1);
                side->s.set ("mod_unit" + n + "_onoff", 1);
                side->s.set ("mod_unit" + n + "_type", (float) ((u + rotation) % ZelQuin2_ModUnitEngine<float>::numTypes));
                side->s.set ("mod" + n + "_lfo_wave", (float) (u + 1));
                side->s.set ("mod" + n + "_lfo_rate", 0.6f);
                // Odd units carry state in their output (jitter, smoothing); even ones do not.
                side->s.set ("mod" + n + "_lfo_jit", u % 2 == 1 ? 0.5f : 0.0f);
                side->s.set ("mod" + n + "_lfo_smth", u % 2 == 1 ? 0.3f : 0.0f);
                side->s.set ("mod" + n + "_sah_smth", 0.4f);
                side->s.set ("mod" + n + "_plfo_raterngonoff", 1);
                side->s.mpe[(size_t) u].writeCurve (curve);
            }
            side->s.set ("mod_macro1", 0.7f);
            // Built after the settings are in place, with the same seeds on both sides. Without
            // equal seeds, the units that draw random numbers would differ for reasons that have
            // nothing to do with the fill.
            side->build (128, 11, 0);
        }

        const auto& depthCurve = EngineCurveTables().curve (0);
        const int lengths[] = { 64, 17, 128, 1, 90 };
        double ppq = 0.0;
        for (int b = 0; b < 400; ++b)
        {
            const int n = lengths[b % 5];
            // Every fiftieth block has a wrap at its middle. As 50 is a multiple of 5, that is
            // always a block of 90 samples, wrapping at 45, and it happens 8 times in 400 blocks.
            const int wrap = b % 50 == 49 ? n / 2 : -1;
            auto fullBlock = full.block.getSubBlock (0, (size_t) n);
            auto lazyBlock = onDemand.block.getSubBlock (0, (size_t) n);
            full.handler->fillModulationBlock (fullBlock, (float) ppq, true, wrap, wrap >= 0, n);
            // The lazy side stays open from here to finishModulationBlock; the reads that are
            // handed its handler have to fall in between.
            onDemand.handler->beginModulationBlock (lazyBlock, (float) ppq, true, wrap, wrap >= 0, n);

            for (int u = 0; u < 4; ++u)
            {
                // Stretches of blocks that read the unit, and stretches that do not.
                if ((b / (5 + u)) % 3 != 0)
                    continue;
                // Even blocks ask for the peak, odd ones for a single sample a third of the way
                // in, such as 42 of 128.
                const int index = b % 2 == 0 ? -1 : n / 3;
                const double expected = ZelSeqEngBase::modulationAmount (fullBlock, depthCurve, n, u + 1, 0.8f, 0, 0.0f, index);
                // Passing the handler is what lets the read have the channel computed. The
                // expected value above is taken without one, from samples the full fill has
                // already written.
                const double read = ZelSeqEngBase::modulationAmount (lazyBlock, depthCurve, n, u + 1, 0.8f, 0, 0.0f, index,
                                                                     onDemand.handler.get());
                ASSERT_EQ (read, expected) << "rotation " << rotation << " block " << b << " unit " << u;
                // A second reader of the same channel is served the block's own peak.
                ASSERT_EQ (ZelSeqEngBase::modulationAmount (lazyBlock, depthCurve, n, u + 1, 0.3f, 0, 0.0f, index,
                                                            onDemand.handler.get()),
                           ZelSeqEngBase::modulationAmount (fullBlock, depthCurve, n, u + 1, 0.3f, 0, 0.0f, index));
                // Even a read of one sample must leave the whole channel written, bit for bit as
                // the full fill has it. Unit channels are compared only in blocks that read them.
                ASSERT_EQ (std::memcmp (fullBlock.getChannelPointer ((size_t) u), lazyBlock.getChannelPointer ((size_t) u),
                                        sizeof (float) * (size_t) n), 0);
            }
            onDemand.handler->finishModulationBlock();

            // Unlike the units, the macros are compared in every block, although nothing here
            // asked for them: their channels must be filled without a reader.
            for (int c = 4; c < 12; ++c)
                ASSERT_EQ (std::memcmp (fullBlock.getChannelPointer ((size_t) c), lazyBlock.getChannelPointer ((size_t) c),
                                        sizeof (float) * (size_t) n), 0) << "macro channel " << c;
            for (size_t u = 0; u < 4; ++u)
            {
                const auto& f = full.s;
                const auto& d = onDemand.s;
                // Compared after every block, read or not, and for all kinds whichever one the
                // unit runs, so a display that lags behind or moves when it should not is caught.
                ASSERT_EQ (f.levels.levels[u].load(), d.levels.levels[u].load()) << "block " << b << " unit " << u;
                ASSERT_EQ (f.lfo[u].publishedPhase.latest.load(), d.lfo[u].publishedPhase.latest.load());
                ASSERT_EQ (f.probLfo[u].publishedLevel.latest.load(), d.probLfo[u].publishedLevel.latest.load());
                ASSERT_EQ (f.stepLfo[u].publishedStep.latest.load(), d.stepLfo[u].publishedStep.latest.load());
                ASSERT_EQ (f.mpe[u].scanPosition.latest.load(), d.mpe[u].scanPosition.latest.load());
                ASSERT_EQ (f.sah[u].displayValueA.load(), d.sah[u].displayValueA.load());
            }
            // Two beats per second, so 120 bpm: 90 samples at 48 kHz move the position by 0.00375
            // beats.
            ppq += n * 2.0 / sampleRate;
        }
    }
}

// A unit nothing reads gives its level without its channel being written:
// over drawn LFO settings and block lengths (some past the prepared size),
// every level and displayed phase is what the full fill gives, and the
// units carry on alike.
TEST (ModHandlerOnDemand, LevelsOfUnitsNothingReadsMatchTheFullFillOverDrawnSettings)
{
    // The blocks have room for 1,280 samples while the handlers are prepared for 1,024, so lengths
    // past the prepared size still fit the memory.
    constexpr int prepared = 1024, longest = 1280;
    juce::Random random (20261225);

    for (int c = 0; c < 40; ++c)
    {
        HandlerSide full (longest), onDemand (longest);
        juce::String drawn;

        for (int u = 0; u < 4; ++u)
        {
            const auto n = juce::String (u + 1);
            // About a third of the phases, offsets and widths are set to exactly 0, 0.5 and 1.
            // Plain draws would hardly ever hit these, and nextFloat never gives 1. The fixed seed
            // makes the same cases come up on each run.
            const std::pair<juce::String, float> settings[] = {
                { "mod_unit" + n + "_onoff", random.nextInt (4) != 0 ? 1.0f : 0.0f },
                { "mod_unit" + n + "_type", 0.0f },
                { "mod" + n + "_lfo_wave", (float) random.nextInt (8) },
                { "mod" + n + "_lfo_rate", random.nextFloat() },
                { "mod" + n + "_lfo_sync", random.nextInt (3) == 0 ? 1.0f : 0.0f },
                { "mod" + n + "_lfo_ph", random.nextInt (3) == 0 ? 0.0f : random.nextFloat() },
                { "mod" + n + "_lfo_offst", random.nextInt (3) == 0 ? 0.5f : random.nextFloat() },
                { "mod" + n + "_lfo_wid", random.nextInt (3) == 0 ? 1.0f : random.nextFloat() },
                { "mod" + n + "_lfo_inv", (float) random.nextInt (2) },
                { "mod" + n + "_lfo_squ", (float) random.nextInt (2) },
                { "mod" + n + "_lfo_sat", (float) random.nextInt (2) },
            };
            for (const auto& [id, value] : settings)
            {
                drawn << id << "=" << value << " ";
                // The value is drawn once and handed to both sides; a draw inside this loop would
                // give them different settings.
                for (auto* side : { &full, &onDemand })
                    ASSERT_TRUE (side->s.set (id, value)) << id;
            }
        }

        for (auto* side : { &full, &onDemand })
            side->build (prepared, c);

        double ppq = random.nextDouble() * 64.0;
        for (int b = 0; b < 30; ++b)
        {
            // One block in five draws from the longer range, and a fifth of that range lies past
            // 1,024. About one block in 25 is therefore oversized, some 48 of the 1,200.
            const int n = random.nextInt (5) == 0 ? 1 + random.nextInt (longest) : 1 + random.nextInt (prepared);
            auto fullBlock = full.block.getSubBlock (0, (size_t) n);
            auto lazyBlock = onDemand.block.getSubBlock (0, (size_t) n);
            full.handler->fillModulationBlock (fullBlock, (float) ppq, true, -1, false, n);
            onDemand.handler->beginModulationBlock (lazyBlock, (float) ppq, true, -1, false, n);
            // Finished with no read in between, so each level has to come from the unit's state
            // and settings, not from samples a reader asked for.
            onDemand.handler->finishModulationBlock();

            for (size_t u = 0; u < 4; ++u)
            {
                ASSERT_EQ (full.s.levels.levels[u].load(), onDemand.s.levels.levels[u].load())
                    << "case " << c << " block " << b << " unit " << u << ": " << drawn;
                ASSERT_EQ (full.s.lfo[u].publishedPhase.latest.load(), onDemand.s.lfo[u].publishedPhase.latest.load())
                    << "case " << c << " block " << b << " unit " << u;
            }
            ppq += n * 2.0 / sampleRate;
        }

        // Read once more: the clocks moved alike.
        for (auto* side : { &full, &onDemand })
        {
            // Both sides now take the full fill, at a length within the prepared size. A
            // difference in state that the levels and phases did not show would appear in these
            // samples.
            auto sub = side->block.getSubBlock (0, (size_t) prepared);
            side->handler->fillModulationBlock (sub, (float) ppq, true, -1, false, prepared);
        }
        for (size_t u = 0; u < 4; ++u)
            ASSERT_EQ (std::memcmp (full.block.getChannelPointer (u), onDemand.block.getChannelPointer (u),
                                    sizeof (float) * (size_t) prepared), 0) << "case " << c << " unit " << u;
    }
}

// A channel at rest is not rewritten, yet every change reaches it.
TEST_F (HandlerFixture, ChannelsAtRestFollowEveryChange)
{
    set ("mod1_lfo_wave", 2);
    set ("mod1_lfo_rate", 0.7f);
    set ("mod_unit1_onoff", 0);
    build();

    // The smallest and largest sample must both equal v exactly, so one sample left over from an
    // earlier block is enough to fail.
    auto expectChannel = [this] (int c, float v, const char* what)
    {
        EXPECT_EQ (juce::FloatVectorOperations::findMinAndMax (block.getChannelPointer ((size_t) c), 512),
                   juce::Range<float> (v, v)) << what;
    };

    fill (256);
    fill (512);
    expectChannel (0, 0.0f, "off, over a block longer than the one before");
    set ("mod_unit1_onoff", 1);
    fill (512);
    EXPECT_GT (at (0, 511), 0.0f);
    // The channel now holds LFO samples, so a handler that took it for still being at zero from
    // the first time off would leave them there.
    set ("mod_unit1_onoff", 0);
    fill (512);
    expectChannel (0, 0.0f, "off again after running");

    set ("mod_macro6", 1);
    fill (512);
    expectChannel (9, 1.0f, "a button pressed");
    set ("mod_macro6", 0);
    fill (512);
    expectChannel (9, 0.0f, "a button released");

    // A knob needs two blocks where a button needs one: its glide takes up 479 samples of the
    // first, and only the second is constant throughout.
    set ("mod_macro2", 0.5f);
    fill (512);
    fill (512);
    expectChannel (5, 0.5f, "a knob at rest after its ramp");
    set ("mod_macro2", 0.25f);
    fill (512);
    fill (512);
    expectChannel (5, 0.25f, "the same knob at rest again");
}

// Readers of one block share each channel's peak; a later block never sees an earlier one's.
TEST_F (HandlerFixture, PeaksAreTheBlocksOwn)
{
    set ("mod_unit1_onoff", 0);
    build (64);
    const auto& depthCurve = EngineCurveTables().curve (0);
    // A block of 64 is far shorter than the glide, so the peak moves each time, even where the
    // knob is set to the same value twice: 0, then 64/479 (about 0.134), then 128/479 (about
    // 0.267), then slightly below that as the glide turns towards 0.25. A peak kept from the block
    // before would not match.
    for (float knob : { 0.0f, 1.0f, 1.0f, 0.25f })
    {
        set ("mod_macro1", knob);
        auto sub = block.getSubBlock (0, 64);
        handler->beginModulationBlock (sub, 0.0f, true, -1, false, 64);
        // Worked out from the samples alone, without the handler, before either reader has asked
        // it for the peak.
        const double expected = ZelSeqEngBase::modulationAmount (sub, depthCurve, 64, 5, 1.0f, 0, 0.0f, -1);
        for (int reader = 0; reader < 2; ++reader)
            EXPECT_EQ (ZelSeqEngBase::modulationAmount (sub, depthCurve, 64, 5, 1.0f, 0, 0.0f, -1, handler.get()), expected)
                << "knob " << knob << " reader " << reader;
        handler->finishModulationBlock();
    }
}

// A macro's peak as the handler gives it is the one its samples hold, over
// drawn knob and button changes and block lengths: a macro at rest is read
// from what it holds, a gliding one from its samples.
TEST_F (HandlerFixture, MacroPeaksAreThoseOfTheirSamples)
{
    set ("mod_unit1_onoff", 0);
    build (512);
    const auto& depthCurve = EngineCurveTables().curve (0);
    juce::Random r (31);
    for (int b = 0; b < 400; ++b)
    {
        // One macro at a time changes, in about a quarter of the blocks, so gliding and resting
        // macros are mixed. The exact 0 comes up often, letting macros return to silence.
        if (r.nextInt (4) == 0)
            set ("mod_macro" + juce::String (1 + r.nextInt (8)), r.nextInt (3) == 0 ? 0.0f : r.nextFloat());
        // With lengths from 1 to 512 against a glide of 479, a glide may span many blocks or end
        // inside one. The peak is then at the last sample of a rise but at the first of a fall.
        const int n = 1 + r.nextInt (512);
        auto sub = block.getSubBlock (0, (size_t) n);
        handler->beginModulationBlock (sub, 0.0f, true, -1, false, n);
        // Sources 5 to 12 are channels 4 to 11, that is macros 1 to 8.
        for (int source = 5; source <= 12; ++source)
        {
            // Only for the failure message; the comparison itself is between the two reads.
            const float peak = juce::FloatVectorOperations::findMaximum (sub.getChannelPointer ((size_t) source - 1), n);
            const double expected = ZelSeqEngBase::modulationAmount (sub, depthCurve, n, source, 1.0f, 0, 0.0f, -1);
            ASSERT_EQ (ZelSeqEngBase::modulationAmount (sub, depthCurve, n, source, 1.0f, 0, 0.0f, -1, handler.get()),
                       expected)
                << "block " << b << ", source " << source << ", " << n << " samples, peak " << peak;
        }
        handler->finishModulationBlock();
    }
}

// With no panel showing them, no level is worked out (a pass over every
// sample of the block, four units at a time): over drawn unit kinds, settings
// and block lengths the hidden side publishes nothing, its units carry on as
// the shown side's do, and once a panel shows them the next block publishes.
TEST (ModHandlerLevels, NobodyShowingThemNoLevelIsWorkedOutAndTheUnitsCarryOnAlike)
{
    constexpr int prepared = 1024;
    juce::Random random (20261226);

    for (int c = 0; c < 30; ++c)
    {
        HandlerSide shown (prepared), hidden (prepared);
        // No reader on this side; the other keeps the default, under which levels are published.
        hidden.s.levels.readers = 0;
        juce::String drawn;

        for (int u = 0; u < 4; ++u)
        {
            const auto n = juce::String (u + 1);
            const std::pair<juce::String, float> settings[] = {
                { "mod_unit" + n + "_onoff", random.nextInt (5) != 0 ? 1.0f : 0.0f },
                { "mod_unit" + n + "_type", (float) random.nextInt (ZelQuin2_ModUnitEngine<float>::numTypes) },
                { "mod" + n + "_lfo_wave", (float) random.nextInt (8) },
                { "mod" + n + "_lfo_rate", random.nextFloat() },
                { "mod" + n + "_lfo_sync", (float) random.nextInt (2) },
                { "mod" + n + "_lfo_jit", random.nextInt (3) == 0 ? random.nextFloat() : 0.0f },
                { "mod" + n + "_lfo_smth", random.nextInt (3) == 0 ? random.nextFloat() : 0.0f },
                { "mod" + n + "_sah_smth", random.nextFloat() },
            };
            for (const auto& [id, value] : settings)
            {
                drawn << id << "=" << value << " ";
                for (auto* side : { &shown, &hidden })
                    ASSERT_TRUE (side->s.set (id, value)) << id;
            }
        }

        for (auto* side : { &shown, &hidden })
        {
            // The case number seeds the handler and its modulators alike on both sides, so jitter
            // and the random kinds draw the same numbers whether or not levels are worked out.
            side->build (prepared, c, c);
            // Marked after the build, so that only what the blocks below publish can replace the
            // -1.
            for (auto& level : side->s.levels.levels)
                level = -1.0f;
        }

        double ppq = random.nextDouble() * 64.0;
        // Takes the position by reference but does not move it: both sides play a block at the
        // same position, and the loop moves on after the second.
        auto play = [&ppq] (HandlerSide& side, int n)
        {
            auto sub = side.block.getSubBlock (0, (size_t) n);
            side.handler->beginModulationBlock (sub, (float) ppq, true, -1, false, n);
            side.handler->finishModulationBlock();
        };
        for (int b = 0; b < 30; ++b)
        {
            const int n = 1 + random.nextInt (prepared);
            play (shown, n);
            play (hidden, n);
            ppq += n * 2.0 / sampleRate;
        }

        // The shown side proves that levels did fall due in this run; without that, the untouched
        // -1 on the hidden side would mean nothing.
        for (size_t u = 0; u < 4; ++u)
        {
            EXPECT_NE (shown.s.levels.levels[u].load(), -1.0f) << "case " << c << " unit " << u;
            ASSERT_EQ (hidden.s.levels.levels[u].load(), -1.0f) << "case " << c << " unit " << u << ": " << drawn;
            ASSERT_EQ (shown.s.lfo[u].publishedPhase.latest.load(), hidden.s.lfo[u].publishedPhase.latest.load());
        }

        // Read in full once more: every unit stands where the shown side's does.
        for (auto* side : { &shown, &hidden })
        {
            auto sub = side->block.getSubBlock (0, (size_t) prepared);
            side->handler->fillModulationBlock (sub, (float) ppq, true, -1, false, prepared);
        }
        for (size_t u = 0; u < 4; ++u)
            ASSERT_EQ (std::memcmp (shown.block.getChannelPointer (u), hidden.block.getChannelPointer (u),
                                    sizeof (float) * (size_t) prepared), 0) << "case " << c << " unit " << u << ": " << drawn;

        // Shown now: the levels were due long ago, so the next block gives them.
        hidden.s.levels.readers = 1;
        // Only the hidden side plays this block, so its levels are checked for range and not
        // against the other side. The range shuts out the -1, and the block may be as short as one
        // sample.
        play (hidden, 1 + random.nextInt (prepared));
        for (size_t u = 0; u < 4; ++u)
        {
            const float level = hidden.s.levels.levels[u].load();
            EXPECT_TRUE (level >= 0.0f && level <= 1.0f) << "case " << c << " unit " << u << ": " << level;
        }
    }
}
