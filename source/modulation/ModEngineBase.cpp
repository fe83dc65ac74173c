#include "modulation/ModEngineBase.h"

#include <cmath>

namespace
{
constexpr float dotted = 0.666667f;
constexpr float triplet = 1.5f;

// Period in bars and the dotted or triplet factor, from the longest period to the shortest.
struct SyncEntry { float bars; float factor; };
constexpr SyncEntry syncTable[27] = {
    { 16.0f, 1.0f },     { 8.0f, 1.0f },       { 4.0f, 1.0f },       { 2.0f, dotted },    { 4.0f, triplet },
    { 2.0f, 1.0f },      { 1.0f, dotted },     { 2.0f, triplet },    { 1.0f, 1.0f },      { 0.5f, dotted },
    { 1.0f, triplet },   { 0.5f, 1.0f },       { 0.25f, dotted },    { 0.5f, triplet },   { 0.25f, 1.0f },
    { 0.125f, dotted },  { 0.25f, triplet },   { 0.125f, 1.0f },     { 0.0625f, dotted }, { 0.125f, triplet },
    { 0.0625f, 1.0f },   { 0.03125f, dotted }, { 0.0625f, triplet }, { 0.03125f, 1.0f },  { 0.015625f, dotted },
    { 0.03125f, triplet }, { 0.015625f, 1.0f }
};
} // namespace

template <typename FloatType>
float ZelMod2_EngineBase<FloatType>::rateFromSyncValue (float value, float bpm) noexcept
{
    // 26.9999 so that a value of 1 still selects the last entry; a value that is
    // not a number selects the first.
    const float scaled = value * 26.9999f;
    const int index = scaled >= 0.0f ? juce::jmin ((int) juce::jmin (scaled, 26.0f), 26) : 0;
    const auto& e = syncTable[index];
    return bpm / 240.0f / e.bars * e.factor;
}

template class ZelMod2_EngineBase<float>;
