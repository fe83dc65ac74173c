#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slider made without a text box. juce::Slider's default has one, and builds
// a label for it (again at each later look, style or colour change) until the
// box is turned off, which costs the editor's opening for nothing where the
// slider never shows one.
class BareSlider : public juce::Slider
{
public:
    explicit BareSlider (SliderStyle style = LinearHorizontal) : juce::Slider (style, NoTextBox) {}
};
