/*
 * Paints the per-step toggles, for the most part by using the button text as a key that picks an
 * icon. The background pass draws a tile, a framed pad or a hover frame, and the text pass then
 * puts an icon or words over it. Colours follow the toggle state and the mouse at each paint, and
 * nothing is stored. The keys are compared exactly, case included, so "OnOff" in one class and
 * "onoff" in another are different keys; a panel that renames a button also changes its picture.
 */
#include "gui/theme/StepButtonLookAndFeels.h"

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/StyleProperties.h"

using namespace LafDrawing;

namespace
{
// On: the on text colour; off: the off text colour, lighter under the mouse.
juce::Colour stepTextColour (const juce::Button& b, const ButtonColours& c)
{
    return b.getToggleState() ? c.textOn : hoverTextOff (b, c.textOff);
}

// The text area: 15 % of the width off each side.
juce::Rectangle<int> stepTextArea (const juce::Component& b)
{
    // Cut to a whole number: a width of 41 gives a margin of 6 and leaves 29.
    const int x = (int) (0.15f * (float) b.getWidth());
    return { x, 0, juce::jmax (0, b.getWidth() - 2 * x), juce::jmax (0, b.getHeight()) };
}

// The framed pad shared by the Dark and Step16 buttons.
void drawFramedPad (juce::Graphics& g, juce::Button& b, bool highlighted)
{
    juce::Path outline;
    // Without an outline no pad is drawn, and only what the caller filled beforehand remains.
    if (! connectedOutline (b, 2.0f, outline))
        return;

    const auto c = buttonColours (b);
    g.setColour (b.getToggleState() ? c.on.brighter (0.1f) : c.off);
    g.fillPath (outline);
    // The edge comes from the off colour in both states, so toggling changes the fill but not the
    // frame.
    g.setColour (c.off.darker (0.8f));
    g.strokePath (outline, juce::PathStrokeType (0.7f));

    // A disabled pad keeps its normal look under the mouse; only the hover ring is withheld.
    if (highlighted && b.isEnabled())
    {
        g.setColour (c.on.brighter (0.5f));
        g.strokePath (scaledAboutCentre (outline, 0.95f), juce::PathStrokeType (1.0f));
    }
}
} // namespace

// ---- ZelCLAF_StepButton

void ZelCLAF_StepButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                               bool highlighted, bool)
{
    const auto c = buttonColours (b);
    const float h = (float) b.getHeight();
    // Both insets come from the height, so the gap between neighbours does not depend on the
    // width: 25 high takes 3 off each side and 0.75 off top and bottom.
    const auto r = boundsOf (b).reduced (0.12f * h, 0.03f * h);
    const bool on = b.getToggleState();

    // The lock has no tile or border of its own. When it is off and the mouse is elsewhere nothing
    // is painted, and whatever lies beneath shows through.
    if (b.getButtonText() == "Lock")
    {
        if (highlighted)
        {
            // A faint shade marks the hover; when the lock is on, the fill below is painted over
            // it.
            g.setColour (c.off.darker (0.8f).withAlpha (0.4f));
            g.fillRoundedRectangle (r.reduced (1.0f), 4.0f);
        }
        if (on)
        {
            g.setColour (highlighted ? c.on.darker (0.29f) : c.on);
            g.fillRoundedRectangle (r, 4.0f);
        }
        return;
    }

    if (on)
        g.setColour (highlighted ? c.on.darker (0.29f) : c.on);
    else
        g.setColour (c.off.darker (highlighted ? 0.25f : 0.15f));
    g.fillRoundedRectangle (r, 4.0f);

    g.setColour (c.off.darker (0.8f));
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    // The ring sits one pixel inside the border, so the dark edge around the tile stays visible.
    if (highlighted)
    {
        g.setColour (c.on.brighter (0.15f));
        g.drawRoundedRectangle (r.reduced (1.0f), 4.0f, 1.0f);
    }
}

