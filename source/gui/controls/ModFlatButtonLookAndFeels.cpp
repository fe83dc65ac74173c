/*
 * Paints flat buttons in two passes, background first and then text or icon. The classes share the
 * outline, text area and chevron helpers, and take their on, off and text colours from the button
 * itself. They differ in which state they show: held, toggled, hovered or a mix of these. A
 * caption can select an icon instead of text, so changing a button's text may change its drawing.
 */
#include "gui/controls/ModFlatButtonLookAndFeels.h"

namespace
{
const juce::PathStrokeType stroke1 (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

// Each entry pairs an exact caption with its icon and the share of the button height left free
// above and below it.
const LafDrawing::TextIcon flatButtonIcons[] = { { "Sync", &ButtonIcons::iconMetronome, 0.1f },
                                                 { "Phi", &ButtonIcons::iconPhase, 0.1f },
                                                 { "Exp", &ButtonIcons::iconSquared, 0.1f },
                                                 { "Sat", &ButtonIcons::iconFuelPump, 0.1f } };

// Fills and hover frame of the power and menu buttons.
void patchWithHoverFrame (juce::Graphics& g, juce::Button& b, bool highlighted)
{
    // Neither press nor toggle state changes this background; the two buttons show those through
    // the icon colour.
    const auto c = LafDrawing::buttonColours (b);
    g.fillAll (c.off);
    LafDrawing::hoverFrame (g, b, c.on, highlighted);
}
} // namespace

std::optional<juce::Path> ModButtonDrawing::fillAndOutline (juce::Graphics& g, const juce::Button& b)
{
    // The fill comes before the outline test, so a button too small for an outline still gets its
    // background.
    g.fillAll (b.findColour (juce::TextButton::buttonColourId));
    juce::Path outline;
    if (! LafDrawing::connectedOutline (b, 4.0f, outline))
        return std::nullopt;
    return outline;
}

juce::Rectangle<int> ModButtonDrawing::textArea (const juce::Component& b)
{
    // A 30 x 20 button gives an area at (2, 1) of 26 x 18. The clamps keep tiny buttons from
    // yielding negative sizes.
    return { 2, 1, juce::jmax (b.getWidth() - 4, 0), juce::jmax (b.getHeight() - 2, 0) };
}

bool ModButtonDrawing::drawChevron (juce::Graphics& g, const juce::Button& b, const juce::String& text, float share)
{
    // On false nothing has been drawn, and the caller goes on to draw the text itself.
    if (text != "<" && text != ">")
        return false;
    const auto area = textArea (b);
    // With an area 18 high, a share of 0.25 leaves 4 free on each side and a chevron box 10 high;
    // 0.15 leaves 2 and a box 14 high.
    const int m = (int) (share * (float) area.getHeight());
    LafDrawing::fitIcon (g, text == "<" ? ButtonIcons::iconChevronLeft : ButtonIcons::iconChevronRight,
                         juce::Rectangle<int> (area.getX(), area.getY() + m, area.getWidth(),
                                               juce::jmax (area.getHeight() - 2 * m, 0))
                             .toFloat());
    return true;
}

void ZelMod2_CLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                      bool highlighted, bool down)
{
    const auto c = LafDrawing::buttonColours (b);
    // Without an outline an empty path stands in, so the fills and strokes below draw nothing and
    // need no test of their own.
    const auto outline = ModButtonDrawing::fillAndOutline (g, b).value_or (juce::Path());
    if (down || b.getToggleState())
    {
        g.setColour (c.on);
        g.fillPath (outline);
    }
    else
    {
        g.setColour (c.on.withAlpha (0.7f));
        g.strokePath (outline, stroke1);
    }

    // The hover tint lies over either state. On a filled button with an opaque colour it changes
    // nothing visible, as both use the same colour.
    if (highlighted)
    {
        g.setColour (c.on.withAlpha (0.3f));
        g.fillPath (outline);
    }
}

void ZelMod2_CLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const auto colour = LafDrawing::isPressed (b) || b.getToggleState() ? c.textOn : c.textOff;
    // The chevron helper takes no colour, so it must be set before the call; drawText gets its
    // colour as an argument.
    g.setColour (colour);
    const auto text = b.getButtonText();
    if (ModButtonDrawing::drawChevron (g, b, text, 0.25f))
        return;
    const auto area = ModButtonDrawing::textArea (b);
    LafDrawing::drawText (g, text, area, LafDrawing::keywordFontByPoints ("SemiBold", 0.7f * (float) area.getHeight()),
                          colour, 0.3f);
}

