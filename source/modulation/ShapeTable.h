#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define ZQ_SHAPE_TABLE_SSE2 1
#endif

// A function over 0..1 sampled at evenly spaced points and read by linear
// interpolation: the points, the arithmetic and its order are those of
// juce::dsp::LookupTableTransform<float> over 0..1, so every read gives the
// same value, bit for bit. (Its offset for 0..1 is -0, and adding -0 leaves
// every float as it is, so the reads leave it out.) The block reads work four
// phases at a time, where the modulators spend much of a long block.
class ShapeTable
{
public:
    void initialise (const std::function<float (float)>& f, size_t numPoints);

    // A phase in 0..1.
    float processSampleUnchecked (float phase) const noexcept { return read (points.data(), last, phase); }

    // Any phase, held to 0..1 first.
    float processSample (float phase) const noexcept { return processSampleUnchecked (juce::jlimit (0.0f, 1.0f, phase)); }

    // out[i] = processSampleUnchecked (phases[i]); out may be phases.
    void processUnchecked (const float* phases, float* out, int n) const noexcept
    {
        readBlock (points.data(), last, phases, out, n);
    }
    // The same from double phases, each rounded to float first, times `gain`.
    void processUnchecked (const double* phases, float* out, int n, float gain) const noexcept;

    // One read of points[0..last + 1] (the last twice over at least) at phase
    // 0..1: the point below phase * last and the one above, mixed.
    static float read (const float* points, int last, float phase) noexcept
    {
        const float index = (float) last * phase;
        // Held within the points only so that a phase outside 0..1 (never
        // given) cannot read outside them.
        const auto i = (unsigned int) juce::jlimit (0, last, (int) index);
        const float f = index - (float) i;
        const float x0 = points[i], x1 = points[i + 1];
        return x0 + f * (x1 - x0);
    }

    // out[i] = read (points, last, phases[i]).
    static void readBlock (const float* points, int last, const float* phases, float* out, int n) noexcept;

private:
    std::vector<float> points; // one more than sampled: the last point again
    int last = 0;
};

inline void ShapeTable::initialise (const std::function<float (float)>& f, size_t numPoints)
{
    jassert (numPoints >= 2);
    last = (int) numPoints - 1;
    points.resize (numPoints + 1);
    for (size_t i = 0; i < numPoints; ++i)
        points[i] = f (juce::jlimit (0.0f, 1.0f, juce::jmap ((float) i, 0.0f, (float) (numPoints - 1), 0.0f, 1.0f)));
    points[numPoints] = points[numPoints - 1];
}

#if ZQ_SHAPE_TABLE_SSE2
namespace ShapeTableSse
{
// Four reads at the indices in `index`: read's operations lane by lane, its
// index held to 0..last the same way.
inline __m128 interpolateFour (const float* points, __m128 index, __m128i lastIndex) noexcept
{
    __m128i k = _mm_cvttps_epi32 (index);
    k = _mm_andnot_si128 (_mm_cmplt_epi32 (k, _mm_setzero_si128()), k);
    const __m128i over = _mm_cmpgt_epi32 (k, lastIndex);
    k = _mm_or_si128 (_mm_and_si128 (over, lastIndex), _mm_andnot_si128 (over, k));
    const __m128 f = _mm_sub_ps (index, _mm_cvtepi32_ps (k));

    alignas (16) int at[4];
    _mm_store_si128 (reinterpret_cast<__m128i*> (at), k);
    const __m128 x0 = _mm_setr_ps (points[at[0]], points[at[1]], points[at[2]], points[at[3]]);
    const __m128 x1 = _mm_setr_ps (points[at[0] + 1], points[at[1] + 1], points[at[2] + 1], points[at[3] + 1]);
    return _mm_add_ps (x0, _mm_mul_ps (f, _mm_sub_ps (x1, x0)));
}
} // namespace ShapeTableSse
#endif

inline void ShapeTable::readBlock (const float* points, int last, const float* phases, float* out, int n) noexcept
{
    int i = 0;
#if ZQ_SHAPE_TABLE_SSE2
    const __m128 s = _mm_set1_ps ((float) last);
    const __m128i lastIndex = _mm_set1_epi32 (last);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (out + i, ShapeTableSse::interpolateFour (points, _mm_mul_ps (s, _mm_loadu_ps (phases + i)), lastIndex));
#endif
    for (; i < n; ++i)
        out[i] = read (points, last, phases[i]);
}

inline void ShapeTable::processUnchecked (const double* phases, float* out, int n, float gain) const noexcept
{
    int i = 0;
#if ZQ_SHAPE_TABLE_SSE2
    const __m128 s = _mm_set1_ps ((float) last), g = _mm_set1_ps (gain);
    const __m128i lastIndex = _mm_set1_epi32 (last);
    for (; i + 4 <= n; i += 4)
    {
        const __m128 low = _mm_cvtpd_ps (_mm_loadu_pd (phases + i));
        const __m128 high = _mm_cvtpd_ps (_mm_loadu_pd (phases + i + 2));
        const __m128 index = _mm_mul_ps (s, _mm_movelh_ps (low, high));
        _mm_storeu_ps (out + i, _mm_mul_ps (ShapeTableSse::interpolateFour (points.data(), index, lastIndex), g));
    }
#endif
    for (; i < n; ++i)
        out[i] = processSampleUnchecked ((float) phases[i]) * gain;
}
