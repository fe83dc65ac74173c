#pragma once

#include "gui/controls/KnobDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// The modulator panels' number boxes: rotary sliders shown as flat boxes
// whose text the slider's name chooses. Rate boxes read their sync state
// from the text-value suffix: "nosync" shows hertz, anything else a note value.

// Probability-LFO and sample-and-hold boxes; lightened while hovered.
class ZelMod2_CLAF_NumbBoxSlider : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING

    static juce::String valueText (const juce::Slider&);
};

// Step-LFO and MPE-envelope boxes, framed by corner brackets.
class ZelMod2_CLAF_NumbBoxSlider2 : public ZelCLAF_Base
{
public:
    ZelMod2_CLAF_NumbBoxSlider2();
    ZQ_ROTARY_SLIDER_DRAWING

    static juce::String valueText (const juce::Slider&);
    // The text's point height as a share of the box height.
    static float pointHeightFactor (const juce::String& name);

private:
    juce::Rectangle<int> bounds { 0, 0, 100, 25 };
    juce::Path frame;
    float frameWidth = 1.0f;
};
