/*
 * Paints menu, preset and tool buttons, each class splitting the work between a background step
 * and a text step that JUCE's text button runs in that order. Where the icon is part of the
 * background, the text step is empty and the button's text is never shown. Colours come from the
 * button's own colour IDs and, for some classes, from style properties with fallback values. The
 * menu button also hands rectangles from the first step to the second through members.
 */
#include "gui/theme/MenuPresetButtonLookAndFeels.h"

#include "gui/theme/StyleProperties.h"

using namespace LafDrawing;

namespace
{
constexpr juce::uint32 menuGreyHoverFrame = 0xffaaaaaa;

// Follows the mouse press only; a button that is toggled on but not held down still gets the off
// text colour.
juce::Colour pressedColour (const juce::Button& b)
{
    const auto c = buttonColours (b);
    return isPressed (b) ? c.textOn : c.textOff;
}

// The menu bar's keyword icons and the share of the height kept free above
// and below each.
const TextIcon* keywordIcon (const juce::String& text)
{
    // The table is static because the caller keeps a pointer into it. A text that matches no entry
    // gives a null pointer, and the caller then draws the text itself.
    static const TextIcon table[] = {
        { "<", &ButtonIcons::iconRoundChevronLeft, 0.25f }, { ">", &ButtonIcons::iconRoundChevronRight, 0.25f },
        { "Menu", &ButtonIcons::iconMenuBars, 0.25f },      { "Bottom", &ButtonIcons::iconBottomBar, 0.2f },
        { "Undo", &ButtonIcons::iconUndo, 0.15f },          { "Redo", &ButtonIcons::iconRedo, 0.15f },
        { "StepRec", &ButtonIcons::iconStepRecord, 0.12f },
    };
    return findTextIcon (table, text);
}
} // namespace

// ---- ZelCLAF_MenuButton

void ZelCLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                               bool highlighted, bool)
{
    // Kept for drawButtonText, which places its icon from lastInner. The background must therefore
    // be drawn for the same button just before, or the icon takes another button's size.
    lastBounds = boundsOf (b);
    lastInner = innerArea (b, 0.08f);
    g.fillAll (buttonColours (b).off);
    if (highlighted)
    {
        g.setColour (juce::Colour (menuGreyHoverFrame));
        g.drawRect (lastBounds, 1.0f);
    }
}

void ZelCLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (pressedColour (b));
    // At a height of 30 the background step leaves an inner height of 25.2; a further 0.06 of that
    // off each side leaves about 22.2 for the icon.
    fitIcon (g, ButtonIcons::iconMenuBars, lastInner.reduced (0.06f * lastInner.getHeight()));
}

// ---- ZelCLAF_PresetButton2

void ZelCLAF_PresetButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                  bool highlighted, bool)
{
    g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0xff202020));

    // A button joined on both sides gets half the side margin, which narrows the gaps inside a
    // row. At a width of 40 the outline is 39.5 wide instead of 39.
    const float l = b.isConnectedOnLeft() && b.isConnectedOnRight() ? 0.25f : 0.5f;
    const float W = (float) b.getWidth() - 2.0f * l, H = (float) b.getHeight() - 1.0f;
    if (W <= 0.0f || H <= 0.0f)
        return;

    const auto outline = connectedOutline (b, { l, 0.5f, W, H }, 4.0f);
    const auto c = buttonColours (b);
    const bool on = b.getToggleState();
    // Disabling darkens the fill only while the button is on; when off, the fill is the same
    // either way. The border below is derived from this fill and so follows it.
    const auto fill = on ? (b.isEnabled() ? c.on : c.on.darker (0.38f)) : c.off;
    g.setColour (fill);
    g.fillPath (outline);
    g.setColour (fill.darker (1.8f));
    g.strokePath (outline, juce::PathStrokeType (1.0f));

    // Must follow the normal fill and border, since it paints over both with the same outline.
    drawToggleBoxHover (g, b, outline, highlighted, 1.4f);
}

void ZelCLAF_PresetButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    const bool on = b.getToggleState();
    // withAlpha replaces the colour's own alpha, so an enabled button's text is fully opaque
    // whatever its colour ID holds.
    const auto plain = (on || isPressed (b) ? c.textOn : c.textOff).withAlpha (b.isEnabled() ? 1.0f : 0.3f);
    // While on, the style property colours both icons and plain text, so the pressed and disabled
    // variants above show only while the button is off.
    const auto colour = on ? StyleProperties::colour (b, StyleProperties::svgOnColour, 0xff616263) : plain;
    const auto text = b.getButtonText();

    if (const auto* k = keywordIcon (text))
    {
        // The margin is cut to whole pixels: "StepRec" at a height of 30 gives 3.6, so m is 3 and
        // the icon area is 24 high. The width is not reduced.
        const int m = (int) ((float) b.getHeight() * k->inset);
        g.setColour (colour);
        fitIcon (g, *k->icon,
                 juce::Rectangle<int> (0, m, juce::jmax (0, b.getWidth()), juce::jmax (0, b.getHeight() - 2 * m))
                     .toFloat());
        return;
    }
    drawText (g, text, b.getLocalBounds(), keywordFontByPoints ("Medium", 0.75f * (float) b.getHeight()), colour,
              0.3f);
}

