#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <utility>

// The sixteen step columns that every row of a sequencer page lines up on,
// and the one-step rotation that every row's shift performs.
namespace StepColumns
{
    constexpr int numSteps = 16;

    // Column i, or an empty rectangle at the origin when the page has not
    // written that many columns yet.
    inline juce::Rectangle<int> column (const juce::Array<juce::Rectangle<int>>& columns, int i)
    {
        return juce::isPositiveAndBelow (i, columns.size()) ? columns.getReference (i) : juce::Rectangle<int>();
    }

    // Control i sits at column i's x, with column 0's width and the row's height.
    inline juce::Array<juce::Rectangle<int>> controlRects (const juce::Array<juce::Rectangle<int>>& columns,
                                                          int rowHeight)
    {
        juce::Array<juce::Rectangle<int>> rects;
        const auto width = column (columns, 0).getWidth();

        for (int i = 0; i < numSteps; ++i)
            rects.add ({ column (columns, i).getX(), 0, width, juce::jmax (0, rowHeight) });

        return rects;
    }

    // Direction 0: every step takes the next step's values and the last step
    // the first's; any other direction the reverse.
    template <typename T>
    void rotate (std::array<T, numSteps>& values, int direction)
    {
        if (direction == 0)
            std::rotate (values.begin(), values.begin() + 1, values.end());
        else
            std::rotate (values.rbegin(), values.rbegin() + 1, values.rend());
    }
} // namespace StepColumns
