/*
 * Turns a path into a table of levels by cutting its flattened segments with one vertical line per
 * entry; out needs room for count floats.
 */
#include "gui/controls/CurveSampling.h"

#include <cmath>
#include <vector>

namespace CurveSampling
{
void sampleColumns (const juce::Path& path, float step, float height, float divisor, float* out, int count)
{
    // Flattened once: every column tests the same segments in the same order.
    std::vector<juce::Line<float>> segments;
    for (juce::PathFlatteningIterator it (path, {}, 1.0f); it.next();)
        segments.emplace_back (it.x1, it.y1, it.x2, it.y2);

    for (int i = 0; i < count; ++i)
    {
        const float x = (float) (i + 2) * step;
        const juce::Line<float> vertical (x, 0.0f, x, height);
        float y = 0.0f;

        for (const auto& segment : segments)
        {
            juce::Point<float> hit;
            if (segment.intersects (vertical, hit))
            {
                y = hit.y;
                break;
            }
        }

        const float v = 1.0f - y / divisor;
        // A hit at y 25 with divisor 100 gives 0.75. A divisor of 0 gives an infinity or NaN,
        // which becomes 0.
        out[i] = std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
    }
}
} // namespace CurveSampling