void ZelCLAF_StepButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto text = b.getButtonText();
    const auto area = stepTextArea (b);
    const auto a = area.toFloat();
    // The padlock gets smaller margins than the other icons: in an area of 100 x 20 it has 80 x
    // 16, the others 60 x 14.
    const float k = text == "Lock" ? 0.1f : 0.2f;
    const auto icon = a.reduced (k * a.getWidth(), (text == "Lock" ? 0.1f : 0.15f) * a.getHeight());

    // Set once for all branches, which draw with the current colour.
    g.setColour (stepTextColour (b, buttonColours (b)));

    // A text that matches none of the keys draws nothing.
    if (text == "OnOff")
        fitIcon (g, ButtonIcons::iconPower, icon);
    else if (text == "Acc")
        fitIcon (g, ButtonIcons::iconExclamation, icon);
    else if (text == "Slide")
    {
        // Works on a local copy of the path. It is fitted first and then turned by 135 degrees
        // about the centre of the icon area; turning it first would make the fit measure the
        // rotated shape and give another size.
        auto p = ButtonIcons::load (ButtonIcons::iconCurvedArrow);
        p.applyTransform (ButtonIcons::fitTransform (p, icon));
        p.applyTransform (juce::AffineTransform::rotation (2.3561945f, icon.getCentreX(), icon.getCentreY()));
        g.fillPath (p);
    }
    else if (text == "Skip")
    {
        g.setFont (keywordFont ("SemiBold", 0.9f * (float) b.getHeight()));
        g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
    }
    else if (text == "Lock")
        fitIcon (g, b.getToggleState() ? ButtonIcons::iconLockClosed : ButtonIcons::iconLockOpen, icon);
}

// ---- ZelCLAF_StepButton2

void ZelCLAF_StepButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    // Covers the whole button, so the area around the pad has a defined colour, and so does the
    // button when no pad can be drawn.
    g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0xff202020));
    drawFramedPad (g, b, highlighted);
}

void ZelCLAF_StepButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    drawText (g, b.getButtonText(), stepTextArea (b), keywordFont ("SemiBold", 0.78f * (float) b.getHeight()),
              stepTextColour (b, buttonColours (b)), 0.5f);
}

// ---- ZelCLAF_Step16StepActButton

void ZelCLAF_Step16StepActButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool highlighted, bool)
{
    // The panel may hang its background on the cell; without it the cell
    // keeps the plain look.
    if (StyleProperties::has (b, StyleProperties::bgColour))
        g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0));
    drawFramedPad (g, b, highlighted);
}

void ZelCLAF_Step16StepActButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto text = b.getButtonText();
    const auto area = stepTextArea (b);
    const auto a = area.toFloat();
    // Takes 21 % off each side of the text area, for the chevrons only: 50 x 20 becomes 29 x 11.6.
    // Words use the full area.
    const auto r = a.reduced (0.21f * a.getWidth(), 0.21f * a.getHeight());
    const auto colour = stepTextColour (b, buttonColours (b));

    if (text == "x1")
    {
        g.setColour (colour);
        // Each chevron takes 90 % of the width and leaves the free tenth behind it, so "x1" sits
        // against the right edge and "<" against the left, the way they point.
        stretchIcon (g, ButtonIcons::iconChevronRight,
                     { r.getX() + 0.1f * r.getWidth(), r.getY(), 0.9f * r.getWidth(), r.getHeight() });
    }
    else if (text == "<")
    {
        g.setColour (colour);
        stretchIcon (g, ButtonIcons::iconChevronLeft, { r.getX(), r.getY(), 0.9f * r.getWidth(), r.getHeight() });
    }
    else
        drawText (g, text, area, keywordFont ("SemiBold", 0.8f * (float) b.getHeight()), colour, 0.5f);
}

// ---- ZelCLAF_StepActButton

void ZelCLAF_StepActButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                  bool highlighted, bool)
{
    fillWithHoverFrame (g, b, buttonColours (b).on, highlighted);
}

void ZelCLAF_StepActButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    const bool on = b.getToggleState();
    g.setColour (on ? c.textOn : c.textOff);
    // The "onoff" key is tested first, so its power symbol stays the same in both states and only
    // the colour changes. With other texts the plug itself shows the state: joined when on, apart
    // when off.
    const auto& icon = b.getButtonText() == "onoff" ? ButtonIcons::iconPower
                       : on                         ? ButtonIcons::iconPlugConnected
                                                    : ButtonIcons::iconPlugApart;
    fitIcon (g, icon, lessOnePixel (b));
}
