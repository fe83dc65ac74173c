/*
 * Paints the sequencer strip buttons from the colours, properties and toggle state read off the
 * button at each paint, with nothing kept between calls. The background pass lays down fills,
 * outlines and hover marks, and the text pass writes over them. The direction and restart classes
 * share one pair of helpers and differ in the "active" flag they hand over. That flag has to be
 * worked out alike in both passes of a class, or a lit fill would carry text in the off colour.
 */
#include "gui/theme/SeqControlButtonLookAndFeels.h"

#include "gui/theme/StyleProperties.h"

using namespace LafDrawing;

namespace
{
// The selector look shared by the direction and restart buttons; they differ
// only in whether a held-down button counts as active.
void drawSelectorBackground (juce::Graphics& g, juce::Button& b, bool active, bool highlighted)
{
    const auto c = buttonColours (b);
    g.fillAll (c.off);

    juce::Path outline;
    // Without an outline the button shows just the flat fill from above.
    if (! connectedOutline (b, 4.0f, outline))
        return;

    // Tested before the active state: a disabled button gets only a darkened outline, even when it
    // is on, and no hover ring.
    if (! b.isEnabled())
    {
        g.setColour (c.on.darker (0.7f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
        return;
    }

    if (active)
    {
        g.setColour (c.on);
        g.fillPath (outline);
    }
    else
    {
        // Inactive buttons keep the same outline at 20 % opacity, so the shape stays visible
        // without looking lit.
        g.setColour (c.on.withAlpha (0.2f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    if (highlighted)
    {
        // The ring is the outline shrunk to 93 % about its centre: one 100 wide becomes 93, or 3.5
        // inside each side. The brighter colour sets it off from the fill of an active button.
        g.setColour (c.on.brighter (0.1f));
        g.strokePath (scaledAboutCentre (outline, 0.93f), juce::PathStrokeType (1.5f));
    }
}

void drawSelectorText (juce::Graphics& g, juce::TextButton& b, bool active)
{
    const auto c = buttonColours (b);
    // Hover affects the text of an inactive button only; an active one keeps the on text colour.
    const auto colour = active ? c.textOn : hoverTextOff (b, c.textOff);
    const auto text = b.getButtonText();
    const int w = b.getWidth(), h = b.getHeight();

    if (text == ">" || text == "<")
    {
        // The margin comes from the height on both axes and is cut to a whole number: a 30 x 20
        // button gives 6, leaving 18 x 8 for the chevron.
        const int i = (int) (0.31f * (float) h);
        g.setColour (colour);
        fitIcon (g, text == ">" ? ButtonIcons::iconRoundChevronRight : ButtonIcons::iconRoundChevronLeft,
                 juce::Rectangle<int> (i, i, juce::jmax (0, w - 2 * i), juce::jmax (0, h - 2 * i)).toFloat());
        return;
    }

    // The property is a share of the button height; without it a button 20 high gets a font height
    // of 12.
    const auto factor = (float) StyleProperties::number (b, StyleProperties::fontSizeFactor, 0.6);
    drawText (g, text, { 0, 0, w, h }, keywordFont ("SemiBold", (float) h * factor), colour, 0.3f);
}
} // namespace

// ---- ZelCLAF_SeqDirButton

void ZelCLAF_SeqDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                 bool highlighted, bool down)
{
    drawSelectorBackground (g, b, b.getToggleState() || down, highlighted);
}

void ZelCLAF_SeqDirButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Has to match the background's test: a held button is already filled as active, so its text
    // needs the on colour before the toggle state changes.
    drawSelectorText (g, b, b.getToggleState() || isPressed (b));
}

// ---- ZelCLAF_ReButton

void ZelCLAF_ReButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                             bool highlighted, bool)
{
    // The held-down flag is left out, so pressing alone does not light the button; the toggle
    // state must change first.
    drawSelectorBackground (g, b, b.getToggleState(), highlighted);
}

void ZelCLAF_ReButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    drawSelectorText (g, b, b.getToggleState());
}

// ---- ZelCLAF_SeqModeButton3

void ZelCLAF_SeqModeButton3::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool,
                                                   bool)
{
    // Fills the whole button first, since the rounded body leaves the rim and corners uncovered.
    g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0xff202020));
    const auto body = boundsOf (b).reduced (1.0f);
    const auto c = buttonColours (b);
    g.setColour (c.on);
    // The hover outline is for the off state only; a button that is on looks the same with or
    // without the mouse.
    if (b.getToggleState())
        g.fillRoundedRectangle (body, 2.0f);
    else if (b.isMouseOver())
        g.drawRoundedRectangle (body, 2.0f, 1.2f);
}

void ZelCLAF_SeqModeButton3::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    drawText (g, b.getButtonText(), b.getLocalBounds(), keywordFont ("SemiBold", 0.63f * (float) b.getHeight()),
              b.getToggleState() ? c.textOn : hoverTextOff (b, c.textOff), 0.3f);
}

// ---- ZelCLAF_MwSnapButton

void ZelCLAF_MwSnapButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                 bool highlighted, bool)
{
    drawPropertyStyledBox (g, b, highlighted, 2.0f, 1.5f);
}

void ZelCLAF_MwSnapButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    drawPropertyStyledText (g, b, false);
}

// ---- ZelCLAF_MulDivButton

void ZelCLAF_MulDivButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                 bool highlighted, bool)
{
    // The background does not show the toggle state; the two words in the text pass do.
    hoverFrame (g, b, buttonColours (b).on, highlighted);
}

void ZelCLAF_MulDivButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    const bool mul = b.getToggleState();
    const int h = b.getHeight();
    // Half the width, cut to a whole number: at 41 wide each word gets 20, and the last pixel
    // column stays free.
    const int m = juce::jmax (0, (int) (0.5f * (float) b.getWidth()));
    const auto font = keywordFont ("Bold", 0.85f * (float) h);
    // Both words are drawn in either state, and the on text colour marks the one that applies: MUL
    // when toggled on, DIV when off.
    drawText (g, "DIV", { 0, 0, m, h }, font, mul ? c.textOff : c.textOn, 0.5f);
    drawText (g, "MUL", { m, 0, m, h }, font, mul ? c.textOn : c.textOff, 0.5f);
}

// ---- ZelCLAF_PitchRelativeButton

void ZelCLAF_PitchRelativeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool highlighted, bool)
{
    const auto c = buttonColours (b);
    g.fillAll (c.off);
    const auto body = boundsOf (b).reduced (0.03f * (float) b.getHeight());
    // When off, the body is the on colour at 30 % over the off fill, a dimmed form of the lit
    // state.
    g.setColour (b.getToggleState() ? c.on : c.on.withAlpha (0.3f));
    g.fillRoundedRectangle (body, 2.0f);
    if (highlighted)
    {
        g.setColour (c.on);
        g.drawRoundedRectangle (body, 2.0f, 1.0f);
    }
}

void ZelCLAF_PitchRelativeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    // A margin of 5 % on each side, cut to a whole number: 64 wide gives 3 and leaves 58 for the
    // word.
    const int x = (int) (0.05f * (float) b.getWidth());
    drawText (g, "Relative", { x, 0, juce::jmax (0, b.getWidth() - 2 * x), juce::jmax (0, b.getHeight()) },
              keywordFont ("SemiBold", 0.72f * (float) b.getHeight()), b.getToggleState() ? c.textOn : c.textOff,
              0.3f);
}
