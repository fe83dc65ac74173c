#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host at 120 BPM, playing (or stopped) at wherever the benchmark moves its position.
struct SteadyHost : juce::AudioPlayHead
{
    double ppq = 0.0;
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo p;
        p.setIsPlaying (playing);
        p.setBpm (120.0);
        p.setPpqPosition (ppq);
        return p;
    }
};
