#pragma once

#include "midifx/CurveText.h"
#include "midifx/MidiFxDataModelBase.h"

// The Velocity effect's settings: random spread and a velocity range, each
// with two slots, and the drawn 1,024-point curve. The curve exists twice:
// the engine curve, handed to the audio thread under `lock`, and the saved
// curve, written into the state as "tablestr" text.
class MidiFxVeloData : public MidiFxDataModelBase
{
public:
    using Curve = CurveText::Curve;

    MidiFxVeloData();

    void initialise() override;
    // 0 the random amount, 1 the range high, 2 the range low.
    ModulatedValue* modulatedValue (int valueIndex) noexcept override;
    void writeToValueTree() override;

    // State loader: replaces both curves from "tablestr" text. Empty, short or
    // undecodable text leaves both curves as they are.
    void readCurveFromBase64 (const juce::String& text);
    void writeCurveToBase64 (juce::String& text) const;

    // The unit panel's hand-over of a newly drawn curve (message thread).
    void setCurve (const Curve& points);

    // Audio thread: when a new curve waits, copies the engine curve into
    // `dest`, clears the flag and returns true. Never waits on the lock.
    bool takeCurve (Curve& dest) noexcept;

    Curve getSavedCurve() const;

    ModulatedValue randomAmount;
    ModulatedValue rangeHigh { 1.0f };
    ModulatedValue rangeLow;
    std::atomic<bool> curveChanged { true };

protected:
    void setParameterAt (int index, float value) override;

private:
    Curve engineCurve;
    Curve savedCurve;
};
