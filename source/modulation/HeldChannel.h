#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/BlockPath.h"

#include <cstring>

// Remembers that the first samples of a channel hold one value, so a channel
// that keeps its value (a macro at rest, a unit switched off) is not rewritten
// every block. Nothing else may write the channel between fills.
struct HeldChannel
{
    void fill (float* channel, float value, int numSamples) noexcept
    {
        // Compared bit for bit: a 0 must not stand in for a -0.
        const bool same = channel == data && std::memcmp (&value, &held, sizeof (float)) == 0;
        if (same && length >= numSamples)
            return;

        juce::FloatVectorOperations::fill (channel, value, numSamples);
        length = same ? juce::jmax (length, numSamples) : numSamples;
        data = channel;
        held = value;
    }

    // The channel was written with something else. Stores only when it
    // knew something: a channel that runs every block leaves this line alone.
    void forget() noexcept { storeIfChanged (length, 0); }

    // True, with the value, where the first numSamples samples of `channel`
    // are known to hold one value.
    bool holds (const float* channel, int numSamples, float& value) const noexcept
    {
        if (channel != data || numSamples > length || numSamples < 1)
            return false;
        value = held;
        return true;
    }

private:
    const float* data = nullptr;
    float held = 0.0f;
    int length = 0;
};
