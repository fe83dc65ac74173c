#pragma once

#include "gui/theme/ZelCLAF_Base.h"

#define ZQ_LINEAR_SLIDER_DRAWING                                                                                      \
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,                     \
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

// A vertical bar with a gradient and a bright top edge (multi-slider rows).
class ZelCLAF_MSlider : public ZelCLAF_Base
{
public:
    ZQ_LINEAR_SLIDER_DRAWING
};

// A horizontal groove with a round thumb kept between 7 % and 93 % of the width.
class ZelCLAF_HoriSlider : public ZelCLAF_Base
{
public:
    ZQ_LINEAR_SLIDER_DRAWING

    // Where the thumb sits for a slider position on a slider w wide.
    static float thumbX (float sliderPos, int w);

private:
    float grooveThickness = 0.0f;
    juce::Rectangle<int> bounds;
    juce::Line<float> groove;
};

// Five boxes for the octaves -2 to +2, the selected one filled.
class ZelCLAF_OctSlider : public ZelCLAF_Base
{
public:
    ZQ_LINEAR_SLIDER_DRAWING

    static int selectedBox (double value) { return (int) (value + 2.0); }
};

// A framed vertical slider with a flat thumb and a mark per modulation slot.
class ZelCLAF_Step16StepSlider : public ZelCLAF_Base
{
public:
    ZQ_LINEAR_SLIDER_DRAWING
};

// A vertical bar with rounded top corners (the Hexa multi-slider rows).
class ZelCLAF_ProbLFO_ProbSlider : public ZelCLAF_Base
{
public:
    ZQ_LINEAR_SLIDER_DRAWING
};
