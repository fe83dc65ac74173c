/*
 * Paints small icon buttons in the two passes of a JUCE text button, background first and text
 * second. The text pass mostly draws an icon in place of the text, picked by the toggle state or
 * the button's text. Colours are read from the button on each call and nothing is kept between
 * calls, which lets one instance serve many buttons.
 */
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"

using namespace LafDrawing;

namespace
{
void plainBackground (juce::Graphics& g, const juce::Button& b)
{
    // The off colour is used even when the button is toggled on, so the icon alone has to show the
    // state.
    g.fillAll (buttonColours (b).off);
}

juce::Colour pressedColour (const juce::Button& b)
{
    const auto c = buttonColours (b);
    return isPressed (b) ? c.textOn : c.textOff;
}

// Answers to hover where pressedColour answers to a press; a button drawn with it gives no
// separate sign of being pressed.
juce::Colour mouseOverColour (const juce::Button& b)
{
    const auto c = buttonColours (b);
    return b.isMouseOver() ? c.textOn : c.textOff;
}

void iconLessOnePixel (juce::Graphics& g, const juce::Button& b, juce::Colour colour, const ButtonIcons::IconData& icon)
{
    // The colour must be set before fitIcon, which is given none of its own.
    g.setColour (colour);
    fitIcon (g, icon, lessOnePixel (b));
}
} // namespace

// ---- ZelCLAF_CloseButton

void ZelCLAF_CloseButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    plainBackground (g, b);
}

void ZelCLAF_CloseButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    auto colour = pressedColour (b);
    // Darkens whichever colour was chosen, so a press with the mouse over the button shows the
    // darkened on colour.
    if (b.isMouseOver())
        colour = colour.darker (0.2f);
    iconLessOnePixel (g, b, colour, ButtonIcons::iconCloseCircle);
}

// ---- ZelCLAF_FulMinButton

void ZelCLAF_FulMinButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    plainBackground (g, b);
}

void ZelCLAF_FulMinButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool highlighted, bool)
{
    const auto a = lessOnePixel (b);
    const juce::Colour frame (0xff585858);
    g.setColour (highlighted ? frame.brighter (0.9f) : frame);
    g.drawRoundedRectangle (a, 4.0f, 1.0f);

    // Both toggle states use the on text colour; only the choice of icon tells them apart.
    const auto textOn = buttonColours (b).textOn;
    g.setColour (highlighted ? textOn.brighter (0.5f) : textOn);
    // The inset comes from the height and applies to all four sides: with a height of 20 it is 2,
    // which leaves 16 for the icon.
    fitIcon (g, b.getToggleState() ? ButtonIcons::iconCollapse : ButtonIcons::iconExpand,
             a.reduced (0.1f * a.getHeight()));
}

// ---- ZelCLAF_ArrowButton

void ZelCLAF_ArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    fillWithHoverFrame (g, b, buttonColours (b).on, highlighted);
}

void ZelCLAF_ArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const float h = (float) b.getHeight();
    g.setColour (pressedColour (b));
    // Any text other than "<", even an empty one, gives the right arrow. A height of 25 insets the
    // icon by 3 on each side.
    fitIcon (g, b.getButtonText() == "<" ? ButtonIcons::iconChevronLeft : ButtonIcons::iconChevronRight,
             boundsOf (b).reduced (0.12f * h));
}

// ---- ZelCLAF_FxArrowButton

void ZelCLAF_FxArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                  bool highlighted, bool)
{
    // The icon belongs to the background pass here. With an inner height of 20, box is 18 high,
    // and a further 2.7 off the top and bottom leaves 12.6 for the icon, while the sides lose only
    // the first 1.
    const auto inner = innerArea (b, 0.08f);
    const auto box = inner.reduced (0.05f * inner.getHeight());
    g.setColour (pressedColour (b));
    fitIcon (g, b.getButtonText() == "<" ? ButtonIcons::iconRoundChevronLeft : ButtonIcons::iconRoundChevronRight,
             box.reduced (0.0f, 0.15f * box.getHeight()));
    // Comes after the icon so that the frame lies over it.
    hoverFrame (g, b, juce::Colour (0xffaaaaaa), highlighted);
}

// Left empty because the icon is already drawn; the "<" itself must not appear as text.
void ZelCLAF_FxArrowButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_ShowHideArrowButton

void ZelCLAF_ShowHideArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool, bool)
{
    plainBackground (g, b);
}

void ZelCLAF_ShowHideArrowButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // Hover sets the colour and the toggle state sets the triangle, so the two never hide each
    // other.
    iconLessOnePixel (g, b, mouseOverColour (b),
                      b.getToggleState() ? ButtonIcons::iconTriangleDown : ButtonIcons::iconTriangleRight);
}

// ---- ZelCLAF_UpDownButton

void ZelCLAF_UpDownButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    plainBackground (g, b);
}

void ZelCLAF_UpDownButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    iconLessOnePixel (g, b, mouseOverColour (b), ButtonIcons::iconMoveArrows);
}
