/*
 * Draws a rotary knob as layers, from back to front: modulation arcs, scale ticks, pointer and a
 * text label. One pointer angle, worked out from the slider position, serves both the pointer and
 * the start of the arcs, so the two stay joined. A slider that is disabled or named "----" keeps
 * its ticks and a dimmed label but loses arcs and pointer.
 */
#include "gui/controls/HexaKnobLookAndFeel.h"

#include "gui/controls/KnobDrawing.h"

double ZelCLAF_HexaKnob::arcEnd (double theta, double depth) const
{
    constexpr double pi = juce::MathConstants<double>::pi;
    // From theta = 2 pi, a depth of 0.5 asks for 2.8 pi and is held at 2.55 pi; a depth of -0.5
    // asks for 1.2 pi and is held at 1.45 pi.
    return juce::jlimit (arcLow * pi, arcHigh * pi, theta + depth * 1.6 * pi);
}

void ZelCLAF_HexaKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                         float startAngle, float endAngle, juce::Slider& slider)
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const bool enabled = slider.isEnabled();
    const bool hovered = slider.isMouseOverOrDragging() && enabled;
    const bool active = enabled && slider.getName() != "----";

    // Radius and centre both come from the width, so the dial fills the top w x w square whatever
    // the height.
    const float R = 0.485f * (float) w;
    const juce::Point<float> c (0.5f * (float) w, 0.5f * (float) w);
    const float p = 0.14f * R;
    const float t = juce::jmax (0.043f * (float) width, 1.0f);
    const float theta = KnobDrawing::angleOf (sliderPos, startAngle, endAngle);

    if (active)
    {
        const float radii[] = { 0.81f, 0.66f };
        KnobDrawing::forEachModDepth (slider, [&] (int slot, double d, juce::Colour colour)
                                      { KnobDrawing::fillArcRing (g, c, radii[slot] * R, theta, arcEnd (theta, d), t, colour); });
    }

    juce::Path ticks;
    // Thirteen ticks make twelve equal steps (0.0833333 is 1/12), so the first sits at startAngle
    // and the last at endAngle.
    for (int i = 0; i < 13; ++i)
    {
        juce::Path tick;
        tick.addRectangle (-0.1f * p, -R, 0.6f * p, juce::jmax (0.05f * R, 1.0f));
        tick.applyTransform (juce::AffineTransform::rotation (startAngle + (float) i * 0.0833333f * (endAngle - startAngle))
                                 .translated (c));
        ticks.addPath (tick);
    }
    g.setColour (KnobDrawing::hexProperty (slider, hovered ? "scaleColor2" : "scaleColor1", "0xffeaeae1"));
    g.fillPath (ticks);

    if (active)
    {
        const auto pointer = KnobDrawing::pointer (c, R, 0.14f, 1.0f, 0.33f, theta, 2.0f);
        g.setColour (juce::Colour (0xffeaeae1));
        g.fillPath (pointer);
        g.setColour (juce::Colour (0xff2d2d1f));
        g.strokePath (pointer, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    if (const auto* pitch = slider.getProperties().getVarPointer ("Pitch"))
    {
        // The label takes the middle half of the width: w = 80 gives q = 20 and a 40-wide box.
        const int q = (int) (0.25f * (float) w);
        const int m = juce::jmin (h, (int) (0.5f * (float) h));
        ZelCLAF_Base::drawFittedText (g, pitch->toString(), "SemiBold",
                                      { (float) q, (float) (h - m), (float) juce::jmax (w - 2 * q, 0), (float) m }, 0.9f,
                                      slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (active ? 1.0f : 0.35f),
                                      juce::Justification::centred);
    }
}
