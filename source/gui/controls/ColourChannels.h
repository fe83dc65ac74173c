#pragma once

#include <juce_graphics/juce_graphics.h>

// Per-channel colour arithmetic of the control looks, truncated as the looks
// draw it. Alpha is always kept.
namespace ColourChannels
{
    // Each of red, green and blue becomes (int) (255 - (255 - c) x keep):
    // a keep of 1 leaves the colour, 0 gives white.
    inline juce::Colour towardWhite (juce::Colour c, float keep) noexcept
    {
        auto ch = [keep] (juce::uint8 v) { return (juce::uint8) (int) (255.0f - (255.0f - (float) v) * keep); };
        return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
    }

    // Each of red, green and blue becomes (int) (c x factor).
    inline juce::Colour scaled (juce::Colour c, float factor) noexcept
    {
        auto ch = [factor] (juce::uint8 v) { return (juce::uint8) (int) ((float) v * factor); };
        return juce::Colour (ch (c.getRed()), ch (c.getGreen()), ch (c.getBlue()), c.getAlpha());
    }

    // Lower-case hexadecimal ARGB without prefix or leading zeros.
    inline juce::String hexText (juce::Colour c)
    {
        return juce::String::toHexString ((juce::int64) c.getARGB());
    }
} // namespace ColourChannels
