#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <cstring>

// The plug-in makes no sound: every output sample must be a plain 0. A
// host's wrapper mostly hands back the channels the last block left silent;
// writing them again would take every line of them for writing, so a channel
// is read first and written only when it holds anything else (-0 and NaN too).
namespace SilentOutput
{
inline bool holdsOnlyZeros (const float* samples, int n) noexcept
{
    // Eight samples a turn in independent lanes, so the loads need not wait
    // on one another.
    std::uint64_t lanes[4] {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 4; ++k)
        {
            std::uint64_t bits;
            std::memcpy (&bits, samples + i + 2 * k, sizeof (bits));
            lanes[k] |= bits;
        }

    std::uint32_t rest = 0;
    for (; i < n; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        rest |= bits;
    }
    return (lanes[0] | lanes[1] | lanes[2] | lanes[3] | rest) == 0;
}

inline void silence (juce::AudioBuffer<float>& audio, int n) noexcept
{
    if (audio.hasBeenCleared())
        return;
    for (int c = 0; c < audio.getNumChannels(); ++c)
        if (! holdsOnlyZeros (audio.getReadPointer (c), n))
            juce::FloatVectorOperations::clear (audio.getWritePointer (c), n);
}
} // namespace SilentOutput
