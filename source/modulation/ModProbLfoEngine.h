#pragma once

#include "modulation/ModEngineBase.h"
#include "modulation/ModProbLfoData.h"

#include <array>
#include <vector>

// Modulator type 1: at every cycle start, draws which of eight waves the cycle
// plays, by weight; wave 7 is a random level held for the cycle. Optionally
// each cycle also draws its rate and start phase within ranges.
template <typename FloatType>
class ZelMod_ProbLfoEngine : public ZelMod2_EngineBase<FloatType>
{
public:
    using Base = ZelMod2_EngineBase<FloatType>;
    using typename Base::Block;

    ZelMod_ProbLfoEngine (ModProbLfoData& settings, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToPosition (float ppq) override;
    void setBpm (float bpm) override;
    void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;

    int getCurrentWave() const noexcept { return currentWave; }
    float getTargetRate() const noexcept { return phasor.getTargetRate(); }
    float getPhaseOffset() const noexcept { return phasor.phaseOffset; }

private:
    void updateRate() noexcept;
    void updateRateRange() noexcept;
    void startCycle() noexcept;
    int chooseNextWave() noexcept;
    float randomPhaseOffset() noexcept;
    float waveValue (int wave, float phase) const noexcept;

    int currentWave = -1;
    std::array<ModWaveformSet::Table, ModProbLfoData::numWaves> tables;
    float randomLevel = 0.0f;
    float previousEndPhase = 1.0f;
    Phasor phasor;
    std::vector<float> phases;
    std::array<int, ModProbLfoData::numWaves> weights {};
    ModProbLfoData& settings;
    const int unitIndex;
};
