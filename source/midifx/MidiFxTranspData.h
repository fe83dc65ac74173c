#pragma once

#include "midifx/MidiFxDataModelBase.h"

// The Transpose effect's settings: -12 to +12 semitones with two slots, or
// follow the keys of a 25-key range of the incoming MIDI.
class MidiFxTranspData : public MidiFxDataModelBase
{
public:
    // No key matches until the processor has applied its note map.
    static constexpr int noKeyRangeBase = 129;

    MidiFxTranspData() = default;

    void initialise() override;
    ModulatedValue* modulatedValue (int valueIndex) noexcept override { return valueIndex == 0 ? &transpose : nullptr; }
    void writeToValueTree() override;

    ModulatedValue transpose;
    std::atomic<bool> midiControl { false };
    // Lowest note of the key range; set by the processor, not a parameter.
    std::atomic<int> keyRangeBase { noKeyRangeBase };

protected:
    void setParameterAt (int index, float value) override;
};
