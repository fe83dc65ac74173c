/*
 * Paints five styles of linear slider, each from the slider's own colour ids and, except for the
 * octave boxes, from the pixel position JUCE passes in. In the vertical styles that position is a
 * y coordinate, so a smaller sliderPos means a taller bar or a higher thumb. Layers are painted
 * back to front, so the order of the calls decides what stays visible. The octave style ignores
 * the position and picks its box from the slider's value.
 */
#include "gui/controls/LinearSliderLookAndFeels.h"

#include "gui/controls/KnobDrawing.h"

namespace
{
const juce::PathStrokeType roundStroke (float thickness)
{
    return juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}
} // namespace

void ZelCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                        float, juce::Slider::SliderStyle, juce::Slider& s)
{
    const bool enabled = s.isEnabled();
    const auto track = s.findColour (juce::Slider::trackColourId);
    // A 3 % margin on each side: a width of 100 leaves a bar 94 wide.
    const float m = 0.03f * (float) width;
    const float barX = (float) x + m, barW = juce::jmax ((float) width - 2.0f * m, 0.0f);
    const float cx = barX + barW / 2.0f, bottom = (float) (y + height);

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    g.setColour (track.darker (0.5f).withAlpha (0.1f));
    g.fillRect (barX, (float) y, barW, (float) height);

    // The gradient starts at the value edge and ends at the bottom, so its full colour range is
    // squeezed or stretched with the bar. Disabled sliders keep the same shape at much lower
    // alpha.
    g.setGradientFill (juce::ColourGradient (track.withAlpha (enabled ? 0.5f : 0.1f), cx, sliderPos,
                                             track.darker (0.7f).withAlpha (enabled ? 0.2f : 0.035f), cx, bottom, false));
    g.fillRect (barX, sliderPos, barW, juce::jmax (bottom - sliderPos, 0.0f));

    juce::Path edge;
    edge.addLineSegment ({ barX, sliderPos, barX + barW, sliderPos }, 2.0f);
    g.setColour (track.brighter (0.7f).withAlpha (enabled ? 1.0f : 0.2f));
    g.fillPath (edge);

    // Drawn last, over the whole component and not just the bar, so the frame is not covered by
    // the fill.
    if (s.isMouseOver() && enabled)
    {
        g.setColour (track.brighter (0.7f));
        g.drawRect (0, 0, s.getWidth(), s.getHeight(), 1);
    }
}

float ZelCLAF_HoriSlider::thumbX (float sliderPos, int w)
{
    // Keeps the thumb off the ends: with w = 200, positions below 14 give 14 and positions above
    // 186 give 186.
    const float low = 0.07f * (float) w;
    return sliderPos < low ? low : juce::jmin (sliderPos, 0.93f * (float) w);
}

void ZelCLAF_HoriSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float, float, juce::Slider::SliderStyle, juce::Slider& s)
{
    // These members are rewritten on every draw, so in a look shared by several sliders they
    // describe only the one painted last.
    bounds = s.getLocalBounds();
    grooveThickness = 0.2f * (float) height;
    groove = { (float) x, (float) height / 2.0f, (float) (x + width), (float) height / 2.0f };

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    juce::Path line;
    line.startNewSubPath (groove.getStart());
    line.lineTo (groove.getEnd());
    g.setColour (s.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (line, roundStroke (grooveThickness));

    const float tx = thumbX (sliderPos, bounds.getWidth());
    const float cy = (float) y + (float) height / 2.0f;
    // A disabled slider shows the empty groove only, with neither value line nor thumb.
    if (! s.isEnabled())
        return;

    juce::Path value;
    value.startNewSubPath ((float) x, (float) height / 2.0f);
    value.lineTo (tx, cy);
    g.setColour (s.findColour (juce::Slider::trackColourId).withAlpha (0.7f));
    g.strokePath (value, roundStroke (grooveThickness));

    // The thumb scales with the groove: a height of 20 gives a groove of 4 and a thumb 9.4 across.
    const float D = 2.35f * grooveThickness;
    const auto thumbArea = juce::Rectangle<float> (D, D).withCentre ({ tx, cy });
    const auto thumb = s.findColour (juce::Slider::thumbColourId);
    g.setColour (s.isMouseOverOrDragging() ? thumb.brighter (0.5f) : thumb);
    g.fillEllipse (thumbArea);
    g.setColour (juce::Colour (0x90292929));
    g.drawEllipse (thumbArea, 1.0f);
}

void ZelCLAF_OctSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& s)
{
    const int W = s.getWidth(), H = s.getHeight();
    // The value -2 selects box 0, 0 selects box 2 and +2 selects box 4. Fractions are cut, so 1.9
    // selects box 3, and a value of 3 or more matches no box.
    const int sel = selectedBox (s.getValue());
    const float bw = 0.2f * (float) W;
    float bx = ((float) W - 5.0f * bw) / 2.0f;

    for (int i = 0; i < 5; ++i, bx += bw)
    {
        // Half a pixel is taken from each side, leaving a one-pixel gap between neighbours: W =
        // 100 gives boxes 19 wide, 20 apart.
        const juce::Rectangle<float> box (bx + 0.5f, 0.0f, juce::jmax (bw - 1.0f, 0.0f), (float) H);
        if (i == sel)
        {
            g.setColour (s.findColour (juce::Slider::thumbColourId));
            g.fillRect (box);
            // The selected box is a plain fill and skips the outline drawn on the others.
            continue;
        }
        g.setColour (s.findColour (juce::Slider::rotarySliderFillColourId));
        g.fillRect (box);
        g.setColour (s.findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (box, 1.0f);
    }

    if (s.isMouseOverOrDragging())
    {
        g.setColour (s.findColour (juce::Slider::thumbColourId).darker (0.5f).withAlpha (0.7f));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) W, (float) H), 2.0f);
    }
}

