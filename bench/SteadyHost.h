#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// A host playing at 120 BPM from wherever the benchmark moves its position.
struct SteadyHost : juce::AudioPlayHead
{
    double ppq = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo p;
        p.setIsPlaying (true);
        p.setBpm (120.0);
        p.setPpqPosition (ppq);
        return p;
    }
};
