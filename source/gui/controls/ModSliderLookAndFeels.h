#pragma once

#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/theme/WaveShapeLibrary.h"

// A step of the step LFO: the wave shape its text-value suffix names ("0" to
// "12") at the height its value gives, filled with a vertical gradient.
class ZelMod2_CLAF_WaveSlider : public ZelCLAF_Base
{
public:
    ZelMod2_CLAF_WaveSlider();

    ZQ_LINEAR_SLIDER_DRAWING
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     juce::Slider::SliderStyle, juce::Slider&) override
    {
    }

    // The path a slider of this size, value and suffix shows.
    juce::Path shapeFor (const juce::Slider&) const;

private:
    juce::SharedResourcePointer<WaveShapeLibrary> shapes;
    juce::StringArray waveNames;
};

// A probability-LFO wave's probability: a bar between two guide lines.
class ZelMod2_CLAF_ProbLFO_ProbSlider : public ZelCLAF_Base
{
public:
    ZQ_LINEAR_SLIDER_DRAWING

    // The bar for a slider area and thumb position; empty at the minimum.
    static juce::Rectangle<float> barArea (int x, int y, int width, int height, float sliderPos);

private:
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> boundsFloat, inner;
};