// ---- ZelCLAF_SvgIconButton

void ZelCLAF_SvgIconButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto inner = innerArea (b, 0.07f);
    const auto c = buttonColours (b);
    g.fillAll (c.off);

    // Without the property no icon is drawn, and only the fill and the hover frame remain.
    if (StyleProperties::has (b, StyleProperties::iconIndex))
    {
        static const ButtonIcons::IconData* const icons[] = { &ButtonIcons::iconPulse, &ButtonIcons::iconCamera,
                                                              &ButtonIcons::iconStopwatch, &ButtonIcons::iconKeyboard };
        const int index = StyleProperties::integer (b, StyleProperties::iconIndex, 0);
        g.setColour (b.getToggleState() ? c.textOn : c.textOff);
        // An index outside 0 to 3, such as -1 or 7, falls back to the first icon instead of
        // reading past the array.
        fitIcon (g, *icons[index >= 0 && index < 4 ? index : 0], inner);
    }

    if (highlighted)
    {
        g.setColour (juce::Colour (0xffdddddd));
        g.drawRect (inner, 1.0f);
    }
}

// Empty on purpose: the background step has already drawn the icon, and the inherited text drawing
// must not add the button's text over it.
void ZelCLAF_SvgIconButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_MidiMapButton

void ZelCLAF_MidiMapButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto c = buttonColours (b);
    const auto bounds = boundsOf (b);
    g.fillAll (c.off);
    g.setColour (c.on.withAlpha (0.7f));
    // The stroke is centred on the edge of the bounds, so its outer half falls outside the button:
    // the hover width of 3 shows about 1.5 along the straight sides.
    g.drawRoundedRectangle (bounds, 5.0f, highlighted ? 3.0f : 1.0f);
    // The pressed fill covers the inside and the frame's inner half; the text stays visible
    // because it is drawn afterwards.
    if (isPressed (b))
    {
        g.setColour (c.on);
        g.fillRoundedRectangle (bounds, 5.0f);
    }
}

void ZelCLAF_MidiMapButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto keyword = StyleProperties::text (b, StyleProperties::fontFace, "Medium");
    const auto factor = (float) StyleProperties::number (b, StyleProperties::fontSize, 0.75);
    drawText (g, b.getButtonText(), b.getLocalBounds(), keywordFontByPoints (keyword, factor * (float) b.getHeight()),
              pressedColour (b), 0.3f);
}

// ---- ZelCLAF_RecButton

void ZelCLAF_RecButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                              bool highlighted, bool)
{
    const auto c = buttonColours (b);
    g.fillAll (c.off);

    const auto a = lessOnePixel (b);
    const float W = a.getWidth(), H = a.getHeight();
    // The dot's diameter is 0.64 of the inner height: a button 27 high has H = 25 and d = 16. The
    // added 1 below makes up for the area starting at (1, 1), which keeps the dot centred in it.
    const float d = juce::jmax (0.0f, H - 0.36f * H);
    juce::Path dot;
    dot.addEllipse (W / 2.0f + 1.0f - d / 2.0f, H / 2.0f + 1.0f - d / 2.0f, d, d);

    const bool on = b.getToggleState();
    // This colour stays set for the dot, the frame and the hover stroke, so all three change
    // together with the toggle state.
    g.setColour (on ? c.textOn : c.textOff);
    if (on)
        g.fillPath (dot);
    else
        g.strokePath (dot, juce::PathStrokeType (1.0f));

    juce::Path frame;
    frame.addRoundedRectangle (a, 3.0f);
    g.strokePath (frame, juce::PathStrokeType (1.0f));
    if (highlighted)
        g.drawRoundedRectangle (a, 3.0f, 2.0f);
}

void ZelCLAF_RecButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_RcButton2

void ZelCLAF_RcButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                              bool highlighted, bool)
{
    g.fillAll (buttonColours (b).off);
    const auto inner = innerArea (b, 0.08f);
    g.setColour (pressedColour (b));
    // The button's text serves only as a selector: exactly "R" picks the die, and anything else,
    // including an empty text, the eraser. Rounding the target to whole pixels keeps the icon's
    // area on the pixel grid.
    fitIcon (g, b.getButtonText() == "R" ? ButtonIcons::iconDie : ButtonIcons::iconEraser,
             inner.reduced (0.05f * inner.getHeight()).toNearestInt().toFloat());
    hoverFrame (g, b, juce::Colour (menuGreyHoverFrame), highlighted);
}

void ZelCLAF_RcButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_ModPanelPopupButton

void ZelCLAF_ModPanelPopupButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool highlighted, bool)
{
    // Nothing is filled when not highlighted, so whatever lies behind the button shows through
    // around the icon.
    if (! highlighted)
        return;
    g.setColour (buttonColours (b).on.withAlpha (0.4f));
    g.fillRoundedRectangle (boundsOf (b), 4.0f);
}

void ZelCLAF_ModPanelPopupButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (pressedColour (b));
    fitIcon (g, ButtonIcons::iconMonitor, lessOnePixel (b));
}
