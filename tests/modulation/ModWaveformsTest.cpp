/*
 * Checks the modulation building blocks against worked numbers and independent reference
 * calculations: waveform shapes and their lookup tables, tempo-synced rates, the phase ramp and a
 * one-pole smoother. The shapes are first checked as plain functions, and those same functions
 * then feed the reference tables that the faster table reads must match bit for bit. The phasor
 * tests work on small value objects whose rate, phase and offset are set by hand, so each expected
 * phase follows from rate times samples over sample rate. Random inputs come from fixed seeds, so
 * a failing case can be repeated.
 */
#include <gtest/gtest.h>

#include "modulation/ModEngineBase.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
struct ShapeCase { int index; float x; float expected; };

// Pairs at 0.5 and 0.51 pin which side of a jump owns the midpoint: shapes 14, 15 and 16 still
// hold their first level at exactly 0.5. Shapes 19 and 20 are staircases, sampled once per level;
// 20 gives 0, 1/3, 2/3 and 1. Index -1 shows that a selector below the range still yields a
// callable shape.
const ShapeCase shapeCases[] = {
    { 0, 0.0f, 0.0f },       { 0, 0.5f, 1.0f },        { 0, 0.25f, 0.42f },
    { 1, 0.0f, 1.0f },       { 1, 0.5f, 0.0f },
    { 2, 0.25f, 0.5f },      { 2, 0.75f, 0.5f },       { 2, 0.5f, 1.0f },
    { 3, 0.0f, 1.0f },       { 3, 0.5f, 0.0f },
    { 4, 0.25f, 0.2031f },   { 4, 0.5f, 1.0f },
    { 5, 0.25f, 0.1436f },   { 5, 0.75f, 0.8123f },
    { 6, 0.3f, 0.3f },
    { 7, 0.25f, 0.07179f },  { 7, 0.75f, 0.92821f },
    { 8, 0.0f, 0.0f },
    { 9, 0.3f, 0.7f },
    { 10, 0.25f, 0.92821f }, { 10, 0.75f, 0.07179f },
    { 11, 0.5f, 0.9375f },
    { 12, 0.2f, 0.371428f }, { 12, 0.5f, 0.5f },        { 12, 0.8f, 0.628572f },
    { 13, 0.2f, 0.628572f }, { 13, 0.5f, 0.5f },        { 13, 0.8f, 0.371428f },
    { 14, 0.5f, 1.0f },      { 14, 0.51f, 0.0f },
    { 15, 0.5f, 0.0f },      { 15, 0.51f, 1.0f },
    { 16, 0.5f, 0.0f },      { 16, 0.51f, 1.0f },
    { 17, 0.3f, 1.0f },
    { 18, 0.5f, 1.0f },      { 21, 0.5f, 1.0f },       { -1, 0.5f, 1.0f },
    { 19, 0.333333f, 0.0f }, { 19, 0.5f, 0.5f },       { 19, 0.7f, 1.0f },
    { 20, 0.25f, 0.0f },     { 20, 0.4f, 0.333333f },  { 20, 0.6f, 0.666666f }, { 20, 0.9f, 1.0f },
};
} // namespace

TEST (ModWaveforms, ShapesAtGivenPhases)
{
    ModWaveformSet set;
    for (const auto& c : shapeCases)
        EXPECT_NEAR (set.getWaveformFunction (c.index) (c.x), c.expected, 2.0e-4f) << "shape " << c.index << " at " << c.x;
}

