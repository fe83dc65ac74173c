#pragma once

#include "midifx/MidiFxDataModelBase.h"

#include <array>

// The Note Echo effect's settings: the delay (sixteenths or free time), its
// offset, the number of repeats, the pitch step, one slot each for delay,
// offset, repeat and pitch, and per echo step a velocity, a switch and a shift.
class MidiFxNoteEchoData : public MidiFxDataModelBase
{
public:
    static constexpr int numSteps = 8;

    MidiFxNoteEchoData();

    void initialise() override;
    void writeToValueTree() override;

    std::atomic<float> delaySyncedTime { 0.0f };
    std::atomic<float> delayFreeTime { 0.0f };
    ModRouting delayMod;
    std::atomic<bool> delaySync { true };
    ModulatedValue offset;
    ModulatedValue repeat;
    ModulatedValue pitch;
    std::array<std::atomic<float>, numSteps> stepVelocity {};
    std::array<std::atomic<bool>, numSteps> stepOn {};
    std::array<std::atomic<float>, numSteps> stepShift {};

protected:
    void setParameterAt (int index, float value) override;
};
