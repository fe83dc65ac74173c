/*
 * Stateless drawing steps that look-and-feel classes combine into whole buttons. Geometry helpers
 * turn a component's size into rectangles or a corner-aware path, font helpers turn a keyword and
 * a size into a bold font, and the painting helpers use both on the given graphics context.
 * Nothing is kept between calls except the colour and font left set on the context. Paint order
 * matters: fills come first, then outlines, then hover marks, and text or icons last.
 */
#include "gui/theme/LookAndFeelDrawing.h"

#include "gui/theme/StyleProperties.h"

namespace LafDrawing
{
ButtonColours buttonColours (const juce::Component& b)
{
    return { b.findColour (juce::TextButton::buttonColourId), b.findColour (juce::TextButton::buttonOnColourId),
             b.findColour (juce::TextButton::textColourOffId), b.findColour (juce::TextButton::textColourOnId) };
}

juce::Colour hoverTextOff (const juce::Button& b, juce::Colour textOff)
{
    return b.isMouseOver() ? textOff.brighter (0.3f) : textOff;
}

juce::Rectangle<float> boundsOf (const juce::Component& c)
{
    return c.getLocalBounds().toFloat();
}

// Clamped so that a component under two pixels wide or high gives an empty rectangle, not a
// negative size: a width of 1 gives 0, not -1.
juce::Rectangle<float> lessOnePixel (const juce::Component& c)
{
    return { 1.0f, 1.0f, (float) juce::jmax (0, c.getWidth() - 2), (float) juce::jmax (0, c.getHeight() - 2) };
}

// At k = 0.08 a height of 30 is inset by 2.4; a height of 10 would give 0.8, so the minimum of 1
// applies.
juce::Rectangle<float> innerArea (const juce::Component& c, float k)
{
    return boundsOf (c).reduced (juce::jmax (1.0f, k * (float) c.getHeight()));
}

juce::Path connectedOutline (const juce::Button& b, juce::Rectangle<float> r, float corner)
{
    const bool l = b.isConnectedOnLeft(), rt = b.isConnectedOnRight();
    const bool t = b.isConnectedOnTop(), bt = b.isConnectedOnBottom();
    juce::Path p;
    // The four flags are top left, top right, bottom left and bottom right. A button joined only
    // on its left gets square left corners and rounded right ones.
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner, ! (l || t), ! (rt || t),
                           ! (l || bt), ! (rt || bt));
    return p;
}

bool connectedOutline (const juce::Button& b, float corner, juce::Path& out)
{
    // The half-pixel offset puts a one-pixel stroke exactly on the outermost pixels instead of
    // half outside the bounds.
    const float w = (float) b.getWidth() - 1.0f, h = (float) b.getHeight() - 1.0f;
    if (w <= 0.0f || h <= 0.0f)
        return false;
    out = connectedOutline (b, { 0.5f, 0.5f, w, h }, corner);
    return true;
}

juce::Path scaledAboutCentre (const juce::Path& p, float factor)
{
    const auto c = p.getBounds().getCentre();
    juce::Path s (p);
    s.applyTransform (juce::AffineTransform::scale (factor, factor, c.x, c.y));
    return s;
}

void hoverFrame (juce::Graphics& g, const juce::Component& c, juce::Colour colour, bool highlighted)
{
    if (! highlighted)
        return;
    g.setColour (colour);
    g.drawRect (0, 0, c.getWidth(), c.getHeight(), 1);
}

juce::Font keywordFont (const juce::String& keyword, float height)
{
    return juce::Font (keyword, height, juce::Font::bold);
}

// The height of 1 is only a placeholder that the constructor needs; withPointHeight replaces it.
juce::Font keywordFontByPoints (const juce::String& keyword, float pointHeight)
{
    return juce::Font (keyword, 1.0f, juce::Font::bold).withPointHeight (pointHeight);
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, const juce::Font& font,
               juce::Colour colour, float minimumScale, int maxLines, juce::Justification justification)
{
    g.setFont (font);
    g.setColour (colour);
    // Text too wide for the area is squeezed horizontally, down to minimumScale, before it is cut
    // short.
    g.drawFittedText (text, area, justification, maxLines, minimumScale);
}

