#pragma once

#include "modulation/ModEngineBase.h"
#include "modulation/ModSahData.h"
#include "modulation/SettingMemo.h"

#include <array>
#include <vector>

// Modulator type 4: samples a source (one of four shapes at its own rate, or
// random values) whenever the destination clock completes a cycle, holds it,
// and optionally smooths the steps.
template <typename FloatType>
class ZelMod_SahEngine : public ZelMod2_EngineBase<FloatType>
{
public:
    using Base = ZelMod2_EngineBase<FloatType>;
    using typename Base::Block;

    static constexpr int displayStep = 256;

    ZelMod_SahEngine (ModSahData& settings, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToPosition (float ppq) override;
    void setBpm (float bpm) override;
    void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;

    float getSourceRate() const noexcept { return sourceClock.getTargetRate(); }
    float getDestinationRate() const noexcept { return destinationClock.getTargetRate(); }
    float getHeldValue() const noexcept { return heldValue; }
    float getSmoothingCoefficient() const noexcept { return smoother.coefRise; }

private:
    void updateSourceRate() noexcept;
    void updateDestinationRate() noexcept;

    std::array<const ModWaveformSet::Table*, 4> tables {};
    Phasor sourceClock;
    Phasor destinationClock;
    float heldValue = 0.0f;
    float previousDestinationPhase = 1.0f; // so the first block always samples
    OnePoleSmoother smoother;
    SettingMemo<1> smoothingCoefficient;
    int displayPosition = 0;
    ModSahData& settings;
    const int unitIndex;
};
