#pragma once

#include "engine/BlockPath.h"
#include "modulation/ModLfoEngineBase.h"
#include "modulation/ModLfoData.h"

#include <array>
#include <vector>

// Modulator type 0: one of eight shapes, free at 0.01 to 20 Hz or tempo-synced,
// then invert, square, saturation, jitter, smoothing, width and offset.
template <typename FloatType>
class ZelMod_LfoEngine : public ZelMod_LfoEngineBase<FloatType, ModLfoData>
{
public:
    using Base = ZelMod_LfoEngineBase<FloatType, ModLfoData>;
    using typename Base::Block;

    ZelMod_LfoEngine (ModLfoData& s, int unit) : Base (s, unit) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    ZQ_BLOCK_PATH void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;
    // Without jitter and smoothing the output carries no state: only the clock moves.
    ZQ_BLOCK_PATH bool skipModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart,
                         int numSamples) override;
    // Without them the peak comes from a few samples at a time, on the stack.
    ZQ_BLOCK_PATH bool peakModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart,
                         int numSamples, float& peak) override;

    float getRate() const noexcept { return phasor.getTargetRate(); }
    float getPhase() const noexcept { return phasor.phase; }

private:
    using Base::phasor;
    using Base::settings;
    using Base::tables;

    // The settings that turn phases into values, read once a block.
    struct Shape
    {
        const ModWaveformSet::Table* table = nullptr; // null for the square, made from the phase itself
        float width = 1.0f, offset = 0.0f;
    };
    static constexpr int peakPart = 64;

    ZQ_BLOCK_PATH void updateRate() noexcept;
    // Places the clock at a block's start.
    ZQ_BLOCK_PATH void placeClock (float ppq, bool isPlaying) noexcept;
    // Places and moves the clock over n samples, writing its phases into ph unless it is null.
    ZQ_BLOCK_PATH void runClock (float* ph, float ppq, bool isPlaying, int n) noexcept;
    ZQ_BLOCK_PATH Shape readShape() const noexcept;
    // Turns the phases in `values` into the wave's values, then its invert, square and saturation.
    ZQ_BLOCK_PATH void waveFromPhases (float* values, int n, const Shape& shape) const noexcept;
    // The last stages: width, offset and the clip to 0..1.
    ZQ_BLOCK_PATH void finishValues (float* values, int n, const Shape& shape) const noexcept;
    ZQ_BLOCK_PATH void addJitter (float* out, int n) noexcept;

    // What earlier blocks left at each position of a block: the jitter adds to it.
    std::vector<float> jitterBuffer;
    Phasor jitterPhasor;
    float previousJitterPhase = 0.0f;
    float segmentStart = 0.0f;
    float segmentTarget = 0.0f;
    float jitterScale = 0.0f;
    SettingMemo<1> jitterRate, smoothingCoefficient;
    OnePoleSmoother smoother;
};
