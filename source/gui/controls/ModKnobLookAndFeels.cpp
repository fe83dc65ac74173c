/*
 * Draws three knob looks with one routine, steered by a constant Style that each subclass hands to
 * the base constructor. Each drawing derives box, centre, radius and label band from the slider's
 * current size, then paints from back to front: track, modulation rings, disc or value text, cap,
 * pointer, hover brackets, label and marks. A knob that is disabled or named "----" counts as
 * inactive and loses the rings, value, cap and pointer. Nearly all lengths are shares of the
 * radius or of the knob's size, so the looks scale together.
 */
#include "gui/controls/ModKnobLookAndFeels.h"

#include "gui/controls/KnobDrawing.h"
#include "gui/theme/LookAndFeelDrawing.h"

using KnobDrawing::pi;

namespace
{
// Built once, so a drawing does not have to look the name up in JUCE's string pool again.
const juce::Identifier thumbBgKey ("thumbbgcolor");
constexpr juce::uint32 discArgb = 0xff2d2d1f;

// The disc as one sub-path from the centre into the circle, so its bounds are the circle's.
juce::Path discPath (juce::Point<float> c, float r)
{
    juce::Path p;
    p.startNewSubPath (c);
    // The arc continues the sub-path begun at the centre instead of starting a new one, so closing
    // it runs back to the centre.
    p.addCentredArc (c.x, c.y, r, r, 0.0f, 0.0f, 2.0f * pi, false);
    p.closeSubPath();
    return p;
}
} // namespace

ModKnobLookAndFeelBase::Geometry ModKnobLookAndFeelBase::geometryFor (int w, int h) const
{
    Geometry geo;
    // A knob at least as high as wide gets a square box, moved down by 4 % of the height. At 50 x
    // 60 that is (0, 2, 50, 50), and (2, 4, 46, 46) after the margin below. A wider knob uses its
    // whole area.
    juce::Rectangle<float> box = h >= w ? juce::Rectangle<float> (0.0f, (float) (int) (0.04f * (float) h), (float) w, (float) w)
                                        : juce::Rectangle<float> (0.0f, 0.0f, (float) w, (float) h);
    box = { box.getX() + 2.0f, box.getY() + 2.0f, juce::jmax (0.0f, box.getWidth() - 4.0f),
            juce::jmax (0.0f, box.getHeight() - 4.0f) };
    // Trimming moves the centre up as well, since centre and radius follow from the height: 46
    // becomes 43.7, the radius 21.85 and the centre y 25.85.
    if (style.trimBox)
        box.setHeight (box.getHeight() * 0.95f);

    geo.box = box;
    geo.radius = box.getHeight() / 2.0f;
    geo.centre = { box.getX() + box.getWidth() / 2.0f, box.getY() + geo.radius };

    // The label starts below the lowest point of the disc (the cap's, where there is one).
    const float b = geo.centre.y + (style.cap ? 0.527f : 0.62f) * geo.radius;
    // In the flat style at 50 x 60 the height is 60 - 2 - 45 = 13. With b at about 37.4 the next
    // line gives a top of 47, which just fits, as 47 + 13 = 60.
    geo.labelHeight = juce::jmax (h - (int) (0.04f * (float) h) - (int) (style.label.band * (float) h), 0);
    geo.labelTop = (int) ((float) (int) (((float) h - 0.9f * b) * 0.5f) + 0.9f * b + 1.0f);
    // On a knob barely taller than wide (a modulatable knob's own), the band would
    // run past the bottom and cut the name: it moves up just enough to fit.
    geo.labelTop = juce::jmin (geo.labelTop, h - geo.labelHeight);
    return geo;
}

double ModKnobLookAndFeelBase::modRingEnd (double theta, double depth)
{
    // The factor 1.6 is the track's length, 2.8 - 1.2, so a depth of 1 spans the whole track. From
    // theta = 2 pi, depth 0.25 ends at 2.4 pi, while 0.75 would reach 3.2 pi and is held at 2.8
    // pi. Negative depths run the other way, down to 1.2 pi.
    return juce::jlimit (trackStart * juce::MathConstants<double>::pi, trackEnd * juce::MathConstants<double>::pi,
                         theta + depth * 1.6 * juce::MathConstants<double>::pi);
}

