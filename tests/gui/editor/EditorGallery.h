#pragma once

// The editor's gallery: every page and window rendered to
// <build dir>/gallery/editor-<name>.png for a look by eye, with the checks
// that each image is drawn: opaque, not one flat colour, and every visible
// component inside its parent.

#include "../theme/ControlLookAndFeelTestSupport.h"
#include "EditorTestSupport.h"

#include <functional>
#include <set>

namespace zqtest
{
// A visible component that may reach outside its parent by design.
using OutsideAllowed = std::function<bool (juce::Component&)>;

// Visible components that reach outside their parent (so a part of them is
// cut off), as "name (bounds in parent)".
inline juce::StringArray componentsOutsideTheirParent (juce::Component& root, const OutsideAllowed& allowed = {})
{
    juce::StringArray outside;

    for (auto* child : root.getChildren())
    {
        // An effect unit's upright name reaches past its strip at its blank
        // ends by design, wherever the unit is shown.
        if (! child->isVisible() || child->getName() == "fxunittitle" || (allowed && allowed (*child)))
            continue;

        // In the parent's coordinates, after the child's transform.
        const auto area = root.getLocalArea (child, child->getLocalBounds());

        if (! root.getLocalBounds().contains (area))
            outside.add (child->getName() + " " + area.toString() + " in "
                         + root.getName() + " " + root.getLocalBounds().toString());

        outside.addArray (componentsOutsideTheirParent (*child, allowed));
    }

    return outside;
}

// Number of distinct colours in the image (sampled on a grid, at most 1000).
inline int distinctColours (const juce::Image& img)
{
    std::set<juce::uint32> colours;
    const int step = juce::jmax (1, juce::jmin (img.getWidth(), img.getHeight()) / 200);

    for (int y = 0; y < img.getHeight() && colours.size() < 1000; y += step)
        for (int x = 0; x < img.getWidth(); x += step)
            colours.insert (img.getPixelAt (x, y).getARGB());

    return (int) colours.size();
}

// Checks an image of the page (opaque, not blank, the components under root
// inside their parents) and writes it as editor-<name>.png.
inline void checkAndSaveGalleryImage (const juce::Image& image, juce::Component& root, const juce::String& name,
                                      int minimumColours, const OutsideAllowed& allowed)
{
    int transparent = 0;
    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
            transparent += image.getPixelAt (x, y).getAlpha() < 255 ? 1 : 0;

    EXPECT_EQ (transparent, 0) << "parts of the page are not drawn";
    EXPECT_GE (distinctColours (image), minimumColours) << "the page is nearly blank";
    EXPECT_EQ (componentsOutsideTheirParent (root, allowed).joinIntoString ("; "), juce::String());
    EXPECT_GT (saveGallery (image, "editor-" + name + ".png"), 0);
}

// Renders the component as the window shows it, checks it and writes it as
// editor-<name>.png.
inline void renderGalleryPage (juce::Component& root, juce::Component& area, const juce::String& name,
                               int minimumColours = 8, const OutsideAllowed& allowed = {})
{
    SCOPED_TRACE (name.toStdString());
    const auto image = area.createComponentSnapshot (area.getLocalBounds(), true, galleryScale());
    ASSERT_FALSE (image.isNull());
    EXPECT_EQ (image.getBounds(), (area.getLocalBounds().toFloat() * galleryScale()).toNearestInt());
    checkAndSaveGalleryImage (image, root, name, minimumColours, allowed);
}

// The part of the window that the component covers, with what lies behind it.
inline void renderGalleryPart (juce::Component& window, juce::Component& part, const juce::String& name,
                               int minimumColours = 8, const OutsideAllowed& allowed = {})
{
    SCOPED_TRACE (name.toStdString());
    const auto image = window.createComponentSnapshot (window.getLocalArea (&part, part.getLocalBounds()), true, galleryScale());
    ASSERT_FALSE (image.isNull());
    checkAndSaveGalleryImage (image, part, name, minimumColours, allowed);
}
} // namespace zqtest
