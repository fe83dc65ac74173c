#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Pictures rendered once at the screen's pixel density and shown scaled back
// to the panel's own units, so that paint never redraws them.
namespace ScaledPicture
{
    // The primary display's scale factor, 1 without a display.
    inline float displayScale()
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return display != nullptr ? (float) display->scale : 1.0f;
    }

    // Shows an image that covers deviceArea (device pixels) in view, at 1 / scale.
    inline void show (juce::DrawableImage& view, const juce::Image& image, juce::Rectangle<float> deviceArea, float scale)
    {
        view.setImage (image);
        view.setBoundingBox (deviceArea);
        view.setTransform (juce::AffineTransform::scale (1.0f / scale));
    }
} // namespace ScaledPicture
