#pragma once

#include "modulation/ModEngineBase.h"
#include "modulation/ModLfoData.h"

#include <array>
#include <vector>

// Modulator type 0: one of eight shapes, free at 0.01 to 20 Hz or tempo-synced,
// then invert, square, saturation, jitter, smoothing, width and offset.
template <typename FloatType>
class ZelMod_LfoEngine : public ZelMod2_EngineBase<FloatType>
{
public:
    using Base = ZelMod2_EngineBase<FloatType>;
    using typename Base::Block;

    ZelMod_LfoEngine (ModLfoData& settings, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToPosition (float ppq) override;
    void setBpm (float bpm) override;
    void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;

    float getRate() const noexcept { return phasor.getTargetRate(); }
    float getPhase() const noexcept { return phasor.phase; }

private:
    void updateRate() noexcept;
    void addJitter (float* out, int n) noexcept;

    std::array<ModWaveformSet::Table, ModLfoData::numWaves> tables;
    Phasor phasor;
    std::vector<float> phases;
    std::vector<float> jitterBuffer;
    Phasor jitterPhasor;
    std::vector<float> jitterPhases;
    float previousJitterPhase = 0.0f;
    float segmentStart = 0.0f;
    float segmentTarget = 0.0f;
    float jitterScale = 0.0f;
    OnePoleSmoother smoother;
    ModLfoData& settings;
    const int unitIndex;
};
