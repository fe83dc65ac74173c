#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

// Three rising S-curves on 0..1, sampled once into 512-point tables that the whole
// process shares, so depth and knob shaping never computes powers at audio rate:
//     curve 0: 3x^2.3 - 2x^3.3   (the modulation depth curve; 0.406 at 0.5)
//     curve 1: 3x^3.1 - 2x^4.5   (0.261 at 0.5)
//     curve 2: 3x^3.8 - 2x^5.2   (0.161 at 0.5)
// Hold a set through juce::SharedResourcePointer: the first holder builds it, the last
// one deletes it.
template <typename FloatType>
class CurveTableSet
{
public:
    using Table = juce::dsp::LookupTableTransform<FloatType>;

    static constexpr int numCurves = 3;
    static constexpr size_t numPoints = 512;

    CurveTableSet()
    {
        static constexpr FloatType exponents[numCurves][2] = { { (FloatType) 2.3, (FloatType) 3.3 },
                                                               { (FloatType) 3.1, (FloatType) 4.5 },
                                                               { (FloatType) 3.8, (FloatType) 5.2 } };

        for (int c = 0; c < numCurves; ++c)
        {
            const auto a = exponents[c][0], b = exponents[c][1];
            curves[(size_t) c].initialise ([a, b] (FloatType x)
                                           { return (FloatType) 3 * std::pow (x, a) - (FloatType) 2 * std::pow (x, b); },
                                           (FloatType) 0, (FloatType) 1, numPoints);
        }
    }

    // Curve c at x, x clamped to 0..1, interpolated between the nearest points.
    FloatType operator() (int c, FloatType x) const noexcept { return curves[(size_t) c].processSample (x); }

    const Table& curve (int c) const noexcept { return curves[(size_t) c]; }

    // 0 at 0, t(x) above, -t(|x|) below: a signed depth shaped by a curve.
    static FloatType signedCurve (const Table& t, FloatType x) noexcept
    {
        if (x > 0)
            return t.processSample (x);
        if (x < 0)
            return -t.processSample (-x);
        return 0;
    }

private:
    std::array<Table, numCurves> curves;

    JUCE_DECLARE_NON_COPYABLE (CurveTableSet)
};

// Single precision, for the engines and the audio-side data.
class EngineCurveTables : public CurveTableSet<float>
{
};

// Double precision, for the knob look-and-feels and the modulatable knob.
class KnobCurveTables : public CurveTableSet<double>
{
};
