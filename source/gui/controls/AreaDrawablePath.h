#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A drawable path that keeps the bounds its owner gives it. A plain one takes
// its path's bounds as its own, so a path that changes with every frame or
// step (a level bar, a step light) would move the component each time, and
// JUCE asks whether a moved component is showing: on X11 a round trip to the
// display server. The path draws and takes clicks as it would otherwise.
// (Header only: a new source file would regroup the library's unity batches.)
class AreaDrawablePath : public juce::DrawablePath
{
public:
    // In the parent's coordinates, as setBounds.
    void setArea (juce::Rectangle<int> newArea)
    {
        area = newArea;
        setBoundsToEnclose (getDrawableBounds());
    }

    juce::Rectangle<float> getDrawableBounds() const override { return area.toFloat(); }

private:
    juce::Rectangle<int> area;
};
