#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The units' number boxes: dragged up and down (or sideways) over a 1.3 pi to
// 2.7 pi arc that stops at its ends, the look drawing the value text.
inline void setUpUnitNumberBox (juce::Slider& box)
{
    // The text box goes first: a slider that has one builds its label again
    // at each change of style.
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}
