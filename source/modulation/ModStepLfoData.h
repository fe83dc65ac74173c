#pragma once

#include "modulation/ParameterIdList.h"
#include "modulation/PublishedValue.h"

#include <array>
#include <atomic>

// One unit's step-LFO settings: sixteen steps of shape, level, on value and
// rate, the speed, the looping window and the swing.
class ModStepLfoData : public ParameterReceiver
{
public:
    static constexpr int numSteps = 16;
    static constexpr int numWaves = 13;
    static constexpr int numSpeeds = 25;
    static constexpr int numNoteValues = 25;

    ModStepLfoData();

    void initParameterIds (int unitIndex);

    // The mode-2 rate parameter (0 to 1) as a multiplier: 0.1 at 0, 1 at 0.5, 20 at 1.
    static float modeTwoMultiplier (float value) noexcept;

    std::array<std::atomic<int>, numSteps> wave {};
    std::array<std::atomic<float>, numSteps> level {};
    // 0 follows the speed; 1 to 25 pick a note value.
    std::array<std::atomic<int>, numSteps> modeOneRate {};
    std::array<std::atomic<float>, numSteps> modeTwoRate {};
    std::array<std::atomic<float>, numSteps> stepOn {};
    // Written by the engine from the mode-1 rates.
    std::array<std::atomic<float>, numSteps> modeOneRateHz {};
    std::atomic<int> stepRateMode { 0 };
    std::atomic<int> speed { 9 };
    std::atomic<int> start { 0 };
    // The window holds size + 1 steps.
    std::atomic<int> size { 15 };
    std::atomic<float> swing { 0.5f };

    std::atomic<bool> speedChanged { true };
    std::atomic<bool> stepRatesChanged { true };

    PublishedValue publishedStep;

protected:
    void setParameterAt (int index, float value) override;
};
