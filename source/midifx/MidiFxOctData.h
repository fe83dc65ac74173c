#pragma once

#include "midifx/MidiFxDataModelBase.h"

// The Octave effect's settings: a shift of -2 to +2 octaves with two slots.
class MidiFxOctData : public MidiFxDataModelBase
{
public:
    MidiFxOctData() = default;

    void initialise() override;
    ModulatedValue* modulatedValue (int valueIndex) noexcept override { return valueIndex == 0 ? &octave : nullptr; }
    void writeToValueTree() override;

    ModulatedValue octave;

protected:
    void setParameterAt (int index, float value) override;
};
