#pragma once

#include <juce_graphics/juce_graphics.h>

// Reads a drawn curve back as a table of values, one vertical line per entry.
namespace CurveSampling
{
// Entry i is read where the vertical line at x = (i + 2) * step, from y 0 to
// `height`, first crosses one of the path's segments (flattened with tolerance
// 1, taken in path order): 1 - y / divisor, limited to 0..1, 0 when not finite.
// A line that crosses nothing reads 1.
void sampleColumns (const juce::Path& path, float step, float height, float divisor, float* out, int count);
} // namespace CurveSampling
