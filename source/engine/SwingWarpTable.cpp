/*
 * Evaluates a piecewise-linear swing curve through a table whose entries are computed on first
 * use. setKnee starts a new generation when the knee changes; warp interpolates between two
 * neighbours read through cached, which recomputes an entry stamped with another generation.
 */
#include "engine/SwingWarpTable.h"
#include "engine/BlockPath.h"

#include <juce_core/juce_core.h>

#include <cmath>

SwingWarpTable::SwingWarpTable() noexcept
{
    // builtKnee starts at 0, which the limits exclude, so this call moves the generation to 1 and
    // leaves the zero stamps stale.
    setKnee (1.0);
}

ZQ_BLOCK_PATH void SwingWarpTable::setKnee (double newKnee) noexcept
{
    knee = juce::jlimit (0.01, 1.99, newKnee);
    if (knee != builtKnee)
    {
        builtKnee = knee;
        // Stamps start at 0, so generation 0 is never current.
        if (++generation == 0)
        {
            // After the counter wraps, old stamps could match again, so they are cleared.
            builtFor.fill (0);
            generation = 1;
        }
    }
}

double SwingWarpTable::entry (int i) const noexcept
{
    const double pairs = steps / 2;
    const double x = (double) i / (double) (size - 1);
    const double p = x * pairs;
    const double pairIndex = std::floor (p);
    const double h = 2.0 * (p - pairIndex);
    // With knee 1.2, h 0.6 gives 0.5 and h 1.6 gives 1 + 0.4 / 0.8 = 1.5.
    const double l = h < knee ? h / knee : 1.0 + (h - knee) / (2.0 - knee);
    return (l + 2.0 * pairIndex) / steps;
}

double SwingWarpTable::cached (int i) const noexcept
{
    if (builtFor[(size_t) i] != generation)
    {
        table[(size_t) i] = entry (i);
        builtFor[(size_t) i] = generation;
    }
    return table[(size_t) i];
}

ZQ_BLOCK_PATH double SwingWarpTable::warp (double x) const noexcept
{
    x = juce::jlimit (0.0, 1.0, x);
    const double a = x * (size - 1);
    const int i = juce::jmin ((int) a, size - 1);
    const double lower = cached (i);
    // Past the last point the guard repeats it, read with weight 0.
    const double upper = i + 1 < size ? cached (i + 1) : lower;
    return lower + (upper - lower) * (a - i);
}
