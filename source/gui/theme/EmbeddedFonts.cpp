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
    juce::Typeface::Ptr load (const char* data, int size)
    {
        return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    }
} // namespace

juce::Typeface::Ptr typeface (Face face)
{
    // One function-local static per face: thread-safe first use, and using one
    // face never loads another.
    switch (face)
    {
        case Face::asapMedium:
        {
            static const juce::Typeface::Ptr t = load (ZqBinary::AsapMedium_ttf, ZqBinary::AsapMedium_ttfSize);
            return t;
        }
        case Face::asapSemiBold:
        {
            static const juce::Typeface::Ptr t = load (ZqBinary::AsapSemiBold_ttf, ZqBinary::AsapSemiBold_ttfSize);
            return t;
        }
        case Face::asapBold:
        {
            static const juce::Typeface::Ptr t = load (ZqBinary::AsapBold_ttf, ZqBinary::AsapBold_ttfSize);
            return t;
        }
        case Face::mogra:
        {
            static const juce::Typeface::Ptr t = load (ZqBinary::MograRegular_ttf, ZqBinary::MograRegular_ttfSize);
            return t;
        }
        case Face::chelseaMarket:
        {
            static const juce::Typeface::Ptr t = load (ZqBinary::ChelseaMarketRegular_ttf,
                                                       ZqBinary::ChelseaMarketRegular_ttfSize);
            return t;
        }
        case Face::asapRegular:
        default:
        {
            static const juce::Typeface::Ptr t = load (ZqBinary::AsapRegular_ttf, ZqBinary::AsapRegular_ttfSize);
            return t;
        }
    }
}
} // namespace EmbeddedFonts
