#pragma once

#include "midifx/MidiFxProcBase.h"

#include <array>

class MidiFxHarmonizerData;

// Harmonizer: up to six voices per live step event, and per echo that an
// earlier effect added in this block. A voice sounds when its shift is not 0
// and its velocity factor is above 0.
class ZelMidiFX_HarmonizerEngine : public ZelMidiFxProcBase
{
public:
    static constexpr int maxVoices = 6;

    explicit ZelMidiFX_HarmonizerEngine (MidiFxHarmonizerData* model) : data (model) {}

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

private:
    struct Voice
    {
        float factor = 1.0f;
        int shift = 0;
    };

    int buildVoices (const juce::dsp::AudioBlock<float>& modBlock, int readIndex) noexcept;
    static MidiFxNote voiceOf (const MidiFxNote& parent, const Voice& v) noexcept;

    MidiFxHarmonizerData* data;
    std::array<Voice, maxVoices> voices {};
};