void ModKnobLookAndFeelBase::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                               float startAngle, float endAngle, juce::Slider& slider)
{
    // The layout uses the slider's own size and origin, not the rectangle passed in; of that, only
    // the width is read, for the ring thickness.
    const int w = slider.getWidth(), h = slider.getHeight();
    const auto name = slider.getName();
    const bool enabled = slider.isEnabled();
    // The name "----" switches the knob to its inactive look even while the slider is enabled.
    const bool active = enabled && name != "----";
    const bool hovered = slider.isMouseOverOrDragging() && enabled;
    const bool bipolar = knobNames->names.contains (name);
    const auto geo = geometryFor (w, h);
    const auto c = geo.centre;
    const float R = geo.radius;
    const float theta = KnobDrawing::angleOf (sliderPos, startAngle, endAngle);
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto background = slider.findColour (juce::Slider::backgroundColourId);

    if (style.fillBackground)
        g.fillAll (background);

    // Track ring: always the whole track, whatever the slider's rotary range.
    auto track = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    if (style.dimTrackWhenInactive)
        track = track.withAlpha (active ? 1.0f : 0.7f);
    KnobDrawing::fillArcRing (g, c, R, trackStart * pi, trackEnd * pi, 1.0f, track);

    // The triangle sits in a strip at the very top, 9 % of the box height, above the middle of the
    // track.
    if (bipolar && (style.centreMark == 2 || (style.centreMark == 1 && active)))
    {
        g.setColour (textColour.withAlpha (0.8f));
        g.fillPath (KnobIconPaths::fitted (icons.downTriangle,
                                           { geo.box.getX(), 0.0f, geo.box.getWidth(), 0.09f * geo.box.getHeight() }));
    }

    if (active)
    {
        const float T = juce::jmax (0.043f * (float) width, 1.0f);
        // Slot 0 takes the outer radius and slot 1 the inner one. The array has two entries, so
        // the slot index must stay 0 or 1. Both rings start at the pointer's angle and end where
        // modRingEnd puts them.
        const float radii[] = { 0.9f, 0.74f };
        KnobDrawing::forEachModDepth (slider, [&] (int slot, double d, juce::Colour colour)
                                      { KnobDrawing::fillArcRing (g, c, radii[slot] * R, theta, modRingEnd (theta, d), T, colour); });
    }

    // Made before the branch because the cap further down is a scaled copy of it.
    const auto disc = discPath (c, 0.62f * R);
    if (style.valueText)
    {
        // This style paints no disc, so an inactive knob shows neither value nor disc here.
        if (active)
            ZelCLAF_Base::drawFittedText (g, slider.getTextFromValue (slider.getValue()), "SemiBold",
                                          geo.box.reduced (0.21f * geo.box.getWidth(), 0.0f), 0.33f, textColour,
                                          juce::Justification::centred);
    }
    else
    {
        // An inactive disc is a darker shade of the background; an active one takes the slider's
        // own property or the fixed colour.
        juce::Colour discColour = background.darker (0.7f);
        if (active)
            discColour = style.thumbBgDisc ? KnobDrawing::hexProperty (slider, thumbBgKey, "0xff2d2d1f").withAlpha (0.5f)
                                           : juce::Colour (discArgb);
        g.setColour (discColour);
        g.fillPath (disc);
    }

    if (style.cap && active)
    {
        auto capPath = disc;
        // Scaling about the centre keeps the cap concentric. Its radius is 0.62 x 0.85 = 0.527 R,
        // the factor geometryFor uses to place the label, so these numbers must change together.
        capPath.applyTransform (juce::AffineTransform::scale (0.85f, 0.85f, c.x, c.y));
        const auto capBounds = capPath.getBounds();

        if (style.capShadow)
        {
            // The shadow grows with the cap: a diameter of 24.2 gives a blur radius of 4 and an
            // offset of 3 down. It is drawn first so that the cap covers its middle.
            const float D = capBounds.getHeight();
            capShadow.draw (g, juce::DropShadow (juce::Colours::black, (int) juce::jmax (0.2f * D, 1.0f), { 0, (int) (0.15f * D) }),
                            capPath);
        }

        const auto thumb = slider.findColour (juce::Slider::thumbColourId);
        g.setGradientFill (juce::ColourGradient (thumb.brighter (0.15f), capBounds.getCentreX(), capBounds.getY(),
                                                 thumb.darker (0.55f), capBounds.getCentreX(), capBounds.getBottom(),
                                                 false));
        g.fillPath (capPath);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.drawEllipse (capBounds, 1.0f);
    }

    // With value text, a knob named "Reset" shows its text without a pointer.
    if (active && ! (style.valueText && name == "Reset"))
    {
        const auto& pt = style.pointer;
        const auto p = KnobDrawing::pointer (c, R, pt.width, pt.start, pt.length, theta, 2.0f);
        g.setColour (juce::Colour (pt.argb).withAlpha (pt.alpha));
        g.fillPath (p);
        g.setColour (juce::Colour (discArgb));
        g.strokePath (p, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    if (hovered && active)
    {
        // Hover brackets appear on active knobs only, so a "----" knob does not react to the
        // mouse.
        const auto frameColour = style.frameFromOutline
                                     ? slider.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (style.frameAlpha)
                                     : textColour.withAlpha (style.frameAlpha);
        KnobDrawing::strokeFitted (g, icons.cornerBrackets,
                                   { 1.0f, 1.0f, (float) juce::jmax (0, w - 2), (float) juce::jmax (0, h - 2) }, 1.1f,
                                   frameColour);
    }

    const bool showMarks = bipolar && (style.bipolarMarks == 2 || (style.bipolarMarks == 1 && active));
    // The marks share one band from 73 % to 90 % of the height. At 50 x 60 in the flat style it
    // runs from y = 43 to 54 and overlaps the label, which starts at 47.
    const int m = (int) (style.marks.margin * (float) w);
    const int top = (int) (0.73f * (float) h);
    const juce::Rectangle<float> band ((float) m, (float) top, (float) juce::jmax (w - 2 * m, 0),
                                       (float) juce::jmax ((int) (0.9f * (float) h) - top, 0));

    if (style.label.height > 0.0f)
    {
        juce::Rectangle<float> labelArea (0.0f, (float) geo.labelTop, (float) w, (float) geo.labelHeight);

        // A long name on a narrow knob keeps clear of the marks beside it.
        if (showMarks && labelArea.getY() < band.getBottom() && band.getY() < labelArea.getBottom())
        {
            const juce::Font markFont ("Bold", band.getHeight() * style.marks.height, juce::Font::bold);
            // The space kept free is the band's margin, the width of "+" and 2 pixels, taken from
            // both sides so the name stays centred. The cap of a quarter per side leaves the name
            // at least half the width.
            const float side = band.getX() + markFont.getStringWidthFloat ("+") + 2.0f;
            labelArea = labelArea.reduced (juce::jmin (side, 0.25f * labelArea.getWidth()), 0.0f);
        }

        ZelCLAF_Base::drawFittedText (g, name, "SemiBold", labelArea, style.label.height,
                                      textColour.withAlpha (active ? 1.0f : style.label.inactiveAlpha),
                                      juce::Justification::centred);
    }

    if (showMarks)
    {
        const auto marks = textColour.withAlpha (0.8f);
        // Both marks use the same band; the justification alone sends them to opposite ends.
        ZelCLAF_Base::drawFittedText (g, "-", "Bold", band, style.marks.height, marks, juce::Justification::left);
        ZelCLAF_Base::drawFittedText (g, "+", "Bold", band, style.marks.height, marks, juce::Justification::right);
    }
}

namespace
{
ModKnobLookAndFeelBase::Style flatStyle()
{
    ModKnobLookAndFeelBase::Style s;
    s.fillBackground = s.trimBox = s.cap = true;
    s.centreMark = s.bipolarMarks = 1;
    // The values are band, height and inactive alpha, in the order Label declares them; a
    // reordering there would change the looks without a compile error.
    s.label = { 0.75f, 0.92f, 0.35f };
    s.marks = { 0.01f, 0.99f };
    return s;
}

ModKnobLookAndFeelBase::Style seqCtrlStyle()
{
    ModKnobLookAndFeelBase::Style s;
    s.trimBox = s.dimTrackWhenInactive = s.valueText = true;
    s.centreMark = s.bipolarMarks = 2;
    // Length comes before start here: the pointer is 0.18 R wide and 0.37 R long, starting at 0.9
    // R. The drawing call takes start first.
    s.pointer = { 0.18f, 0.37f, 0.9f, 0xffeaeae1, 0.6f };
    s.label = { 0.8f, 1.22f, 0.31f };
    s.marks = { 0.05f, 1.2f };
    return s;
}

ModKnobLookAndFeelBase::Style noLabelStyle()
{
    // Label height and both mark settings keep their default of 0, so this look draws no name,
    // triangle, "-" or "+".
    ModKnobLookAndFeelBase::Style s;
    s.cap = s.capShadow = s.thumbBgDisc = s.frameFromOutline = true;
    s.frameAlpha = 0.9f;
    return s;
}
} // namespace

// The base copies the style into a const member, so a look cannot change after construction.
ZelCLAF_FxKnobFlat::ZelCLAF_FxKnobFlat() : ModKnobLookAndFeelBase (flatStyle()) {}
ZelCLAF_SeqCtrlKnob::ZelCLAF_SeqCtrlKnob() : ModKnobLookAndFeelBase (seqCtrlStyle()) {}
ZelCLAF_NoLabelKnob::ZelCLAF_NoLabelKnob() : ModKnobLookAndFeelBase (noLabelStyle()) {}