void ZelCLAF_Step16StepSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float sliderPos, float,
                                                 float, juce::Slider::SliderStyle, juce::Slider& s)
{
    // The frame sits one pixel inside the component; e and f are its height and width, held at 0
    // for tiny sliders.
    const float e = (float) juce::jmax (s.getHeight() - 2, 0), f = (float) juce::jmax (s.getWidth() - 2, 0);
    const auto outline = s.findColour (juce::Slider::rotarySliderOutlineColourId);

    g.setColour (s.isMouseOver() ? outline.brighter (0.3f) : outline);
    g.drawRoundedRectangle (1.0f, 1.0f, f, e, 1.0f, 1.0f);

    const float o = juce::jmax (0.05f * f, 1.0f);
    const float t = juce::jmax (0.083333f * e, 0.0f);
    // Maps the position into a range shortened by about half the thumb at each end, so the thumb
    // stays inside the frame. With both heights at 100, t is about 8.17 and v runs from about 5.12
    // to 94.88. The zero-height case is split off because the mapping would divide by the height.
    const float v = height > 0 ? juce::jmap (sliderPos, 0.0f, (float) height, 1.0f + 0.505f * t,
                                             (float) height - 1.0f - 0.505f * t)
                               : 1.0f;

    if (s.isEnabled())
    {
        // A positive depth draws the mark upwards from the thumb.
        const float xs[] = { 0.113f, 0.92f };
        // The marks are painted before the thumb, which therefore covers their starting ends. The
        // slot number indexes xs, placing slot 0 near the left edge and slot 1 near the right.
        KnobDrawing::forEachModDepth (s, [&] (int slot, double d, juce::Colour colour)
        {
            juce::Path line;
            line.startNewSubPath (xs[slot] * f, v);
            // A depth of 1 spans the full frame height, and the end is held within the frame. With
            // e = 98 and v = 50, a depth of 0.5 ends at 1, while -1 would reach 148 and stops at
            // 99.
            line.lineTo (xs[slot] * f, juce::jlimit (1.0f, e + 1.0f, v - e * (float) d));
            g.setColour (colour.withAlpha (0.9f));
            g.strokePath (line, juce::PathStrokeType (0.11f * f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        });
    }

    const juce::Rectangle<float> thumb (1.0f + o, v - t / 2.0f, juce::jmax (f - 2.0f * o, 0.0f), t);
    g.setColour (s.findColour (juce::Slider::thumbColourId));
    g.fillRoundedRectangle (thumb, 1.0f);
    g.setColour (s.findColour (juce::Slider::backgroundColourId).darker (0.9f));
    g.drawRoundedRectangle (thumb, 1.0f, 0.9f);
}

void ZelCLAF_ProbLFO_ProbSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float, float, juce::Slider::SliderStyle,
                                                   juce::Slider& s)
{
    const int W = s.getWidth(), H = s.getHeight();
    const auto thumb = s.findColour (juce::Slider::thumbColourId);

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    g.setColour (thumb.withAlpha (0.15f));
    g.fillRect (0.5f, 0.0f, (float) juce::jmax (W - 1, 0), (float) H);

    const float barW = (float) width - 1.0f, barH = (float) (y + height) - sliderPos;
    // At the bottom position the bar has no height, so only the faint background column remains.
    if (barW <= 0.0f || barH <= 0.0f)
        return;
    // The radius shrinks with the bar so that the corners never exceed half its size: 30 wide and
    // 6 high gives 3 instead of 8.
    const float corner = juce::jmin (8.0f, barW / 2.0f, barH / 2.0f);
    juce::Path bar;
    bar.addRoundedRectangle ((float) x + 0.5f, sliderPos, barW, barH, corner, corner, true, true, false, false);
    g.setColour (thumb);
    g.fillPath (bar);
}
