#pragma once

#include <juce_core/juce_core.h>

#include <array>

// What a step action's picture shows: its step count as a name and its
// sub-steps gathered into bars. The step-action cell and the step-action
// editor window both draw from this, so they always agree.
namespace StepActionRuns
{
    constexpr int numItems = 7;
    constexpr int maxSubSteps = 4;
    constexpr int numJoins = maxSubSteps - 1;

    // The step count's combo item (1 "/4" to 7 "x4"), clamped into range.
    inline int clampItem (int itemId) noexcept { return juce::jlimit (1, numItems, itemId); }

    // Sub-steps of items 1 to 7: 4, 3, 2, 1, 2, 3, 4.
    inline int subStepCount (int itemId) noexcept
    {
        static constexpr int counts[numItems] = { 4, 3, 2, 1, 2, 3, 4 };
        return counts[clampItem (itemId) - 1];
    }

    // "/4", "/3", "/2", "x1", "x2", "x3", "x4".
    inline juce::String itemName (int itemId)
    {
        const int id = clampItem (itemId);
        return juce::String (id <= 3 ? "/" : "x") + juce::String (subStepCount (id));
    }

    // Blocks first..last (0-based) drawn as one bar, filled or outlined.
    struct Run
    {
        int first = 0, last = 0;
        bool filled = false;

        bool operator== (const Run& o) const noexcept { return first == o.first && last == o.last && filled == o.filled; }
    };

    struct Runs
    {
        std::array<Run, maxSubSteps> runs {};
        int count = 0;
    };

    // The bars of n sub-steps. One sub-step is one filled bar whatever its
    // flag. Otherwise a run that has reached block k (1-based) goes on to
    // k + 1 while k < n and join k is set; a run is filled when its first
    // block's flag is set. Flags past n and joins past n - 1 take no part.
    inline Runs group (int n, const std::array<bool, maxSubSteps>& on, const std::array<bool, numJoins>& joins) noexcept
    {
        Runs result;
        n = juce::jlimit (1, maxSubSteps, n);

        if (n == 1)
        {
            result.runs[0] = { 0, 0, true };
            result.count = 1;
            return result;
        }

        for (int first = 0; first < n;)
        {
            int last = first;
            while (last + 1 < n && joins[(size_t) last])
                ++last;

            result.runs[(size_t) result.count++] = { first, last, on[(size_t) first] };
            first = last + 1;
        }

        return result;
    }
} // namespace StepActionRuns
