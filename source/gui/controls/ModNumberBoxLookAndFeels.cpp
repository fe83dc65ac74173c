/*
 * Paints sliders as number boxes whose text is built from the slider's name and value at each
 * paint. Each look's valueText picks the format by exact name and falls back to the name itself,
 * so an unlisted slider simply shows its name as a caption. The first look lays a light tint over
 * the box while hovered. The second strokes a bracket frame, built once in the constructor and
 * refitted to the slider at each paint, and thickens it on hover.
 */
#include "gui/controls/ModNumberBoxLookAndFeels.h"

#include "gui/controls/KnobIconPaths.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "parameters/ParameterText.h"

namespace
{
int floorInt (double x)
{
    return (int) std::floor (x);
}

using ParameterText::Format;

// The sync state travels beside the value as a one-item list, 0.0 or 1.0, read afresh from the
// suffix at each call.
juce::String rateText (const juce::Slider& s, Format format)
{
    return ParameterText::toText (format, s.getValue(), { s.getTextValueSuffix() == "nosync" ? 0.0 : 1.0 });
}
} // namespace

juce::String ZelMod2_CLAF_NumbBoxSlider::valueText (const juce::Slider& s)
{
    const auto name = s.getName();
    const double v = s.getValue();

    if (name == "LFO Rate" || name == "Rate")
        return rateText (s, Format::modRate);
    if (name == "SAH Rate")
        return rateText (s, Format::samplingRate);
    // Rounds down, so 0.256 shows as 25%, not 26%.
    if (name == "Smth")
        return name + " " + juce::String (floorInt (v * 100.0)) + "%";
    if (name == "Percent")
        return ParameterText::toText (Format::probability, v);
    // The value is centred on 0.5: 0.25 shows -50%, 0.5 shows 0% and 1.0 shows 100%. Rounding down
    // also applies below the centre, so 0.498 shows -1%.
    if (name == "Offset")
        return juce::String (floorInt ((v - 0.5) * 200.0)) + "%";
    return name;
}

void ZelMod2_CLAF_NumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                   juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    g.fillAll (s.findColour (juce::Slider::backgroundColourId));

    auto font = LafDrawing::keywordFont ("SemiBold", 0.8f * (float) h);
    if (s.getName() == "Smth")
        font = font.withPointHeight (0.6f * (float) h);
    LafDrawing::drawText (g, valueText (s), { 0, 0, w, h }, font, s.findColour (juce::Slider::textBoxTextColourId), 0.3f);

    // Drawn after the text, so the translucent tint covers the text as well as the background.
    if (s.isMouseOverOrDragging())
    {
        g.setColour (s.findColour (juce::Slider::trackColourId).brighter (0.5f).withAlpha (0.3f));
        g.fillRect (0, 0, w, h);
    }
}

ZelMod2_CLAF_NumbBoxSlider2::ZelMod2_CLAF_NumbBoxSlider2()
{
    KnobIconPaths::addCornerBrackets (frame, 100.0f, 25.0f, (float) (int) (0.3f * 25.0f));
}

float ZelMod2_CLAF_NumbBoxSlider2::pointHeightFactor (const juce::String& name)
{
    // The trailing space belongs to the name. "Start" without it would get 0.65 here and lose its
    // step number in valueText, which tests the same strings.
    if (name == "Start " || name == "Size " || name == "Swing")
        return 0.68f;
    if (name == "loopSpdHz")
        return 0.7f;
    if (name == "stepratemode2")
        return 0.6f;
    return 0.65f;
}

juce::String ZelMod2_CLAF_NumbBoxSlider2::valueText (const juce::Slider& s)
{
    const auto name = s.getName();
    const double v = s.getValue();

    if (name == "Start " || name == "Size ")
        return name + " " + ParameterText::toText (Format::stepNumber, v);
    if (name == "loopSpdHz")
        return ParameterText::toText (Format::loopSpeed, v);
    if (name == "stepratemode2")
        return ParameterText::toText (Format::stepRateFactor, v);
    if (name == "Swing")
        return "Swg   " + ParameterText::toText (Format::swing, v);
    return name;
}

void ZelMod2_CLAF_NumbBoxSlider2::drawRotarySlider (juce::Graphics& g, int, int, int, int height, float, float, float,
                                                    juce::Slider& s)
{
    bounds = s.getLocalBounds();
    const int w = bounds.getWidth(), h = bounds.getHeight();
    // Uses the height passed in, not the slider's own: 25 gives a 2.25 stroke, widened to 4.05
    // while hovered.
    frameWidth = juce::jmax (0.09f * (float) height, 1.0f);

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    LafDrawing::drawText (g, valueText (s), bounds,
                          LafDrawing::keywordFontByPoints ("SemiBold", (float) (int) (pointHeightFactor (s.getName()) * (float) h)),
                          s.findColour (juce::Slider::textBoxTextColourId), 0.3f);

    const bool hovered = s.isMouseOverOrDragging();
    // Must come before the scaling below, which changes the stored frame itself. Fitting it to a
    // zero width or height would collapse its points, and later paints could not stretch it back.
    if (w <= 0 || h <= 0)
        return;
    // Passing false lets width and height scale separately, so the brackets reach the box's edges
    // whatever its proportions.
    frame.scaleToFit (0.0f, 0.0f, (float) w, (float) h, false);
    g.setColour (s.findColour (juce::Slider::textBoxOutlineColourId).withAlpha (hovered ? 1.0f : 0.4f));
    g.strokePath (frame, juce::PathStrokeType ((hovered ? 1.8f : 1.0f) * frameWidth, juce::PathStrokeType::mitered,
                                               juce::PathStrokeType::butt));
}