TEST (ModWaveforms, BezierEndsAndOvershoot)
{
    // The two inner control points have heights 1.5 and -0.5, outside 0..1, yet the curve must
    // still start at exactly 0 and end at exactly 1 wherever those points sit horizontally.
    for (auto p : { 0.1f, 0.5f, 0.9f })
    {
        EXPECT_FLOAT_EQ (cubicBezier (0.0f, p, 1.5f, 1.0f - p, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ (cubicBezier (1.0f, p, 1.5f, 1.0f - p, -0.5f), 1.0f);
    }
    ModWaveformSet set;
    auto bezier = set.getWaveformFunction (8);
    // With these control points the curve swings up, back down past the middle
    // and up again: y = 7t^3 - 10.5t^2 + 4.5t, point-symmetric about (0.5, 0.5).
    EXPECT_NEAR (bezier (0.2f), 0.58506f, 1.0e-4f);
    // The symmetry gives the other two values: the middle maps to itself, and the heights at 0.2
    // and 0.8 add up to 1 (0.58506 + 0.41494).
    EXPECT_NEAR (bezier (0.5f), 0.5f, 1.0e-5f);
    EXPECT_NEAR (bezier (0.8f), 0.41494f, 1.0e-4f);
}

TEST (ModWaveforms, TableReadsInterpolateBetweenPoints)
{
    ModWaveformSet set;
    std::array<const ModWaveformSet::Table*, 2> tables {};
    // Fills the pointer array in the order of the shape list, so tables[0] reads shape 0 and
    // tables[1] reads shape 20.
    set.buildTables (tables, std::array<int, 2> { 0, 20 });
    EXPECT_NEAR (tables[0]->processSampleUnchecked (0.25f), 0.4200f, 1.0e-4f);
    // A step of shape 20 is blurred over one table interval.
    const float onTheStep = tables[1]->processSampleUnchecked (0.25f);
    // Phase 0.25 falls between two table points, one on level 0 and the next on level 1/3, so the
    // interpolated read lies strictly between them. The shape function itself returns exactly 0
    // there.
    EXPECT_GT (onTheStep, 0.0f);
    EXPECT_LT (onTheStep, 0.333333f);
}

// Every read of a shape table, one at a time or a block at a time, gives
// what JUCE's lookup table over 0..1 gives for the same shape, bit for bit:
// drawn phases, the knots, both ends, block lengths that leave a remainder,
// the double-phase read with its gain, and a block read in place.
TEST (ModWaveforms, TableReadsEqualJuceLookupTableBitForBit)
{
    const ModWaveformSet set;
    juce::Random random (20261225);

    std::vector<float> phases;
    for (int i = 0; i < 4000; ++i)
        phases.push_back (random.nextFloat());
    // At a knot the interpolation fraction is zero or a rounding error away from it, where a
    // different order of arithmetic could pick the neighbouring interval.
    for (int k = 0; k < (int) ModWaveformSet::tablePoints; ++k)
        phases.push_back ((float) k / (float) (ModWaveformSet::tablePoints - 1));
    for (float edge : { 0.0f, 1.0f, std::nextafter (1.0f, 0.0f), std::nextafter (0.0f, 1.0f), 0.5f })
        phases.push_back (edge);
    // Nudging each phase by less than 1e-9 gives doubles that mostly have no exact float equal, so
    // the narrowing to float is exercised too.
    std::vector<double> doublePhases;
    for (auto p : phases)
        doublePhases.push_back ((double) p + (double) random.nextFloat() * 1.0e-9);

    // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
    auto same = [] (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; };

    for (int shape = 0; shape < ModWaveformSet::numShapes; ++shape)
    {
        // Built from the same function, range and number of points as the table under test, so a
        // mismatch can only come from how points are stored or read.
        const juce::dsp::LookupTableTransform<float> reference (set.getWaveformFunction (shape), 0.0f, 1.0f,
                                                                ModWaveformSet::tablePoints);
        const auto& table = set.table (shape);

        // The short lengths read just the first few phases; the full length covers the knots and
        // edges as well.
        for (int length : { (int) phases.size(), 1, 3, 5, 7 })
        {
            std::vector<float> block ((size_t) length), scaled ((size_t) length);
            table.processUnchecked (phases.data(), block.data(), length);
            table.processUnchecked (doublePhases.data(), scaled.data(), length, 0.7f);
            for (int i = 0; i < length; ++i)
            {
                const float p = phases[(size_t) i];
                const float expected = reference.processSampleUnchecked (p);
                ASSERT_TRUE (same (block[(size_t) i], expected)) << "shape " << shape << " phase " << p;
                ASSERT_TRUE (same (table.processSampleUnchecked (p), expected)) << "shape " << shape << " phase " << p;
                // The expected value fixes the order of operations: narrow the phase to float,
                // interpolate, then multiply by the gain. Folding the gain into the table points
                // first could change the last bit.
                ASSERT_TRUE (same (scaled[(size_t) i],
                                   reference.processSampleUnchecked ((float) doublePhases[(size_t) i]) * 0.7f))
                    << "shape " << shape << " phase " << doublePhases[(size_t) i];
            }
        }

        // The checked read accepts phases outside 0..1 by clamping them, so -0.5 reads as 0 and
        // both 1.5 and 7.0 read as 1. The unchecked reads above get phases within the range only.
        for (float p : { -0.5f, 0.25f, 1.5f, 7.0f })
            ASSERT_TRUE (same (table.processSample (p), reference.processSample (p))) << "shape " << shape << " phase " << p;

        // Input and output share one buffer, so each phase must be loaded before its slot is
        // overwritten. The untouched phases vector supplies the reference.
        auto inPlace = phases;
        table.processUnchecked (inPlace.data(), inPlace.data(), (int) inPlace.size());
        for (size_t i = 0; i < phases.size(); ++i)
            ASSERT_TRUE (same (inPlace[i], reference.processSampleUnchecked (phases[i]))) << "shape " << shape;
    }
}

// The block read over any point array (the MPE curve's 1,024 points and its
// closing point) gives the scalar interpolation's values, bit for bit.
TEST (ModWaveforms, BlockReadOfACurveEqualsTheScalarInterpolation)
{
    // Index of the last interval's left point, not the array size. Phases scale by 1023, so 0.5
    // lands at 511.5, halfway between points 511 and 512.
    constexpr int last = 1023;
    juce::Random random (7);
    std::vector<float> points (last + 2);
    for (auto& p : points)
        p = random.nextFloat() * 2.0f - 0.5f;
    // An interval starting at index 1023 has its right neighbour at 1024, so this extra point
    // keeps that read inside the array and closes the curve on its first value.
    points[(size_t) last + 1] = points[0];

    std::vector<float> phases;
    for (int i = 0; i < 2001; ++i)
        phases.push_back (random.nextFloat());
    phases.push_back (std::nextafter (1.0f, 0.0f));
    phases.push_back (0.0f);

    std::vector<float> out (phases.size());
    ShapeTable::readBlock (points.data(), last, phases.data(), out.data(), (int) phases.size());
    for (size_t i = 0; i < phases.size(); ++i)
    {
        const float p = phases[i] * (float) last;
        // Reference arithmetic: truncation picks the interval, the limit keeps k + 1 within the
        // array, and p - k is the fraction. It must stay in float, because the comparison is on
        // bits.
        const int k = juce::jlimit (0, last, (int) p);
        const float expected = points[(size_t) k] + (points[(size_t) k + 1] - points[(size_t) k]) * (p - (float) k);
        ASSERT_EQ (std::memcmp (&out[i], &expected, sizeof (float)), 0) << "phase " << phases[i];
    }
}

// The selector 0..1 is split into 27 equal-width choices through the factor 26.9999, and the
// chosen rate scales linearly with tempo: index 11 is 1 Hz at 120 bpm and 0.75 Hz at 90.
TEST (ModEngineBase, SyncRateTable)
{
    struct Case { int index; float hzAt120; };
    const Case cases[] = {
        { 0, 1.0f / 32.0f }, { 1, 1.0f / 16.0f }, { 2, 0.125f }, { 3, 0.25f * 0.666667f }, { 4, 0.125f * 1.5f },
        { 5, 0.25f }, { 6, 0.5f * 0.666667f }, { 7, 0.25f * 1.5f }, { 8, 0.5f }, { 9, 0.666667f },
        { 10, 0.75f }, { 11, 1.0f }, { 12, 1.333334f }, { 13, 1.5f }, { 14, 2.0f }, { 15, 2.666668f },
        { 16, 3.0f }, { 17, 4.0f }, { 18, 5.333336f }, { 19, 6.0f }, { 20, 8.0f }, { 21, 10.666672f },
        { 22, 12.0f }, { 23, 16.0f }, { 24, 21.333344f }, { 25, 24.0f }, { 26, 32.0f },
    };

    for (const auto& c : cases)
    {
        // The smallest selector value of each index.
        const float value = (float) c.index / 26.9999f + 1.0e-6f;
        // The added 1e-6 lifts the value just over the index boundary, so float rounding cannot
        // drop it into the previous entry.
        EXPECT_NEAR (ZelMod2_EngineBase<float>::rateFromSyncValue (value, 120.0f), c.hzAt120, c.hzAt120 * 1.0e-5f) << c.index;
        EXPECT_NEAR (ZelMod2_EngineBase<float>::rateFromSyncValue (value, 90.0f), c.hzAt120 * 0.75f, c.hzAt120 * 1.0e-5f) << c.index;
    }

    // A full selector gives 26.9999, which truncates to the last index, 26. Likewise 0.5 gives
    // 13.49995, index 13, and 0.25 gives 6.749975, index 6.
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (1.0f, 120.0f), 32.0f);
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (0.0f, 120.0f), 1.0f / 32.0f);
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (0.5f, 120.0f), 1.5f);
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (0.25f, 120.0f), 0.25f * 0.666667f * 2.0f);
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (0.75f, 120.0f), 8.0f);
    // Outside 0..1 and not a number stay within the table.
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (-3.0f, 120.0f), 1.0f / 32.0f);
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (7.0f, 120.0f), 32.0f);
    // A NaN must not reach an integer index conversion, which would be undefined; it ends at the
    // first entry.
    EXPECT_FLOAT_EQ (ZelMod2_EngineBase<float>::rateFromSyncValue (std::nanf (""), 120.0f), 1.0f / 32.0f);
}

