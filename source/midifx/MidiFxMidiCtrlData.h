#pragma once

#include "midifx/MidiFxDataModelBase.h"

// The Midi Ctrl effect's settings: mod wheel, aftertouch and pitch bend,
// each a value with two slots, shaped by a minimum (not for pitch bend) and a range.
class MidiFxMidiCtrlData : public MidiFxDataModelBase
{
public:
    MidiFxMidiCtrlData() = default;

    void initialise() override;
    // 0 the mod wheel, 1 aftertouch, 2 pitch bend.
    ModulatedValue* modulatedValue (int valueIndex) noexcept override;
    void writeToValueTree() override;

    ModulatedValue modWheel;
    std::atomic<float> modWheelMin { 0.0f };
    std::atomic<float> modWheelRange { 1.0f };
    ModulatedValue aftertouch;
    std::atomic<float> aftertouchMin { 0.0f };
    std::atomic<float> aftertouchRange { 1.0f };
    ModulatedValue pitchBend;
    std::atomic<float> pitchBendRange { 1.0f };

protected:
    void setParameterAt (int index, float value) override;
};
