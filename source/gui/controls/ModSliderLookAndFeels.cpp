/*
 * Paints two kinds of slider as level displays. For the wave look, shapeFor builds a path from the
 * slider's size, value and text-value suffix, and drawLinearSlider fills and outlines it over a
 * tinted background. The probability look draws its guide lines first, then the bar that barArea
 * derives from the thumb position, and last the outline, so that the border stays on top.
 */
#include "gui/controls/ModSliderLookAndFeels.h"

ZelMod2_CLAF_WaveSlider::ZelMod2_CLAF_WaveSlider()
{
    // Entry i is the text of i, so a match's position is also the shape number. The match is by
    // whole text: "03" finds nothing and yields an empty path.
    for (int i = 0; i < WaveShapeLibrary::numStepShapes; ++i)
        waveNames.add (juce::String (i));
}

juce::Path ZelMod2_CLAF_WaveSlider::shapeFor (const juce::Slider& s) const
{
    const auto suffix = s.getTextValueSuffix();
    const float w = (float) s.getWidth(), h = (float) s.getHeight();
    juce::Path p;
    if (suffix.isEmpty())
        return p;

    if (s.getValue() > 0.0)
    {
        const int index = waveNames.indexOf (suffix);
        if (index >= 0)
            p = shapes->getShapePath (index, (float) s.getValue(), { 0.0f, 0.0f, w, h });
        return p;
    }

    // At zero the step is a flat line two pixels above the bottom edge, whichever shape the suffix
    // names.
    p.startNewSubPath (0.0f, h - 2.0f);
    p.lineTo (w, h - 2.0f);
    return p;
}

void ZelMod2_CLAF_WaveSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                juce::Slider::SliderStyle, juce::Slider& s)
{
    const auto a = s.findColour (juce::Slider::thumbColourId);
    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    g.setColour (a.darker (0.1f).withAlpha (0.15f));
    g.fillRect (s.getLocalBounds());

    const auto path = shapeFor (s);
    // An empty suffix or an unknown shape stops here, leaving just the tinted background.
    if (path.isEmpty())
        return;

    // The gradient spans the path's own bounds, not the slider's, so a low step still fades
    // through the full range.
    const auto b = path.getBounds();
    g.setGradientFill (juce::ColourGradient (a.brighter (0.1f).withAlpha (0.85f), b.getCentreX(), b.getY(),
                                             a.darker (0.1f).withAlpha (0.2f), b.getCentreX(), b.getBottom(), false));
    g.fillPath (path);
    g.setColour (a.darker (0.2f));
    g.strokePath (path, juce::PathStrokeType (juce::jmax (0.035f * (float) s.getWidth(), 1.0f),
                                              juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Rectangle<float> ZelMod2_CLAF_ProbLFO_ProbSlider::barArea (int x, int y, int width, int height, float sliderPos)
{
    // For x 0 and width 101, q is 100, so the bar starts at 11 and is 79 wide. With y + height at
    // 100 and the thumb at 30 it is 70 high. The jmax calls keep tiny sliders from giving negative
    // sizes.
    const float q = (float) width - 1.0f;
    return { (float) x + 0.5f + 0.105f * q, sliderPos, juce::jmax (0.79f * q, 0.0f),
             juce::jmax ((float) (y + height) - sliderPos, 0.0f) };
}

void ZelMod2_CLAF_ProbLFO_ProbSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                        float sliderPos, float minSliderPos, float,
                                                        juce::Slider::SliderStyle, juce::Slider& s)
{
    bounds = s.getLocalBounds();
    boundsFloat = bounds.toFloat();
    const float w = boundsFloat.getWidth(), h = boundsFloat.getHeight();
    inner = { 1.0f, 0.0f, juce::jmax (w - 2.0f, 0.0f), h };
    const auto background = s.findColour (juce::Slider::backgroundColourId);
    const auto outline = s.findColour (juce::Slider::textBoxOutlineColourId);

    g.fillAll (background);
    g.setColour (background);
    g.fillRoundedRectangle (inner, 4.0f);

    g.setColour (outline);
    g.drawLine (1.0f, minSliderPos, w - 1.0f, minSliderPos);
    g.drawLine (1.0f, (float) y, w - 1.0f, (float) y);

    g.setColour (s.findColour (juce::Slider::trackColourId));
    g.fillRect (barArea (x, y, width, height, sliderPos));

    g.setColour (outline);
    g.drawRect (boundsFloat, 1.0f);
}
