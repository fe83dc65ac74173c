#pragma once

#include "midifx/MidiFxDataModelBase.h"

#include <array>

// The Midi CC effect's settings: eight controller slots, each a target
// (0 off, t = 1 to 128 sends controller t - 1), a value with two slots, a
// minimum and a range.
class MidiFxCcData : public MidiFxDataModelBase
{
public:
    static constexpr int numSlots = 8;

    struct Slot
    {
        ModulatedValue value;
        std::atomic<int> target { 0 };
        std::atomic<float> minimum { 0.0f };
        std::atomic<float> range { 1.0f };
    };

    MidiFxCcData() = default;

    void initialise() override;
    // Value k is slot k's value (k from 0).
    ModulatedValue* modulatedValue (int valueIndex) noexcept override;
    void writeToValueTree() override;

    std::array<Slot, numSlots> slots;

protected:
    void setParameterAt (int index, float value) override;
};
