#pragma once

#include <juce_graphics/juce_graphics.h>

// A modulator's recent output drawn as one sweep from left to right: each
// value is the next point; after the last point, or when a restart is asked
// for, the sweep starts again at the left edge with an empty path.
class TraceSweep
{
public:
    // Points 0 to highestIndex, highestIndex - 1 steps across the plot.
    TraceSweep (int highestIndex, bool restartFirst);

    // Adds the point of value v (0 bottom, 1 top; not clamped, a value that is
    // not finite sits on the top edge).
    void add (float v, juce::Rectangle<float> plot);
    void restart() noexcept { restartPending = true; }

    juce::Path path;
    int getPointIndex() const noexcept { return pointIndex; }

private:
    const int highestIndex;
    int pointIndex = 0;
    bool newSubPath = true;
    bool restartPending;
};
