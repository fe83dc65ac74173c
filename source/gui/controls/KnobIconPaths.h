#pragma once

#include <juce_graphics/juce_graphics.h>

// The small icons the knob looks draw: corner brackets that frame a hovered
// knob and a down-pointing triangle that marks a knob's centre. Built once per
// owning look; owners copy a path and scale the copy, never the member.
struct KnobIconPaths
{
    KnobIconPaths();

    // Four open brackets with 10-unit arms in a 100 x 100 box.
    juce::Path cornerBrackets;
    // The same with 20-unit arms.
    juce::Path longCornerBrackets;
    // A closed triangle 120 wide and 100 high, pointing down.
    juce::Path downTriangle;

    // A copy of icon fitted into area (centred; proportions kept or not).
    static juce::Path fitted (const juce::Path& icon, juce::Rectangle<float> area, bool keepProportions = true);

    // A closed outline through the points.
    static juce::Path polygon (std::initializer_list<juce::Point<float>> points);

    // Four open brackets at the corners of a w x h box, each arm `arm` long:
    // top-left, bottom-left, top-right, bottom-right.
    static void addCornerBrackets (juce::Path& path, float w, float h, float arm);
};
