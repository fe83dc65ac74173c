/*
 * Maps a font keyword to one of six faces, and a face to a typeface built from font data compiled
 * into the binary. The function typeface turns the runtime face into a template argument, so that
 * each face gets its own loadOnce with its own static, and loadOnce takes the bytes from fileOf.
 * Unknown names end at Asap Regular.
 */
#include "gui/theme/EmbeddedFonts.h"

#include <ZqBinaryData.h>

namespace EmbeddedFonts
{
Face faceForName (const juce::String& n) noexcept
{
    if (n == "Thin" || n == "Light" || n == "Regular")
        return Face::asapRegular;
    if (n == "Medium")
        return Face::asapMedium;
    if (n == "SemiBold")
        return Face::asapSemiBold;
    // Black shares the bold file, as Thin and Light share the regular one.
    if (n == "Bold" || n == "Black")
        return Face::asapBold;
    if (n == "Logo")
        return Face::mogra;
    if (n == "Numb")
        return Face::chelseaMarket;
    return Face::asapRegular;
}

namespace
{
// A view of the embedded bytes, which it does not own.
struct FontFile
{
    const char* data;
    int size;
};

FontFile fileOf (Face face) noexcept
{
    switch (face)
    {
        case Face::asapMedium: return { ZqBinary::AsapMedium_ttf, ZqBinary::AsapMedium_ttfSize };
        case Face::asapSemiBold: return { ZqBinary::AsapSemiBold_ttf, ZqBinary::AsapSemiBold_ttfSize };
        case Face::asapBold: return { ZqBinary::AsapBold_ttf, ZqBinary::AsapBold_ttfSize };
        case Face::mogra: return { ZqBinary::MograRegular_ttf, ZqBinary::MograRegular_ttfSize };
        case Face::chelseaMarket: return { ZqBinary::ChelseaMarketRegular_ttf, ZqBinary::ChelseaMarketRegular_ttfSize };
        case Face::asapRegular:
        default: return { ZqBinary::AsapRegular_ttf, ZqBinary::AsapRegular_ttfSize };
    }
}

// One function-local static per face: made once on first use (thread-safely),
// and using one face never loads another.
template <Face face>
juce::Typeface::Ptr loadOnce()
{
    // The first result is kept for good; later calls neither read the data again nor retry.
    static const juce::Typeface::Ptr typeface = [] {
        const auto file = fileOf (face);
        return juce::Typeface::createSystemTypefaceFor (file.data, (size_t) file.size);
    }();
    return typeface;
}
} // namespace

juce::Typeface::Ptr typeface (Face face)
{
    // A new face needs a case here and in fileOf; without one it silently gets Asap Regular.
    switch (face)
    {
        case Face::asapMedium: return loadOnce<Face::asapMedium>();
        case Face::asapSemiBold: return loadOnce<Face::asapSemiBold>();
        case Face::asapBold: return loadOnce<Face::asapBold>();
        case Face::mogra: return loadOnce<Face::mogra>();
        case Face::chelseaMarket: return loadOnce<Face::chelseaMarket>();
        case Face::asapRegular:
        default: return loadOnce<Face::asapRegular>();
    }
}
} // namespace EmbeddedFonts
