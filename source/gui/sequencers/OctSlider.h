#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/controls/BareSlider.h"

// A step octave from -2 to +2 shown as five boxes, the current one filled.
// A left press on a box selects its value; a right press opens the learn
// menu of the bound parameter. It never drags; the wheel steps the value as
// on any slider.
// (juce::Slider is its own tooltip client.)
class OctSlider : public BareSlider
{
public:
    OctSlider() = default;

    // Box 0 to 4 of a value, limited to the five boxes.
    static int selectedBox (double value) { return juce::jlimit (0, 4, (int) (value + 2.0)); }
    // The first box holding the point, or -1.
    int zoneAt (juce::Point<float> point) const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;

    // A box as drawn: narrowed by half a pixel at the sides and by its inset
    // at top and bottom.
    juce::Rectangle<float> drawnBox (int box) const;

    juce::Array<juce::Rectangle<float>> zoneRects;
    bool hovering = false;
    int hoveredZone = -1;
    juce::String parameterId;
    float zoneInsets[5] {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctSlider)
};
