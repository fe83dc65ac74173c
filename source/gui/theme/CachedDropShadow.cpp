#include "gui/theme/CachedDropShadow.h"

#include <cstring>

namespace
{
juce::uint64 hashOf (const juce::Path& path)
{
    juce::uint64 h = 1469598103934665603ull;
    const auto mix = [&h] (float f)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &f, sizeof (bits));
        h = (h ^ bits) * 1099511628211ull;
    };

    for (juce::Path::Iterator i (path); i.next();)
    {
        mix ((float) i.elementType);
        for (auto f : { i.x1, i.y1, i.x2, i.y2, i.x3, i.y3 })
            mix (f);
    }

    return h;
}
} // namespace

void CachedDropShadow::draw (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path)
{
    if (shadow.radius <= 0)
        return;

    const auto bounds = path.getBounds();
    const auto hash = hashOf (path);
    const Mask* found = nullptr;

    for (const auto& m : masks)
        if (m.pathBounds == bounds && m.pathHash == hash && m.radius == shadow.radius && m.offset == shadow.offset
            && m.colour == shadow.colour)
            found = &m;

    if (found == nullptr)
    {
        // The area DropShadow itself blurs, whole: the mask does not depend
        // on which part of the component is being repainted.
        const auto area = (bounds.getSmallestIntegerContainer() + shadow.offset).expanded (shadow.radius + 1);

        if (area.getWidth() <= 2 || area.getHeight() <= 2)
            return;

        juce::Image mask (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
        {
            juce::Graphics mg (mask);
            // Whole pixels only, so the path keeps its place within a pixel.
            auto shifted = path;
            shifted.applyTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
            juce::DropShadow (juce::Colours::white, shadow.radius, shadow.offset).drawForPath (mg, shifted);
        }

        // Kept in its colour: a coloured picture is blended as it is, where a
        // mask is made into a clip region on every paint.
        juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        {
            juce::Graphics cg (image);
            cg.setColour (shadow.colour);
            cg.drawImageAt (mask, 0, 0, true);
        }

        if (masks.size() >= maxMasks)
            masks.clear();

        masks.push_back ({ bounds, hash, shadow.radius, shadow.offset, shadow.colour, area, image });
        found = &masks.back();
    }

    // The picture has the shadow's opacity already.
    g.setColour (shadow.colour.withAlpha (1.0f));
    g.drawImageAt (found->image, found->area.getX(), found->area.getY());
}