void ZelMod2_CLAF_FlatPushButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool highlighted, bool down)
{
    // Toggle state is not read here or in the text drawing, so the button looks filled only while
    // held.
    const auto c = LafDrawing::buttonColours (b);
    g.fillAll (c.off);
    if (down)
    {
        g.setColour (c.on.withAlpha (1.0f));
        g.fillRect (b.getLocalBounds());
    }
    // The frame is drawn after the fill so that the fill cannot cover it; hovering raises its
    // alpha from 0.35 to 1.
    g.setColour (c.on.withAlpha (highlighted ? 1.0f : 0.35f));
    g.drawRect (LafDrawing::boundsOf (b), 1.0f);
}

void ZelMod2_CLAF_FlatPushButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const auto colour = LafDrawing::isPressed (b) ? c.textOn : c.textOff;
    g.setColour (colour);
    const auto text = b.getButtonText();
    if (ModButtonDrawing::drawChevron (g, b, text, 0.15f))
        return;
    const auto area = ModButtonDrawing::textArea (b);
    // "Preset" gets a smaller font: in an area 18 high it is 12.6 points, where other captions get
    // 15.3.
    LafDrawing::drawText (g, text, area,
                          LafDrawing::keywordFontByPoints ("Bold", (text == "Preset" ? 0.7f : 0.85f) * (float) area.getHeight()),
                          colour, 0.3f);
}

void ZelMod2_CLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                    bool highlighted, bool down)
{
    const auto outline = ModButtonDrawing::fillAndOutline (g, b);
    // The background is already filled at this point; only the shaped part is skipped.
    if (! outline)
        return;

    const auto c = LafDrawing::buttonColours (b);
    // The adjustments build on each other: toggle state picks the colour, keyboard focus in the
    // button or a child saturates it, disabling halves its alpha, and a press shifts it towards
    // contrast.
    auto base = (b.getToggleState() ? c.on : c.off).withMultipliedSaturation (b.hasKeyboardFocus (true) ? 1.3f : 1.0f);
    if (! b.isEnabled())
        base = base.withMultipliedAlpha (0.5f);
    if (down)
        base = base.contrasting (0.2f);
    g.setColour (base);
    g.fillPath (*outline);

    if (highlighted)
    {
        // The on colour frames the button in both toggle states, so hovering shows on a button
        // that is off too.
        g.setColour (c.on.withAlpha (0.7f));
        g.strokePath (*outline, stroke1);
    }
}

void ZelMod2_CLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    const int w = b.getWidth(), h = b.getHeight();
    // Hovering brightens the text only while the button is off; a toggled button keeps its text
    // colour.
    const auto colour = b.getToggleState() ? c.textOn : (b.isMouseOver() ? c.textOff.brighter (0.7f) : c.textOff);
    g.setColour (colour);

    const auto text = b.getButtonText();
    // A caption in the table ends the drawing with its icon. "Sync" on a button 20 high leaves 2
    // free above and below, so its box is 16 high and as wide as the button.
    if (const auto* icon = LafDrawing::findTextIcon (flatButtonIcons, text))
    {
        const int m = (int) (icon->inset * (float) h);
        LafDrawing::fitIcon (g, *icon->icon, juce::Rectangle<int> (0, m, w, juce::jmax (h - 2 * m, 0)).toFloat());
        return;
    }
    LafDrawing::drawText (g, text, { 0, 0, w, h }, LafDrawing::keywordFont ("Bold", 0.6f * (float) h), colour, 0.5f);
}

void ZelMod2_CLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                     bool highlighted, bool)
{
    patchWithHoverFrame (g, b, highlighted);
}

void ZelMod2_CLAF_PowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    // The toggle state shows in the symbol's colour alone.
    g.setColour (b.getToggleState() ? c.textOn : c.textOff);
    LafDrawing::fitIcon (g, ButtonIcons::iconPower, LafDrawing::boundsOf (b));
}

void ZelMod2_CLAF_MenuButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                    bool highlighted, bool)
{
    patchWithHoverFrame (g, b, highlighted);
}

void ZelMod2_CLAF_MenuButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    // Only a press switches the colour; the toggle state has no effect.
    g.setColour (LafDrawing::isPressed (b) ? c.textOn : c.textOff);
    const float w = (float) b.getWidth(), h = (float) b.getHeight();
    // A button without width or height is skipped, as there is no box to stretch into. At 40 x 20
    // the bars fill 32 x 16, starting at (4, 2).
    if (w > 0.0f && h > 0.0f)
        LafDrawing::stretchIcon (g, ButtonIcons::iconMenuBars, { 0.1f * w, 0.1f * h, 0.8f * w, 0.8f * h });
}
