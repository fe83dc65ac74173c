/*
 * Holds the units' types and switches as atomics, written through ParameterReceiver by list
 * position.
 */
#pragma once

#include "modulation/ParameterIdList.h"

#include <array>
#include <atomic>

// Type and power of the four modulation units.
class ModUnitData : public ParameterReceiver
{
public:
    // setParameterAt clamps to the first and last entries, so a new type must go before
    // sampleAndHold or that limit must change.
    enum Type { lfo = 0, probLfo, stepLfo, mpe, sampleAndHold };
    static constexpr int numUnits = 4;

    ModUnitData();

    void initParameterIds();

    std::array<std::atomic<int>, numUnits> type {};
    std::array<std::atomic<bool>, numUnits> on {};

protected:
    void setParameterAt (int index, float value) override;
};
