#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Pictures rendered once at the pixel density they are shown at and drawn
// back scaled to the panel's own units, so that paint never redraws them.
// The density is the display's scale times every transform above the panel
// (the editor's size among them): a panel lays its picture out at the density
// it expects and renders it again when a paint shows another, so 150 % and
// 200 % are as sharp as 100 %.
namespace ScaledPicture
{
    // The primary display's scale factor, 1 without a display.
    inline float displayScale()
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        return display != nullptr ? (float) display->scale : 1.0f;
    }

    // Device pixels per unit of the component as it is shown now: the
    // display's scale times the transforms of the component and its parents.
    inline float scaleFor (const juce::Component& component)
    {
        return displayScale() * juce::Component::getApproximateScaleFactorForComponent (&component);
    }

    // Device pixels per unit of what g paints: the density in use.
    inline float scaleOf (juce::Graphics& g)
    {
        return g.getInternalContext().getPhysicalPixelScaleFactor();
    }

    // Whether a picture rendered at one density is shown at another (and so
    // stretched, or wastefully large).
    inline bool differs (float rendered, float inUse)
    {
        return std::abs (rendered - inUse) > 1.0e-3f * inUse;
    }

    // The component drawn as it is shown now, at an opacity, for a drag
    // image: pixels at the density in use, the same size in units as the
    // component.
    inline juce::ScaledImage snapshot (juce::Component& component, float opacity = 1.0f)
    {
        const float scale = scaleFor (component);
        auto image = component.createComponentSnapshot (component.getLocalBounds(), true, scale)
                         .convertedToFormat (juce::Image::ARGB);
        if (opacity < 1.0f)
            image.multiplyAllAlphas (opacity);
        return { image, (double) scale };
    }

    // Shows an image that covers deviceArea (device pixels) in view, at 1 / scale.
    inline void show (juce::DrawableImage& view, const juce::Image& image, juce::Rectangle<float> deviceArea, float scale)
    {
        view.setImage (image);
        view.setBoundingBox (deviceArea);
        view.setTransform (juce::AffineTransform::scale (1.0f / scale));
    }
} // namespace ScaledPicture