TEST (ModPhasor, RampWrapRateZeroAndSampleRateFloor)
{
    Phasor p;
    p.prepare ({ 500.0, 8, 1 });
    // A sample rate of 500 is raised to the floor of 1000.
    EXPECT_FLOAT_EQ (p.sampleRate, 1000.0f);

    p.prepare ({ 48000.0, 64, 1 });
    std::vector<float> out (64);
    p.setRateNow (0.0f);
    p.phase = 0.3f;
    EXPECT_FALSE (p.process (out.data(), 64));
    EXPECT_FLOAT_EQ (p.phase, 0.3f);

    // Each sample adds 1/40 = 0.025, and the output is written before the step. From 0.5, sample
    // 10 is 0.75, sample 50 is 1.75 wrapped to 0.75, and the clock ends at 0.5 + 1.6 = 2.1,
    // wrapped to 0.1.
    p.setRateNow (48000.0f / 40.0f); // a cycle every 40 samples
    p.phase = 0.5f;
    EXPECT_TRUE (p.process (out.data(), 64)) << "ends below where it started";
    EXPECT_NEAR (out[10], 0.75f, 1.0e-5f);
    EXPECT_NEAR (out[50], 0.75f, 1.0e-4f);
    EXPECT_NEAR (p.phase, 0.1f, 1.0e-4f);

    // The offset shifts the output only.
    p.phase = 0.0f;
    // Sample 8 is 0.9 + 8 * 0.025 = 1.1, which wraps to 0.1, so the sum is wrapped after the
    // offset is added.
    p.phaseOffset = 0.9f;
    p.process (out.data(), 64);
    EXPECT_NEAR (out[0], 0.9f, 1.0e-6f);
    EXPECT_NEAR (out[8], 0.1f, 1.0e-4f);
}

