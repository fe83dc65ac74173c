#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace zqtest
{
// Holds one look-and-feel class's shared instance, whatever the class.
struct SharedLookAndFeel
{
    virtual ~SharedLookAndFeel() = default;
    virtual juce::LookAndFeel& get() = 0;
};

template <class L>
std::unique_ptr<SharedLookAndFeel> holdShared()
{
    struct Holder : SharedLookAndFeel
    {
        juce::SharedResourcePointer<L> instance;
        juce::LookAndFeel& get() override { return *instance; }
    };
    return std::make_unique<Holder>();
}

// Paints a component (with its children) into a new transparent image.
inline juce::Image render (juce::Component& c)
{
    juce::Image img (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (img);
    c.paintEntireComponent (g, false);
    return img;
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The density the editor's pages are drawn at for the gallery: 1, or what
// ZQ_GALLERY_SCALE says (2 for a 200 % screen), to look at the pages as a
// high-density display shows them. Those go to gallery-<percent>.
inline float galleryScale()
{
    static const float scale = juce::jlimit (
        0.5f, 4.0f, juce::SystemStats::getEnvironmentVariable ("ZQ_GALLERY_SCALE", "1").getFloatValue());
    return scale;
}

// Writes a sheet for a look by eye as <build dir>/gallery/<name>; returns
// the file's size, 0 when it could not be written.
inline juce::int64 saveGallery (const juce::Image& sheet, const juce::String& name)
{
    const auto percent = juce::roundToInt (100.0f * galleryScale());
    const auto dir = juce::File (ZQ_BINARY_DIR).getChildFile (percent == 100 ? "gallery" : "gallery-" + juce::String (percent));
    if (! dir.createDirectory())
        return 0;
    const auto file = dir.getChildFile (name);
    file.deleteFile();
    {
        juce::FileOutputStream out (file);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet, out))
            return 0;
    }
    return file.getSize();
}

// The smallest rectangle holding every pixel whose alpha is above zero.
inline juce::Rectangle<int> inkBounds (const juce::Image& img)
{
    juce::Rectangle<int> r;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x)
            if (img.getPixelAt (x, y).getAlpha() != 0)
                r = r.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : r.getUnion ({ x, y, 1, 1 });
    return r;
}
} // namespace zqtest
