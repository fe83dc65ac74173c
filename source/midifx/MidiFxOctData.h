#pragma once

#include "midifx/MidiFxDataModelBase.h"

// The Octave effect's settings: a shift of -2 to +2 octaves with two slots.
class MidiFxOctData : public MidiFxDataModelBase
{
public:
    MidiFxOctData() = default;

    void initialise() override;
    void updateModActiveFlag (int valueIndex) override;
    void writeToValueTree() override;

    ModulatedValue octave;

protected:
    void setParameterAt (int index, float value) override;
};
