#include "engine/SwingWarpTable.h"

#include <juce_core/juce_core.h>

#include <cmath>

SwingWarpTable::SwingWarpTable() noexcept
{
    setKnee (1.0);
}

void SwingWarpTable::setKnee (double newKnee) noexcept
{
    knee = juce::jlimit (0.01, 1.99, newKnee);
    if (knee != builtKnee)
    {
        builtKnee = knee;
        rebuild();
    }
}

void SwingWarpTable::rebuild() noexcept
{
    const double pairs = steps / 2;
    for (int i = 0; i < size; ++i)
    {
        const double x = (double) i / (double) (size - 1);
        const double p = x * pairs;
        const double pairIndex = std::floor (p);
        const double h = 2.0 * (p - pairIndex);
        const double l = h < knee ? h / knee : 1.0 + (h - knee) / (2.0 - knee);
        table[(size_t) i] = (l + 2.0 * pairIndex) / steps;
    }
    table[(size_t) size] = table[(size_t) size - 1]; // guard, read with weight 0
}

double SwingWarpTable::warp (double x) const noexcept
{
    x = juce::jlimit (0.0, 1.0, x);
    const double a = x * (size - 1);
    const int i = juce::jmin ((int) a, size - 1);
    return table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * (a - i);
}

void SwingWarpTable::process (double* phases, int numSamples) const noexcept
{
    for (int i = 0; i < numSamples; ++i)
        phases[i] = warp (phases[i]);
}
