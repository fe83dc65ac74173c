#pragma once

#include "gui/controls/KnobDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Rotary sliders drawn as number boxes and bars. Each look reads only the
// slider it draws: size, value, name, enablement, hover and colours.

// A framed box whose value text follows the slider's name ("Velo" 0 to 127,
// "Gate" a percentage, "Oct" a signed octave, ...). Disabled, the box is
// filled in "unenableboxcolor" and shows no text.
class ZelCLAF_NumbBoxSliderNoLabel : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING

    // The text the box shows for a slider of this name at value v, and its font factor.
    static juce::String valueText (juce::Slider& slider, float v);
    static float fontFactor (const juce::String& name);
};

// A rounded filled box with the slider's own value text.
class ZelCLAF_MinMaxNumbBoxSlider : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING
};

// The snapshot chainer's arrow-shaped step box showing a snapshot 1 to 12.
class ZelCLAF_ChainerStepNumbBoxSliderl : public ZelCLAF_Base
{
public:
    ZelCLAF_ChainerStepNumbBoxSliderl();
    ZQ_ROTARY_SLIDER_DRAWING

    static juce::String stepText (double value);

private:
    juce::Path outline; // rescaled to each box drawn
};

// A plain box with the slider's own value text (the Note Echo step shifts).
class ZelCLAF_NoteEchoNumbBox : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING
};

// A horizontal bar as long as the value (0 to 1) is large.
class ZelCLAF_ProbSlider : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING
};

// "Smooth :" over the value as a three-digit percentage.
class ZelCLAF_SmthSlider : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING

    static juce::String valueText (double value);
};
