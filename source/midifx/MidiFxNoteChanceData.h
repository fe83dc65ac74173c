#pragma once

#include "midifx/MidiFxDataModelBase.h"

#include <array>

// The Note Chance effect's settings: the chance and the target range (each
// with two slots) and twelve target-key switches, C to B.
class MidiFxNoteChanceData : public MidiFxDataModelBase
{
public:
    using KeyTable = std::array<bool, 12>;

    MidiFxNoteChanceData() = default;

    void initialise() override;
    // 0 the chance, 1 the target high, 2 the target low.
    ModulatedValue* modulatedValue (int valueIndex) noexcept override;
    void writeToValueTree() override;

    // Audio thread: when a key changed, clears the flag first and then copies
    // the keys, so a key stored during the copy raises the flag again.
    bool takeKeyTable (KeyTable& dest) noexcept;

    ModulatedValue chance { 1.0f };
    ModulatedValue targetHigh { 1.0f };
    ModulatedValue targetLow;
    std::array<std::atomic<bool>, 12> targetKey {};
    std::atomic<bool> keyTableChanged { true };

protected:
    void setParameterAt (int index, float value) override;
};
