#pragma once

#include "engine/BlockPath.h"
#include "modulation/HeldChannel.h"
#include "modulation/LinearRamp.h"
#include "modulation/ModEngineBase.h"
#include "modulation/ModMacroData.h"

#include <array>

// The eight macros as eight channels: the four knobs glide to a new value over
// 10 ms, the four buttons switch at the block start. A channel at rest is
// written only when its value changes: nothing else writes these channels.
template <typename FloatType>
class ZelMod_MacroEngine : public ZelMod2_EngineBase<FloatType>
{
public:
    using Base = ZelMod2_EngineBase<FloatType>;
    using typename Base::Block;

    static constexpr int numKnobs = 4;

    explicit ZelMod_MacroEngine (ModMacroData* settings) : settings (settings) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void setBpm (float) override {}

    // `block` holds the eight macro channels, knobs first.
    ZQ_BLOCK_PATH void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;

    int getRampLength() const noexcept { return rampLength; }

    // True, with the value, where the first numSamples samples of macro m's
    // channel, at `channel`, hold one value since this engine last wrote them.
    bool holds (int m, const float* channel, int numSamples, float& value) const noexcept
    {
        return juce::isPositiveAndBelow (m, ModMacroData::numMacros) && held[(size_t) m].holds (channel, numSamples, value);
    }

private:
    // True when every channel of `block` already holds the value the settings
    // ask for over n samples: nothing moved since a block at rest.
    bool unchangedSinceRest (Block& block, int n) const noexcept;

    std::array<LinearRamp, numKnobs> knobs;
    std::array<HeldChannel, ModMacroData::numMacros> held;
    ModMacroData* settings = nullptr;
    int rampLength = 0;

    // The last block that left every knob at rest: its raw settings, its
    // channels and its length.
    std::array<float, ModMacroData::numMacros> restValues {};
    std::array<const float*, ModMacroData::numMacros> restChannels {};
    int restLength = 0;
};
