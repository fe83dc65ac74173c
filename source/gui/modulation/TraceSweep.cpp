/*
 * Builds a left-to-right path from a stream of values, one point per call, emptying it past the
 * last index or on request.
 */
#include "gui/modulation/TraceSweep.h"

#include <cmath>

TraceSweep::TraceSweep (int highest, bool restartFirst) : highestIndex (highest), restartPending (restartFirst)
{
}

void TraceSweep::add (float v, juce::Rectangle<float> plot)
{
    if (++pointIndex > highestIndex || restartPending)
    {
        newSubPath = true;
        pointIndex = 0;
        path.clear();
        restartPending = false;
    }

    // With highestIndex 101 a step is 1/100 of the width.
    const float x = plot.getX() + (float) pointIndex * (1.0f / (float) (highestIndex - 1)) * plot.getWidth();
    const float y = plot.getY() + (std::isfinite (v) ? 1.0f - v : 0.0f) * plot.getHeight();

    if (newSubPath)
    {
        path.startNewSubPath (x, y);
        newSubPath = false;
    }
    else
        path.lineTo (x, y);
}
