#pragma once

#include "modulation/ModEngineBase.h"
#include "modulation/ModMpeData.h"
#include "modulation/SettingMemo.h"

#include <array>
#include <vector>

// Modulator type 3: loops the curve drawn in the editor (1,024 points), free
// at 0.01 to 10 Hz or once per note value of the host tempo.
template <typename FloatType>
class ZelMod_MpeEngine : public ZelMod2_EngineBase<FloatType>
{
public:
    using Base = ZelMod2_EngineBase<FloatType>;
    using typename Base::Block;

    static constexpr int curvePoints = CurveText::numPoints;

    ZelMod_MpeEngine (ModMpeData& settings, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToPosition (float ppq) override;
    void setBpm (float bpm) override;
    void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;
    // The curve is read, never changed by the output: only the clock moves.
    bool skipModulation (float ppq, bool isPlaying, int loopRestartSample, bool loopRestart,
                         int numSamples) override;

    float getRate() const noexcept { return phasor.getTargetRate(); }
    float getPhase() const noexcept { return phasor.phase; }
    // For a test that places the loop: the phase of the next sample.
    void setPhase (float p) noexcept { phasor.phase = p; }

private:
    void updateRate() noexcept;
    // Takes a new curve and the rate, places and moves the clock over n
    // samples, writing its phases into ph unless it is null.
    void runClock (float* ph, float ppq, bool isPlaying, int n) noexcept;
    void publishPosition (int n) noexcept;

    Phasor phasor;
    float freeValue = 0.5f;
    float syncedValue = 0.5f;
    SettingMemo<4> rateMemo;
    // The curve and a copy of its first point after it.
    std::array<float, curvePoints + 1> table {};
    ModMpeData::Curve workingCopy {};
    ModMpeData& settings;
    const int unitIndex;
    int publishCountdown = 0;
    int publishInterval = 1000;
};