TEST (ModPhasor, RateGlideAdvancesSampleBySample)
{
    Phasor p;
    p.prepare ({ 48000.0, 1024, 1 });
    p.setRateNow (0.0f);
    p.setRateTarget (480.0f); // glides over 480 samples
    std::vector<float> out (1024);
    p.process (out.data(), 1024);
    // 1, 2, ... 480 Hz over the ramp, then 480 Hz for 544 samples.
    double cycles = 544.0 * 480.0 / 48000.0;
    // The ramp adds 115440 / 48000 = 2.405 cycles to the 5.44 of the steady part, 7.845 in all, so
    // the phase ends near 0.845. A glide stepped once per block would miss this.
    for (int k = 1; k <= 480; ++k)
        cycles += k / 48000.0;
    EXPECT_NEAR (p.phase, (float) (cycles - std::floor (cycles)), 2.0e-3f);
    EXPECT_LT (out[1] - out[0], out[401] - out[400]);
}

// Phases written a part at a time, by the phasor or from a copy of it on the
// stack, must be those process writes for the whole block, and the phasor must
// end where process leaves it: over drawn rates (steady, past a cycle a
// sample, gliding), offsets, start phases, block lengths and part lengths.
TEST (ModPhasor, PhasesWrittenInPartsAreThoseOfTheWholeBlock)
{
    juce::Random r (29);
    auto sameBits = [] (const std::vector<float>& a, const std::vector<float>& b)
    { return a.size() == b.size() && std::memcmp (a.data(), b.data(), sizeof (float) * a.size()) == 0; };

    for (int c = 0; c < 400; ++c)
    {
        Phasor drawn;
        drawn.prepare ({ r.nextBool() ? 48000.0 : 1000.0 + 190000.0 * r.nextDouble(), 1024, 1 });
        // The last choice moves half to one and a half cycles a sample, so wrapping has to cope
        // with increments above 1.
        const float rates[] = { 0.0f, 0.01f + 20.0f * r.nextFloat(), 300.0f * r.nextFloat(), drawn.sampleRate * (0.5f + r.nextFloat()) };
        drawn.setRateNow (rates[r.nextInt (4)]);
        if (r.nextInt (3) == 0)
            drawn.setRateTarget (rates[r.nextInt (4)] + 1.0f); // glides over 10 ms
        const float offsets[] = { 0.0f, r.nextFloat(), 0.9999f };
        drawn.phaseOffset = offsets[r.nextInt (3)];
        drawn.phase = r.nextInt (8) == 0 ? 0.0f : r.nextFloat();
        const int n = 1 + r.nextInt (1024);

        // Three independent copies start from one state, glide included, so each way of producing
        // the phases can be compared with the others.
        Phasor whole = drawn, inParts = drawn, fromCopy = drawn;
        std::vector<float> expected ((size_t) n), parts ((size_t) n), copied;
        const bool wrapped = whole.process (expected.data(), n);

        // The cursor carries the running position from one part to the next. The order is
        // beginParts, then writePart for consecutive parts, then finishParts with the total
        // length, after which the phasor's own phase matches that of process.
        auto cursor = inParts.beginParts();
        for (int done = 0; done < n;)
        {
            const int m = juce::jmin (n - done, 1 + r.nextInt (300));
            inParts.writePart (parts.data() + done, m, cursor);
            done += m;
        }
        const bool partsWrapped = inParts.finishParts (cursor, n);

        // The callback receives the phases, the index of the first one and the count; returning
        // true asks for the next part. Parts must arrive in order without gaps.
        forEachPhasePart (fromCopy, n, [&] (const float* p, int first, int count)
        {
            EXPECT_EQ (first, (int) copied.size());
            copied.insert (copied.end(), p, p + count);
            return true;
        });
        EXPECT_EQ (fromCopy.phase, drawn.phase) << "the clock itself stays";

        ASSERT_TRUE (sameBits (parts, expected)) << "case " << c;
        ASSERT_TRUE (sameBits (copied, expected)) << "case " << c;
        EXPECT_EQ (partsWrapped, wrapped) << "case " << c;
        EXPECT_EQ (inParts.phase, whole.phase) << "case " << c;
        // Reading the phases left the clock alone, so it is moved on separately, by the same n,
        // and must report the same wrap as process.
        EXPECT_EQ (fromCopy.advance (n), wrapped) << "case " << c;
        EXPECT_EQ (fromCopy.phase, whole.phase) << "case " << c;
    }
}

