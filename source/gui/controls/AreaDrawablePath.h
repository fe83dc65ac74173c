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

    // Shows a new filled path and repaints only where the old one was and
    // the new one is, as a drawable that moves with its path would: setPath
    // repaints the whole area, a step light's whole band on every step.
    void setPathRepaintingChange (const juce::Path& newPath)
    {
        if (isStrokeVisible())
        {
            setPath (newPath);
            return;
        }

        const auto before = path.getBounds();
        path = newPath;
        repaintDrawableArea (before);
        repaintDrawableArea (path.getBounds());
    }

private:
    void repaintDrawableArea (juce::Rectangle<float> drawableArea)
    {
        if (! drawableArea.isEmpty())
            repaint (drawableArea.getSmallestIntegerContainer() + originRelativeToComponent);
    }

    juce::Rectangle<int> area;
};
