/*
 * Holds one unit's LFO settings as separate atomics, so a block may meet one setting already
 * changed and another not yet.
 */
#pragma once

#include "modulation/ParameterIdList.h"
#include "modulation/PublishedValue.h"

#include <atomic>

// One unit's LFO settings.
class ModLfoData : public ParameterReceiver
{
public:
    // Also sizes the engine's table array and limits `wave`, so the three stay in step.
    static constexpr int numWaves = 8;

    ModLfoData() = default;

    void initParameterIds (int unitIndex);

    std::atomic<int> wave { 0 };
    std::atomic<float> rate { 0.5f };
    std::atomic<bool> sync { false };
    std::atomic<float> phase { 0.0f };
    std::atomic<bool> invert { false };
    // -1 to 1, 0 at the parameter's default 0.5.
    std::atomic<float> offset { 0.0f };
    std::atomic<float> jitter { 0.0f };
    std::atomic<bool> square { false };
    std::atomic<bool> saturate { false };
    std::atomic<float> width { 0.0f };
    std::atomic<float> smoothing { 0.0f };

    // The engine's phase after the last block it rendered, skipped or measured.
    PublishedValue publishedPhase;

protected:
    void setParameterAt (int index, float value) override;
};