TEST (ModPhasor, APhasePartAskedToStopIsTheLast)
{
    Phasor p;
    p.prepare ({ 48000.0, 1024, 1 });
    p.setRateNow (100.0f);
    int parts = 0, seen = 0;
    forEachPhasePart (p, 1000, [&] (const float*, int, int count)
    {
        ++parts;
        seen += count;
        return seen < 200;
    });
    // Exactly two parts means the first holds fewer than 200 samples and the second brings the
    // total to at least 200, where the callback returns false.
    EXPECT_EQ (parts, 2);
    EXPECT_LT (seen, 1000);
}

TEST (ModPhasor, SyncPlacesThePhaseFromTheHostPosition)
{
    Phasor p;
    p.prepare ({ 48000.0, 64, 1 });
    p.setRateNow (2.0f);
    // At the starting tempo of 120 bpm, 10.25 beats last 5.125 s, which at 2 Hz is 10.25 cycles;
    // only the fraction is kept.
    p.syncTo (10.25);
    EXPECT_NEAR (p.phase, 0.25f, 1.0e-5f);

    p.setTempo (60.0f);
    p.syncTo (10.25); // a beat is twice as long: 20.5 cycles
    EXPECT_NEAR (p.phase, 0.5f, 1.0e-5f);

    // Tempo is floored at 10 bpm, so a host reporting zero cannot make a beat infinitely long.
    p.setTempo (0.0f);
    EXPECT_FLOAT_EQ (p.bpm, 10.0f);
}

