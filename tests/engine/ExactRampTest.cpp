/*
 * Compares ExactRamp and the phasors with plain loops that add one increment per sample, bit for
 * bit rather than within a tolerance. The loops at the top are the reference; a table of edge
 * cases and a series of random draws go through one checker, in float and in double. The last two
 * tests move up to the phasors: whole blocks against a loop, then single phases against a whole
 * block. The random generators have fixed seeds, so a failing case can be run again.
 */
#include "engine/ExactRamp.h"
#include "modulation/ModPhasor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

// Every value must be bit for bit what the one-addition-per-sample loop gives.
namespace
{
template <typename T>
T loopSum (T p, T inc, int n)
{
    for (int i = 0; i < n; ++i)
        p += inc;
    return p;
}

template <typename T>
std::vector<T> loopWrapped (T p, T inc, int n)
{
    std::vector<T> out ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        out[(size_t) i] = p;
        p += inc;
        if (p >= (T) 1)
            p -= (T) 1;
    }
    return out;
}

// Compares bytes, so 0 and -0 differ, which == would call equal.
template <typename T>
bool sameBits (T a, T b)
{
    return std::memcmp (&a, &b, sizeof (T)) == 0;
}

template <typename T>
struct Case
{
    T start, inc;
    int n;
    const char* what;
};

template <typename T>
void expectLoopValues (const Case<T>& c)
{
    EXPECT_TRUE (sameBits (ExactRamp::sum (c.start, c.inc, c.n), loopSum (c.start, c.inc, c.n))) << c.what;

    // The sum is checked for every case, the ramp only where one subtraction per step is enough to
    // wrap. The negated test also turns away a NaN increment.
    if (c.start < (T) 0 || c.start >= (T) 1 || ! (c.inc < (T) 1))
        return;
    std::vector<T> out ((size_t) c.n);
    const auto expected = loopWrapped (c.start, c.inc, c.n);
    ExactRamp::writeWrapped (out.data(), c.start, c.inc, c.n);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_TRUE (sameBits (out[i], expected[i])) << c.what << ", sample " << i;
}

template <typename T>
std::vector<Case<T>> edgeCases()
{
    // For float, digits is 24, so this is 2^-25 against a spacing of 2^-24. Added to 0.75 it is a
    // tie that rounds back to 0.75, whose last bit is even; three times it is a tie that rounds up
    // to two spacings.
    const T half = std::ldexp ((T) 1, -std::numeric_limits<T>::digits - 1); // half the spacing in [0.5, 1)
    return {
        { (T) 0, (T) 1.0e-5, 4000, "from exactly zero through many binades" },
        { std::numeric_limits<T>::denorm_min(), (T) 1.0e-6, 300, "from the smallest value" },
        { (T) 0.3, (T) 2.5e-5, 8192, "a long block that wraps" },
        { (T) 0.999, (T) 0.01, 500, "large steps wrapping often" },
        { (T) 0.75, half * 3, 2000, "an increment exactly halfway: rounding depends on the value" },
        { (T) 0.75, half, 2000, "half a spacing, where rounding to even decides" },
        { (T) 0.75, half * (T) 0.75, 2000, "below half a spacing: the value never moves" },
        { (T) 0.5, (T) 0.5, 64, "a step of one half" },
        { (T) 0.25, (T) 0, 64, "no increment" },
        { (T) 1.5, (T) 1.0e-3, 700, "beyond one, summed only" },
        { (T) -0.25, (T) 1.0e-3, 700, "from below zero, summed only" },
        { (T) 0.1, (T) 0.3, 0, "no samples" },
    };
}

template <typename T>
void randomCases (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    for (int k = 0; k < 400; ++k)
    {
        // Increments from 1e-9 to 0.1 on a log scale, starts anywhere in 0..1.
        const T inc = (T) std::pow (10.0, -9.0 + 8.0 * unit (rng));
        // A double just under 1 can round to 1.0f here; expectLoopValues then checks the sum and
        // skips the ramp.
        const T start = (T) unit (rng);
        const int n = 1 + (int) (unit (rng) * 2000.0);
        expectLoopValues (Case<T> { start, inc, n, "random" });
    }
}
} // namespace

TEST (ExactRamp, SumsAndRampsMatchTheLoop)
{
    for (const auto& c : edgeCases<double>())
        expectLoopValues (c);
    for (const auto& c : edgeCases<float>())
        expectLoopValues (c);
    randomCases<double> (7);
    randomCases<float> (8);
}

// The phasor's steady ramp, with and without its offset, against the plain
// per-sample loop, at block sizes that cut the ramp in different places.
TEST (ExactRamp, PhasorPhasesMatchThePerSampleLoop)
{
    for (float offset : { 0.0f, 0.37f, 0.9999f })
        for (float hz : { 0.013f, 1.7f, 333.0f, 4800.0f })
            for (int blockSize : { 1, 64, 500 })
            {
                Phasor p;
                p.prepare ({ 48000.0, (juce::uint32) blockSize, 1 });
                p.setRateNow (hz);
                p.phaseOffset = offset;
                p.phase = 0.123f;
                const float inc = hz * p.inverseSampleRate;

                std::vector<float> out ((size_t) blockSize);
                for (int b = 0; b < 20; ++b)
                {
                    // Read before process() runs, so the reference starts from the phase the
                    // previous block left.
                    float q = p.phase;
                    std::vector<float> expected ((size_t) blockSize);
                    for (auto& e : expected)
                    {
                        // The offset goes only into the output; q runs on without it, so the
                        // offset's rounding never builds up. With q at 0.123 and an offset of
                        // 0.9999, 1.1229 wraps to 0.1229.
                        const float shifted = q + offset;
                        e = shifted >= 1.0f ? shifted - 1.0f : shifted;
                        q += inc;
                        if (q >= 1.0f)
                            q -= 1.0f;
                    }
                    p.process (out.data(), blockSize);
                    for (size_t i = 0; i < out.size(); ++i)
                        ASSERT_TRUE (sameBits (out[i], expected[i]))
                            << "offset " << offset << ", " << hz << " Hz, block " << blockSize << ", sample " << i;
                }
            }
}

// One phase of a steady block, worked out alone, is the one the whole block
// writes there: over drawn rates, offsets, starting phases and samples.
template <typename T>
void expectSteadyPhasesAlone (unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    for (int k = 0; k < 300; ++k)
    {
        ModPhasorT<T> p;
        const int n = 1 + (int) (unit (rng) * 1500.0);
        p.prepare ({ 48000.0, (juce::uint32) n, 1 });
        p.setRateNow ((T) std::pow (10.0, -2.0 + 5.5 * unit (rng)));
        p.phaseOffset = k % 3 == 0 ? (T) 0 : (T) unit (rng);
        p.phase = (T) unit (rng);
        if (! p.writesSteadily())
            continue;
        std::vector<T> out ((size_t) n);
        // The block is written by a copy, so p still holds the starting phase when steadyPhaseAt()
        // works out single samples from it.
        auto copy = p;
        copy.process (out.data(), n);
        for (int i : { 0, n / 3, n - 1 })
            ASSERT_TRUE (sameBits (p.steadyPhaseAt (i), out[(size_t) i])) << "case " << k << ", sample " << i << " of " << n;
    }
}

TEST (ExactRamp, ASteadyPhaseAloneIsTheBlocksPhase)
{
    expectSteadyPhasesAlone<float> (3);
    expectSteadyPhasesAlone<double> (4);
}
