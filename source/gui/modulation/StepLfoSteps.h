#pragma once

#include "core/NumberText.h"

#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <cmath>
#include <vector>

// The step LFO's sixteen steps as the page edits them: the loop window, the
// rotation of a window's values and the reading of numbers from outside data.
namespace StepLfoSteps
{
constexpr int numSteps = 16;
constexpr int numWaves = 13;
constexpr int biasWave = 12;
constexpr int numRateItems = 26;
constexpr int numSpeedItems = 25;

// A finite number clamped to lo..hi; the fallback for anything else.
inline double finiteClamped (double value, double lo, double hi, double fallback)
{
    return NumberText::withinRange (value, lo, hi).value_or (fallback);
}

// A property as a number clamped to lo..hi: the fallback when it is missing
// or not finite; text that is no number reads as 0.
inline double readNumber (const juce::ValueTree& tree, const juce::Identifier& name, double fallback, double lo,
                          double hi)
{
    if (! tree.hasProperty (name))
        return fallback;

    return finiteClamped (NumberText::doubleOf (tree[name]), lo, hi, fallback);
}

// A control's value as a step index: truncated and clamped to 0..15.
inline int stepIndex (double value)
{
    return (int) finiteClamped (value, 0.0, (double) (numSteps - 1), 0.0);
}

// The window's positions in window order: (start + i) mod 16 for i = 0..size.
inline std::vector<int> loopWindow (int start, int size)
{
    start = std::clamp (start, 0, numSteps - 1);
    size = std::clamp (size, 0, numSteps - 1);
    std::vector<int> positions;

    for (int i = 0; i <= size; ++i)
        positions.push_back ((start + i) % numSteps);

    return positions;
}

inline bool inLoopWindow (int start, int size, int position)
{
    const auto w = loopWindow (start, size);
    return std::find (w.begin(), w.end(), position) != w.end();
}

// One place towards the window's end (">", the last value wrapping to the
// front) or towards its start ("<").
template <class T>
void rotateWindow (std::vector<T>& values, bool towardsEnd)
{
    if (values.size() < 2)
        return;

    if (towardsEnd)
        std::rotate (values.begin(), values.end() - 1, values.end());
    else
        std::rotate (values.begin(), values.begin() + 1, values.end());
}
} // namespace StepLfoSteps
