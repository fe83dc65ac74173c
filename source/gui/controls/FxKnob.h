#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/RotaryKnobSetup.h"

// The learnable parameter knob of the pages. Bipolar knobs (names in
// KnobNameList) catch at their centre; a stepping knob moves exactly one
// step per wheel event. It repaints when a modulation depth it shows changes.
class FxKnob : public juce::Slider,
               public juce::Value::Listener
{
public:
    // Made without a text box, which every page turns off: a slider made with
    // one builds a label again at every later style, look or colour change.
    FxKnob() : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox) {}

    void setParameterId (const juce::String& id) { paramId = id; }
    const juce::String& getParameterId() const noexcept { return paramId; }

    void mouseDown (const juce::MouseEvent&) override;
    double snapValue (double attemptedValue, juce::Slider::DragMode) override;

    using juce::Slider::valueChanged;
    void valueChanged (juce::Value&) override;

    // Wheel stepping: off, or by stepMode 0 (stepCount steps of stepSize),
    // 1 (whole numbers 0 to 127) or 2 (whole numbers -60 to 60).
    bool steppingEnabled = false;
    int stepMode = 0;
    double stepCount = 12.0;
    double stepSize = 1.0 / 12.0;

    // The depths of the knob's two modulation slots, which it shows.
    juce::Value modDepthValues[2];

private:
    double stepFrom (double base, bool up) const;

    juce::SharedResourcePointer<KnobNameList> knobNames;
    juce::String paramId;
    double lastSnapped = 0.0;
};
