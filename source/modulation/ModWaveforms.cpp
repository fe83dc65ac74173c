/*
 * Defines the unit-cycle shapes as plain functions and samples each into a table when a
 * ModWaveformSet is built. The shapes array links an index to its function, and both the tables
 * and getWaveformFunction go through it. cubicBezier serves the one shape that has to be solved
 * for its curve parameter.
 */
#include "modulation/ModWaveforms.h"

#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float fourPi = 12.566371f;
// 0.5^-1.8: joins the two halves of the S-curves at 0.5.
const float sKnee = std::pow (0.5f, -1.8f);

// A raised-cosine bell: 0.46 - 0.5 + 0.04 = 0 at x = 0 and 0.46 + 0.5 + 0.04 = 1 at 0.5.
float bellSum (float x) noexcept { return 0.46f - 0.5f * std::cos (twoPi * x) + 0.04f * std::cos (fourPi * x); }
float triangleOf (float u) noexcept { u *= 2.0f; return u <= 1.0f ? u : 2.0f - u; }

float waveBell (float x) { return juce::jlimit (0.0f, 1.0f, bellSum (x)); }
float waveBellShifted (float x) { return bellSum (x + 0.5f); }
float waveTriangle (float x) { return triangleOf (x); }
float waveTriangleShifted (float x)
{
    // triangleOf is right only for 0 to 1, so the shifted phase wraps: 0.75 becomes 0.25 and gives
    // 0.5, where 1.25 would give -0.5.
    float u = x + 0.5f;
    if (u >= 1.0f)
        u -= 1.0f;
    return triangleOf (u);
}
float wavePeak (float x) { return std::pow (1.0f - 2.0f * std::abs (x - 0.5f), 2.3f); }
// Rises slowly to 1 at the middle, then stays high and drops steeply near the end: about 0.14 at
// 0.25 but 0.81 at 0.75.
float waveAsymmetricPeak (float x)
{
    const float b = 1.0f - 2.0f * std::abs (x - 0.5f);
    return x <= 0.5f ? std::pow (b, 2.8f) : std::pow (b, 0.3f);
}
float waveRampUp (float x) { return x; }
float waveSRise (float x) { return x < 0.5f ? std::pow (x, 2.8f) * sKnee : 1.0f - std::pow (1.0f - x, 2.8f) * sKnee; }
float waveBezier (float x) { return cubicBezier (x, 0.1f, 1.5f, 0.9f, -0.5f); }
float waveRampDown (float x) { return 1.0f - x; }
float waveSFall (float x) { return x < 0.5f ? 1.0f - std::pow (x, 2.8f) * sKnee : std::pow (1.0f - x, 2.8f) * sKnee; }
float waveInvertedQuartic (float x) { return 1.0f - std::pow (x, 4.0f); }
// Rises to 0.65, falls back to 0.35, then rises to 1; the slopes are chosen so the pieces meet at
// 0.35 and 0.65.
float waveSegmentsA (float xf)
{
    const double x = xf;
    if (x < 0.35) return (float) (1.85714 * x);
    if (x < 0.65) return (float) (1.0 - x);
    return (float) (1.85714 * x - 0.85714);
}
float waveSegmentsB (float xf)
{
    const double x = xf;
    if (x < 0.35) return (float) (1.0 - 1.85714 * x);
    if (x < 0.65) return (float) x;
    return (float) (1.85714 - 1.85714 * x);
}
float waveSquareLow (float x) { return x <= 0.5f ? 1.0f : 0.0f; }
float waveSquareHigh (float x) { return x > 0.5f ? 1.0f : 0.0f; }
float waveConstantOne (float) { return 1.0f; }
float waveThreeSteps (float x) { return x <= 0.333333f ? 0.0f : (x <= 0.666666f ? 0.5f : 1.0f); }
float waveFourSteps (float x)
{
    if (x <= 0.25f) return 0.0f;
    if (x <= 0.5f) return 0.333333f;
    if (x <= 0.75f) return 0.666666f;
    return 1.0f;
}

using Shape = float (*) (float);
// Wave lists elsewhere select shapes by position here, so reordering entries changes what those
// settings play.
const Shape shapes[ModWaveformSet::numShapes] = {
    waveBell, waveBellShifted, waveTriangle, waveTriangleShifted, wavePeak, waveAsymmetricPeak, waveRampUp,
    waveSRise, waveBezier, waveRampDown, waveSFall, waveInvertedQuartic, waveSegmentsA, waveSegmentsB,
    waveSquareLow, waveSquareHigh, waveSquareHigh, waveConstantOne, waveBell, waveThreeSteps, waveFourSteps
};
} // namespace

ModWaveformSet::ModWaveformSet()
{
    for (int i = 0; i < numShapes; ++i)
        shapeTables[(size_t) i].initialise (getWaveformFunction (i), tablePoints);
}

std::function<float (float)> ModWaveformSet::getWaveformFunction (int index) const
{
    // An index past the end gives shape 0 here, while table() clamps it to the last shape.
    if (index < 0 || index >= numShapes)
        index = 0;
    return shapes[index];
}

float cubicBezier (float x, float p1x, float p1y, float p2x, float p2y) noexcept
{
    // Coefficients of x(t) = ((a t + b) t + c) t, which is solved for t before y is evaluated.
    const float c = 3.0f * p1x;
    const float b = 3.0f * p2x - 6.0f * p1x;
    const float a = 1.0f - 3.0f * p2x + 3.0f * p1x;

    float t = x;
    for (int step = 0; step < 5; ++step)
    {
        const float slope = 3.0f * a * t * t + 2.0f * b * t + c;
        // A flat tangent would divide by zero, so that step leaves t as it is.
        if (slope != 0.0f)
            t -= (((a * t + b) * t + c) * t - x) / slope;
        // Keeps an overshooting step on the curve's 0 to 1 range.
        t = juce::jlimit (0.0f, 1.0f, t);
    }

    return ((1.0f - 3.0f * p2y + 3.0f * p1y) * t + (3.0f * p2y - 6.0f * p1y)) * t * t + 3.0f * p1y * t;
}
