/*
 * Draws ring knobs through one shared paint routine that asks the subclass for geometry, value
 * ring, frame colour and labels. The base paints background, faint full ring, value ring, pointer,
 * hover frame and labels in that order. The slider's name steers the behaviour: "----" counts as
 * inactive, "Type" goes without a hover frame, and on flat knobs the names in the shared list get
 * a ring that grows from the top centre.
 */
#include "gui/controls/MacroFlatKnobLookAndFeels.h"

#include "gui/controls/KnobDrawing.h"
#include "gui/theme/LookAndFeelDrawing.h"

using KnobDrawing::pi;

bool RingKnobLookAndFeelBase::valueRing (const juce::String&, float, float theta, double& from, double& to) const
{
    // The start is fixed and not taken from the slider's start angle. It matches the faint ring's
    // start, so the value ring meets the pointer's zero position only when the slider's rotary
    // range also begins at 1.2 pi.
    from = 1.2 * juce::MathConstants<double>::pi;
    to = theta;
    return true;
}

void RingKnobLookAndFeelBase::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                                float startAngle, float endAngle, juce::Slider& slider)
{
    const auto name = slider.getName();
    const bool enabled = slider.isEnabled();
    const bool active = enabled && name != "----";
    const bool hovered = slider.isMouseOverOrDragging() && enabled;
    const auto geo = geometryFor (slider.getWidth(), slider.getHeight(), width);
    const auto track = slider.findColour (juce::Slider::trackColourId);
    const float theta = KnobDrawing::angleOf (sliderPos, startAngle, endAngle);
    const float r = 0.95f * geo.radius;

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
    // The faint ring spans 1.6 pi, or 288 degrees, with its gap at the bottom.
    KnobDrawing::fillArcRing (g, geo.centre, r, 1.2 * pi, 2.8 * pi, geo.ringThickness, track.withAlpha (0.2f));

    double from = 0.0, to = 0.0;
    // The angles are used only when valueRing returns true; a false result leaves just the faint
    // ring.
    if (active && valueRing (name, sliderPos, theta, from, to))
        KnobDrawing::fillArcRing (g, geo.centre, r, from, to, geo.ringThickness, track.brighter (0.1f));

    if (active)
    {
        g.setColour (track);
        g.fillPath (KnobDrawing::pointer (geo.centre, geo.radius, 0.24f, 0.73f, 0.65f, theta, 1.0f));
    }

    if (hovered && active && showsFrame (name))
        KnobDrawing::strokeFitted (g, icons.cornerBrackets, geo.frame, 1.1f, frameColour (slider));

    drawLabels (g, slider, active, hovered);
}

RingKnobLookAndFeelBase::Geometry ZelCLAF_MacroKnob::geometryFor (int w, int h, int widthArgument) const
{
    // The bottom 30 % is kept for the name: h = 100 gives hT = 30, hK = 70 and a radius of 35.
    // drawLabels repeats this split, so both must change together.
    const int hT = juce::jmin (h, (int) (0.3f * (float) h));
    const int hK = h - hT;
    const float R0 = (float) hK / 2.0f;
    return { { 0.0f, 0.0f, (float) w, (float) hK }, R0, { (float) w / 2.0f, R0 },
             juce::jmax (0.065f * (float) widthArgument, 1.0f) };
}

void ZelCLAF_MacroKnob::drawLabels (juce::Graphics& g, const juce::Slider& slider, bool active, bool) const
{
    const int w = slider.getWidth(), h = slider.getHeight();
    const int hT = juce::jmin (h, (int) (0.3f * (float) h));
    ZelCLAF_Base::drawFittedText (g, slider.getName(), "SemiBold", { 0.0f, (float) (h - hT + 1), (float) w, (float) hT },
                                  0.68f,
                                  slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (active ? 1.0f : 0.35f),
                                  juce::Justification::centredTop);
}

RingKnobLookAndFeelBase::Geometry ZelCLAF_FlatKnob::geometryFor (int w, int h, int widthArgument) const
{
    const int s = juce::jmin (w, h);
    // Leaves two pixels around the square at the top left: 40 x 50 gives side 36, radius 18 and
    // centre (20, 20).
    const float side = (float) juce::jmax (s - 4, 0);
    const float R0 = side / 2.0f;
    return { { 2.0f, 2.0f, side, side }, R0, { 2.0f + R0, 2.0f + R0 }, juce::jmax (0.08f * (float) widthArgument, 1.0f) };
}

bool ZelCLAF_FlatKnob::valueRing (const juce::String& name, float sliderPos, float theta, double& from,
                                  double& to) const
{
    // Listed names are treated as bipolar; the others use the base ring, except "Type", which has
    // none.
    if (! knobNames->names.contains (name))
    {
        if (name == "Type")
            return false;
        return RingKnobLookAndFeelBase::valueRing (name, sliderPos, theta, from, to);
    }

    // Bipolar: outwards from just beside the top centre.
    if (sliderPos < 0.48f)
    {
        from = theta;
        // The two fixed ends lie about 0.03 pi either side of the top (2 pi). With a range of 1.2
        // pi to 2.8 pi, position 0.48 is at 1.968 pi, just before the left end at about 1.97 pi,
        // so the ring does not run backwards. Between 0.48 and 0.52 no ring is drawn.
        to = 6.1889377;
        return true;
    }
    if (sliderPos > 0.52f)
    {
        from = 6.3774333;
        to = theta;
        return true;
    }
    return false;
}

juce::Colour ZelCLAF_FlatKnob::frameColour (const juce::Slider& slider) const
{
    return slider.findColour (juce::Slider::trackColourId).withAlpha (0.8f);
}

juce::Rectangle<int> ZelCLAF_FlatKnob::labelArea (int w, int h)
{
    const int s = juce::jmin (w, h);
    // The label fills the space from just under the dial to 97 % of the height. For 40 x 50, low
    // is 48 and discBottom is 37, giving y = 38 and height 11. A very small square knob can reach
    // height 0, which the final clamp guarantees is not negative.
    const int low = (int) (0.97f * (float) h);
    const int discBottom = s - (int) (0.08f * (float) s);
    const int y0 = juce::jmin (low, discBottom);
    return { 0, y0 + 1, s, juce::jmax (low - discBottom, 0) };
}

void ZelCLAF_FlatKnob::drawLabels (juce::Graphics& g, const juce::Slider& slider, bool, bool hovered) const
{
    const auto name = slider.getName();
    const int w = slider.getWidth(), h = slider.getHeight();
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);

    if (name != "Type")
    {
        const auto area = labelArea (w, h);
        LafDrawing::drawText (g, name, area, LafDrawing::keywordFontByPoints ("SemiBold", 0.57f * (float) area.getHeight()),
                              text.darker (0.3f), 0.5f);
    }

    // The signs give way while the knob is hovered. Their band overlaps the dial's lower edge: v =
    // 36 gives top 30 and height 9.
    if (knobNames->names.contains (name) && ! hovered)
    {
        const float v = (float) juce::jmax (juce::jmin (w, h) - 4, 0);
        const int top = (int) (0.85f * v);
        const juce::Rectangle<int> band (0, top, w, juce::jmax ((int) v + (int) (0.1f * v) - top, 0));
        const auto font = LafDrawing::keywordFontByPoints ("SemiBold", 1.1f * (float) band.getHeight());
        LafDrawing::drawText (g, "-", band, font, text, 0.5f, 1, juce::Justification::centredLeft);
        LafDrawing::drawText (g, "+", band, font, text, 0.5f, 1, juce::Justification::centredRight);
    }
}
