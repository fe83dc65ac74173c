#pragma once

#include "modulation/ModLfoEngineBase.h"
#include "modulation/ModProbLfoData.h"

#include <array>
#include <vector>

// Modulator type 1: at every cycle start, draws which of eight waves the cycle
// plays, by weight; wave 7 is a random level held for the cycle. Optionally
// each cycle also draws its rate and start phase within ranges.
template <typename FloatType>
class ZelMod_ProbLfoEngine : public ZelMod_LfoEngineBase<FloatType, ModProbLfoData>
{
public:
    using Base = ZelMod_LfoEngineBase<FloatType, ModProbLfoData>;
    using typename Base::Block;

    ZelMod_ProbLfoEngine (ModProbLfoData& s, int unit) : Base (s, unit) {}

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;

    int getCurrentWave() const noexcept { return currentWave; }
    float getTargetRate() const noexcept { return phasor.getTargetRate(); }
    float getPhaseOffset() const noexcept { return phasor.phaseOffset; }

    // The first sample after 0 of n phases where the clock's own phase (the
    // phase less the offset, modulo 1) falls back, or -1.
    static int firstWrap (const float* ph, int n, float offset) noexcept;

private:
    using Base::phasor;
    using Base::settings;
    using Base::tables; // table 7 is never read: wave 7 is the random level

    void updateRate() noexcept;
    void updateRateRange() noexcept;
    void startCycle() noexcept;
    int chooseNextWave() noexcept;
    float randomPhaseOffset() noexcept;
    float waveValue (int wave, float phase) const noexcept;
    // The current cycle's wave at each of n phases; out may be ph.
    void writeWave (float* out, const float* ph, int n) const noexcept;


    int currentWave = -1;
    float randomLevel = 0.0f;
    float previousEndPhase = 1.0f;
    std::array<int, ModProbLfoData::numWaves> weights {};
};
