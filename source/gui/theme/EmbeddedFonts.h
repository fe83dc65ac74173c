#pragma once

#include <juce_graphics/juce_graphics.h>

// The six embedded typefaces and the font keywords that choose them. Drawings
// name a keyword as the font's typeface name; the base look-and-feel resolves
// it here.
namespace EmbeddedFonts
{
    enum class Face
    {
        asapRegular,
        asapMedium,
        asapSemiBold,
        asapBold,
        mogra,
        chelseaMarket
    };

    // Exact, case-sensitive: "Thin", "Light", "Regular" -> Asap Regular,
    // "Medium", "SemiBold", "Bold"/"Black", "Logo" -> Mogra, "Numb" -> Chelsea
    // Market; any other name -> Asap Regular.
    Face faceForName (const juce::String& typefaceName) noexcept;

    // The typeface, loaded on first use from the embedded data and kept for
    // the life of the module. Each face loads independently.
    juce::Typeface::Ptr typeface (Face face);

    inline juce::Typeface::Ptr typefaceForName (const juce::String& typefaceName)
    {
        return typeface (faceForName (typefaceName));
    }
} // namespace EmbeddedFonts
