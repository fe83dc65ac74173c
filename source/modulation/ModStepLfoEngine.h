#pragma once

#include "engine/SwingWarpTable.h"
#include "modulation/ModEngineBase.h"
#include "modulation/ModStepLfoData.h"

#include <array>
#include <vector>

// Modulator type 2: sixteen steps in time with the host, each with a shape,
// level, on value and rate; a window of steps loops across the sixteen-step
// cycle, and every step restarts its shape.
template <typename FloatType>
class ZelMod_StepLfoEngine : public ZelMod2_EngineBase<FloatType>
{
public:
    using Base = ZelMod2_EngineBase<FloatType>;
    using typename Base::Block;

    // Step lengths: divisions of a bar, times 1, 1.5 (triplet) or 0.67 (dotted).
    struct NoteValue { double divisions; double multiplier; };

    ZelMod_StepLfoEngine (ModStepLfoData& settings, int unitIndex);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void buildWaveTables() override;
    void syncToPosition (float ppq) override;
    void setBpm (float bpm) override;
    void processModulation (Block& block, float ppq, bool isPlaying, int loopRestartSample,
                            bool loopRestart, int numSamples) override;

    int getWindowStep() const noexcept { return windowStep; }
    int getCurrentStep() const noexcept { return currentStep; }
    double getDefaultStepRate() const noexcept { return defaultStepRate; }

    static const std::array<NoteValue, ModStepLfoData::numSpeeds> speedTable;
    static const std::array<NoteValue, ModStepLfoData::numNoteValues> noteValueTable;

private:
    void updateRate() noexcept;
    double stepRate (int step) const noexcept;
    static int stepOf (double x) noexcept { return juce::jlimit (0, 15, (int) (x * 15.99999999)); }

    std::array<const ModWaveformSet::Table*, ModStepLfoData::numWaves> tables {};
    PhasorDouble stepClock;
    int currentStep = -1;
    int windowStep = 0;
    int cycleCount = 0;
    double previousStepPhase = -1.0;
    PhasorDouble shapeClock;
    double defaultStepRate = 1.0;
    std::array<int, 64> order {};
    SwingWarpTable swingWarp;
    ModStepLfoData& settings;
    const int unitIndex;
};
