#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// A drop shadow drawn from a kept picture. juce::DropShadow renders and blurs
// a new image on every call, which made the shaded knob caps the largest
// single cost of a repaint; the same path, radius, offset and colour give the
// same picture.
class CachedDropShadow
{
public:
    void draw (juce::Graphics& g, const juce::DropShadow& shadow, const juce::Path& path);
    void clear() { masks.clear(); }
    size_t size() const noexcept { return masks.size(); }

    static constexpr size_t maxMasks = 32;

private:
    struct Mask
    {
        juce::Rectangle<float> pathBounds;
        juce::uint64 pathHash;
        int radius;
        juce::Point<int> offset;
        juce::Colour colour;
        juce::Rectangle<int> area;
        juce::Image image;
    };

    std::vector<Mask> masks;
};
