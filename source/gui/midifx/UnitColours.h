#pragma once

#include <juce_graphics/juce_graphics.h>

// The units' derived colours: each of red, green and blue scaled toward white
// (lighten) or black (darken) by f and truncated; the alpha stays.
namespace UnitColours
{
inline juce::Colour lighten (juce::Colour c, float f) noexcept
{
    auto channel = [f] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * f); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

inline juce::Colour darken (juce::Colour c, float f) noexcept
{
    auto channel = [f] (juce::uint8 v) { return (juce::uint8) ((float) v * f); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace UnitColours
