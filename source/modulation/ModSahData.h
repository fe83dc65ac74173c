#pragma once

#include "modulation/ParameterIdList.h"

#include <atomic>

// One unit's sample-and-hold settings, its rate-change flags and the two
// output samples the engine publishes for the display.
class ModSahData : public ParameterReceiver
{
public:
    enum SourceWave { bell = 0, triangle, rampUp, rampDown, random };

    ModSahData() = default;

    void initParameterIds (int unitIndex);

    std::atomic<int> sourceWave { bell };
    std::atomic<float> sourceRate { 0.5f };
    std::atomic<bool> sourceSync { false };
    std::atomic<float> sourcePhase { 0.0f };
    std::atomic<float> destinationRate { 0.5f };
    std::atomic<bool> destinationSync { false };
    std::atomic<float> smoothing { 0.0f };

    std::atomic<bool> sourceRateChanged { true };
    std::atomic<bool> destinationRateChanged { true };

    std::atomic<float> displayValueA { 0.0f };
    std::atomic<float> displayValueB { 0.0f };

protected:
    void setParameterAt (int index, float value) override;
};
