#pragma once

#include "midifx/MidiFxDataModelBase.h"

#include <array>

// The Harmonizer's settings: six voices, each a pitch shift (-36 to +36, 0 is
// off) and a velocity factor (0.01 to 2), every one with two slots.
class MidiFxHarmonizerData : public MidiFxDataModelBase
{
public:
    static constexpr int numVoices = 6;

    MidiFxHarmonizerData();

    void initialise() override;
    // Value 2v is voice v's shift, 2v + 1 its velocity factor (v from 0).
    ModulatedValue* modulatedValue (int valueIndex) noexcept override;
    void writeToValueTree() override;

    std::array<ModulatedValue, numVoices> shift;
    std::array<ModulatedValue, numVoices> velocityFactor;

protected:
    void setParameterAt (int index, float value) override;
};
