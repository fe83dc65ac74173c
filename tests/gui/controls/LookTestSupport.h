#pragma once

#include <gtest/gtest.h>

#include "../theme/ControlLookAndFeelTestSupport.h"
#include "../theme/ThemeTestSupport.h"

namespace zqtest
{
// A component of type C drawn by a shared look, on a transparent image.
template <class Look, class C>
struct Styled
{
    Styled (int w, int h)
    {
        comp.setLookAndFeel (&look.get());
        comp.setSize (w, h);
    }

    ~Styled() { comp.setLookAndFeel (nullptr); }

    juce::Image draw() { return render (comp); }

    juce::SharedResourcePointer<Look> look;
    C comp;
};

// A rotary slider of the given size and name over 0..1.
template <class Look>
struct LookBench : Styled<Look, juce::Slider>
{
    LookBench (int w, int h, const juce::String& name = "Knob") : Styled<Look, juce::Slider> (w, h)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setRotaryParameters (1.2f * juce::MathConstants<float>::pi, 2.8f * juce::MathConstants<float>::pi, true);
        slider.setRange (0.0, 1.0);
        slider.setName (name);
    }

    juce::Slider& slider = this->comp;
};

// The slider colours a look reads, given all at once.
struct SliderColours
{
    juce::Colour background, outline, thumb, text, highlight, track, fill;

    void applyTo (juce::Slider& s) const
    {
        const std::pair<int, juce::Colour> ids[] = { { juce::Slider::backgroundColourId, background },
                                                     { juce::Slider::rotarySliderOutlineColourId, outline },
                                                     { juce::Slider::thumbColourId, thumb },
                                                     { juce::Slider::textBoxTextColourId, text },
                                                     { juce::Slider::textBoxOutlineColourId, text },
                                                     { juce::Slider::textBoxHighlightColourId, highlight },
                                                     { juce::Slider::trackColourId, track },
                                                     { juce::Slider::rotarySliderFillColourId, fill } };
        for (const auto& [id, colour] : ids)
            s.setColour (id, colour);
    }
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