TEST (ModPhasor, OnePoleSmoother)
{
    OnePoleSmoother s;
    // With a coefficient of 1 the state jumps to each input, so the data passes through.
    s.coefRise = s.coefFall = 1.0f;
    float data[4] = { 0.2f, 0.9f, 0.1f, 0.5f };
    s.process (data, 4);
    EXPECT_FLOAT_EQ (data[1], 0.9f);
    EXPECT_FLOAT_EQ (data[3], 0.5f);

    // The default coefficient is 0.001 and the state starts at zero, so each sample closes a
    // thousandth of the remaining gap.
    OnePoleSmoother slow;
    float step[2] = { 1.0f, 1.0f };
    slow.process (step, 2);
    EXPECT_FLOAT_EQ (step[0], 0.001f);
    EXPECT_FLOAT_EQ (step[1], 0.001f + 0.999f * 0.001f);

    // Against the per-sample formula over drawn inputs, with one coefficient and with two.
    juce::Random r (5);
    for (const auto& [rise, fall] : { std::pair { 0.013f, 0.013f }, std::pair { 0.2f, 0.0007f }, std::pair { 1.0f, 0.5f } })
    {
        OnePoleSmoother drawn;
        drawn.coefRise = rise;
        drawn.coefFall = fall;
        float z = 0.0f;
        for (int block = 0; block < 8; ++block)
        {
            std::vector<float> in (1 + (size_t) r.nextInt (300));
            for (auto& x : in)
                x = r.nextFloat();
            auto out = in;
            drawn.process (out.data(), (int) out.size());
            for (size_t i = 0; i < in.size(); ++i)
            {
                // The coefficient is chosen per sample by comparing the input with the current
                // state: rise when the input is above it, fall otherwise.
                z += (in[i] - z) * (in[i] > z ? rise : fall);
                ASSERT_EQ (out[i], z) << "rise " << rise << ", fall " << fall << ", sample " << i;
            }
            // The state carries over between blocks, and a tiny remainder is cleared at the end of
            // a block, not inside it, so the reference has to do this at the same point.
            z = std::abs (z) <= 1.0e-8f ? 0.0f : z;
        }
    }

    // The coefficient is one over the smoothing time in samples: 0.6 s at 48000 Hz is 28800
    // samples, about 3.47e-5.
    EXPECT_NEAR (OnePoleSmoother::coefficientFor (1.0f, 3.5f, 48000.0), 1.0 / (0.6 * 48000.0), 1.0e-9);
    EXPECT_NEAR (OnePoleSmoother::coefficientFor (0.0f, 3.0f, 1000.0), 0.1f, 1.0e-9) << "at least 10 samples";
}
