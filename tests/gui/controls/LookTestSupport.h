#pragma once

#include <gtest/gtest.h>

#include "../theme/ControlLookAndFeelTestSupport.h"
#include "../theme/ThemeTestSupport.h"

namespace zqtest
{
// A rotary slider of the given size and name drawn by a look, on a
// transparent image.
template <class Look>
struct LookBench
{
    LookBench (int w, int h, const juce::String& name = "Knob")
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
        slider.setRange (0.0, 1.0);
        slider.setName (name);
        slider.setLookAndFeel (&look.get());
        slider.setSize (w, h);
    }

    ~LookBench() { slider.setLookAndFeel (nullptr); }

    juce::Image draw() { return render (slider); }

    juce::SharedResourcePointer<Look> look;
    juce::Slider slider;
};

// True when two colours differ by no more than tolerance in any channel.
inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
{
    return std::abs ((int) a.getRed() - (int) b.getRed()) <= tolerance
           && std::abs ((int) a.getGreen() - (int) b.getGreen()) <= tolerance
           && std::abs ((int) a.getBlue() - (int) b.getBlue()) <= tolerance
           && std::abs ((int) a.getAlpha() - (int) b.getAlpha()) <= tolerance;
}

// Pixels of img inside area that are close to colour.
inline int countNear (const juce::Image& img, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 8)
{
    int n = 0;
    area = area.getIntersection (img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (near (img.getPixelAt (x, y), colour, tolerance))
                ++n;
    return n;
}

// Pixels of img inside area with any ink.
inline int inkIn (const juce::Image& img, juce::Rectangle<int> area)
{
    int n = 0;
    area = area.getIntersection (img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (img.getPixelAt (x, y).getAlpha() != 0)
                ++n;
    return n;
}

// The pixel at the point on the circle of radius r around c at a knob angle (0 at twelve o'clock, clockwise).
inline juce::Colour pixelAtAngle (const juce::Image& img, juce::Point<float> c, float r, float angle)
{
    return img.getPixelAt (juce::roundToInt (c.x + r * std::sin (angle)), juce::roundToInt (c.y - r * std::cos (angle)));
}
} // namespace zqtest