void stretchIcon (juce::Graphics& g, const ButtonIcons::IconData& icon, juce::Rectangle<float> target)
{
    const auto& p = ButtonIcons::path (icon);
    g.fillPath (p, p.getTransformToScaleToFit (target, false));
}

void fillWithHoverFrame (juce::Graphics& g, const juce::Component& c, juce::Colour frameColour, bool highlighted)
{
    g.fillAll (buttonColours (c).off);
    hoverFrame (g, c, frameColour, highlighted);
}

// Unlike hoverFrame, this has no highlighted test, so the caller decides when the lines appear.
void drawSideLines (juce::Graphics& g, const juce::Component& c, juce::Colour colour)
{
    const float w = (float) c.getWidth(), h = (float) c.getHeight();
    g.setColour (colour);
    g.drawLine (1.0f, 1.0f, 1.0f, h - 1.0f, 1.5f);
    g.drawLine (w - 1.0f, 1.0f, w - 1.0f, h - 1.0f, 1.5f);
}

// Paints over the box already drawn, so call it after the normal fill and before the text. Only
// the toggle state picks the fill; being pressed does not change it.
void drawToggleBoxHover (juce::Graphics& g, const juce::Button& b, const juce::Path& outline, bool highlighted,
                         float strokeWidth)
{
    if (! highlighted || ! b.isEnabled())
        return;
    const auto c = buttonColours (b);
    g.setColour (b.getToggleState() ? c.on.darker (0.2f) : c.off.darker (0.55f));
    g.fillPath (outline);
    g.setColour (c.on);
    g.strokePath (outline, juce::PathStrokeType (strokeWidth));
}

void drawPropertyStyledBox (juce::Graphics& g, juce::Button& b, bool highlighted, float corner, float hoverWidth)
{
    // Fills the whole rectangle first, because the rounded corners leave parts of it outside the
    // outline. It also remains the only paint when the button is too small for an outline.
    g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0xff000000));
    const auto outlineColour = StyleProperties::colour (b, StyleProperties::outlineColour, 0);

    juce::Path outline;
    if (! connectedOutline (b, corner, outline))
        return;

    if (! b.isEnabled())
    {
        g.setColour (outlineColour.darker (0.3f));
        g.strokePath (outline, juce::PathStrokeType (0.8f));
        return;
    }

    const auto c = buttonColours (b);
    g.setColour (b.getToggleState() || isPressed (b) ? c.on : c.off);
    g.fillPath (outline);
    g.setColour (outlineColour);
    g.strokePath (outline, juce::PathStrokeType (0.8f));
    // Drawn last, so the hover stroke lies over the property-coloured outline along the same path.
    if (highlighted)
    {
        g.setColour (c.on.brighter (0.1f));
        g.strokePath (outline, juce::PathStrokeType (hoverWidth));
    }
}

void drawPropertyStyledText (juce::Graphics& g, juce::Button& b, bool withArrows)
{
    // Disabled, the box is only outlined: its text stays, dimmed, in the
    // colour meant for the unfilled box.
    const auto c = buttonColours (b);
    const auto colour = ! b.isEnabled() ? c.textOff.withMultipliedAlpha (disabledTextAlpha)
                        : b.getToggleState() || isPressed (b) ? c.textOn
                                                              : c.textOff;
    // Truncated to whole pixels: a height of 30 gives 2.4, so d is 2 and the area is 26 high. At
    // the default factor the font is then 16.9 high.
    const int d = (int) (0.08f * (float) b.getHeight());
    const juce::Rectangle<int> area (d, d, juce::jmax (0, b.getWidth() - 2 * d), juce::jmax (0, b.getHeight() - 2 * d));
    const auto text = b.getButtonText();

    if (withArrows && (text == ">" || text == "<"))
    {
        const auto a = area.toFloat();
        g.setColour (colour);
        // A quarter off each side leaves the middle half: an area of 36 x 26 gives the chevron 18
        // x 13.
        fitIcon (g, text == ">" ? ButtonIcons::iconRoundChevronRight : ButtonIcons::iconRoundChevronLeft,
                 a.reduced (0.25f * a.getWidth(), 0.25f * a.getHeight()));
        return;
    }

    const auto factor = (float) StyleProperties::number (b, StyleProperties::fontSize, 0.65);
    drawText (g, text, area, keywordFont ("Medium", (float) area.getHeight() * factor), colour, 0.3f);
}
} // namespace LafDrawing
