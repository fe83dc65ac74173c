#pragma once

#include "modulation/ParameterIdList.h"
#include "modulation/PublishedValue.h"

#include <array>
#include <atomic>

// One unit's probability-LFO settings. The change flags tell the engine which
// derived values to recompute; it clears each when it has taken the change.
class ModProbLfoData : public ParameterReceiver
{
public:
    static constexpr int numWaves = 8;

    ModProbLfoData();

    void initParameterIds (int unitIndex);

    std::array<std::atomic<float>, numWaves> probability {};
    std::atomic<bool> rateRangeOn { false };
    std::atomic<float> rateRangeMin { 0.0f };
    std::atomic<float> rateRangeMax { 1.0f };
    std::atomic<bool> phaseRangeOn { false };
    std::atomic<float> phaseRangeMin { 0.0f };
    std::atomic<float> phaseRangeMax { 1.0f };
    std::atomic<float> rate { 0.5f };
    std::atomic<bool> sync { false };
    std::atomic<float> phase { 0.0f };
    std::atomic<bool> invert { false };
    std::atomic<bool> square { false };
    std::atomic<bool> saturate { false };

    std::atomic<bool> rateChanged { true };
    std::atomic<bool> rateRangeChanged { true };
    std::atomic<bool> phaseRangeChanged { true };
    std::atomic<bool> probabilitiesChanged { true };

    PublishedValue publishedLevel;

protected:
    void setParameterAt (int index, float value) override;
};
