#pragma once

#include "modulation/ShapeTable.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <functional>

// The unit-cycle shapes the modulators and their panels draw from. Each maps a
// phase in [0, 1) to a level, mostly 0..1. Held through
// juce::SharedResourcePointer so every engine and panel shares one set.
class ModWaveformSet
{
public:
    static constexpr int numShapes = 21;
    static constexpr size_t tablePoints = 128;

    using Table = ShapeTable;

    // The LFO's eight waves (the probability LFO and the panels' wave display use them too).
    static constexpr std::array<int, 8> lfoShapes { 0, 2, 6, 7, 12, 15, 19, 20 };

    // Builds one table of every shape, shared by every engine that reads it.
    ModWaveformSet();

    // Shape `index`; 16 is the same as 15, and 18 or anything outside 0..20 is
    // shape 0.
    std::function<float (float)> getWaveformFunction (int index) const;

    // Shape `index` as a table: 128 points over 0..1, read by linear interpolation.
    const Table& table (int index) const noexcept { return shapeTables[(size_t) juce::jlimit (0, numShapes - 1, index)]; }

    // Points each entry at the table of the shape at the same position of `shapes`.
    template <size_t N>
    void buildTables (std::array<const Table*, N>& tables, const std::array<int, N>& shapes) const
    {
        for (size_t i = 0; i < N; ++i)
            tables[i] = &table (shapes[i]);
    }

private:
    std::array<Table, numShapes> shapeTables;
};

// The y of the cubic Bezier from (0, 0) to (1, 1) with control points
// (p1x, p1y) and (p2x, p2y) at abscissa x: five Newton steps on t.
float cubicBezier (float x, float p1x, float p1y, float p2x, float p2y) noexcept;
