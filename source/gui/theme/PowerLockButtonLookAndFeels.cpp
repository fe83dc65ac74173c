/*
 * Paints toggles whose face is an icon and not their text. Some classes draw everything in the
 * background pass and leave the text pass empty; the others lay down a tile first and put the icon
 * over it in the text pass. Colours and properties are read from the button at each paint and
 * nothing is kept in between, so one instance can serve many buttons.
 */
#include "gui/theme/PowerLockButtonLookAndFeels.h"

#include "gui/theme/StyleProperties.h"

using namespace LafDrawing;

namespace
{
constexpr juce::uint32 greyHoverFrame = 0xffaaaaaa;

juce::Colour iconColour (const juce::Button& b)
{
    const auto c = buttonColours (b);
    return b.getToggleState() ? c.textOn : c.textOff;
}

// The icon in the bounds less one pixel, inset further by "reduce" x its
// height when the button has that property.
void drawReducibleIcon (juce::Graphics& g, const juce::Button& b, const ButtonIcons::IconData& icon)
{
    auto area = lessOnePixel (b);
    // The inset is a share of the height but comes off all four sides: 0.1 on an area 20 high
    // takes 2 from each edge.
    if (StyleProperties::has (b, StyleProperties::reduce))
        area = area.reduced ((float) StyleProperties::number (b, StyleProperties::reduce, 0.0) * area.getHeight());
    g.setColour (iconColour (b));
    fitIcon (g, icon, area);
}
} // namespace

// ---- ZelCLAF_PowerButton

void ZelCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    const auto inner = innerArea (b, 0.08f);
    // The near-black plate covers the full bounds and stays visible wherever the key painted next
    // does not reach.
    g.setColour (juce::Colour (0xff050505));
    g.fillRoundedRectangle (boundsOf (b), 4.0f);

    const auto c = buttonColours (b);
    const auto base = b.getToggleState() ? c.on : c.off;
    // The lighter coat has to go down first. The base coat after it is trimmed by one pixel at the
    // left and top, so the light one remains as a thin highlight along those two edges.
    g.setColour (base.brighter (0.1f));
    g.fillRoundedRectangle (inner, 4.0f);
    g.setColour (base);
    g.fillRoundedRectangle (inner.withTrimmedLeft (1.0f).withTrimmedTop (1.0f), 4.0f);
    if (highlighted)
    {
        // The hover tint is half transparent and comes before the symbol, which therefore keeps
        // its full colour.
        g.setColour (base.brighter (0.35f).withAlpha (0.5f));
        g.fillRoundedRectangle (inner, 4.0f);
    }

    g.setColour (iconColour (b));
    fitIcon (g, ButtonIcons::iconPower, inner.reduced (0.11f * inner.getHeight()));
}

// Empty because the background pass has already painted the symbol.
void ZelCLAF_PowerButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_PowerButton2

void ZelCLAF_PowerButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                 bool highlighted, bool)
{
    // The inset is 3 % of the height but at least one pixel. A 24 x 24 button gets an inset of 1,
    // so W and H are 22 and the icon lies at (2, 2) with a size of 20 x 20. The clamps keep a tiny
    // button from producing negative sizes.
    const float inset = juce::jmax (1.0f, 0.03f * (float) b.getHeight());
    const float W = juce::jmax (0.0f, (float) b.getWidth() - 2.0f * inset);
    const float H = juce::jmax (0.0f, (float) b.getHeight() - 2.0f * inset);
    g.setColour (iconColour (b));
    fitIcon (g, ButtonIcons::iconPower,
             { inset + 1.0f, inset + 1.0f, juce::jmax (0.0f, W - 2.0f), juce::jmax (0.0f, H - 2.0f) });
    hoverFrame (g, b, juce::Colour (greyHoverFrame), highlighted);
}

void ZelCLAF_PowerButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_EuclidPowerButton

void ZelCLAF_EuclidPowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                      bool highlighted, bool)
{
    // Passes the on text colour, where the padlock and keyboard buttons below pass the on colour.
    fillWithHoverFrame (g, b, buttonColours (b).textOn, highlighted);
}

void ZelCLAF_EuclidPowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setColour (iconColour (b));
    fitIcon (g, ButtonIcons::iconPower, lessOnePixel (b));
}

// ---- ZelCLAF_LockButton2

void ZelCLAF_LockButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    fillWithHoverFrame (g, b, buttonColours (b).on, highlighted);
}

void ZelCLAF_LockButton2::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The toggle state changes both the symbol and, through iconColour, its colour.
    drawReducibleIcon (g, b, b.getToggleState() ? ButtonIcons::iconLockClosed : ButtonIcons::iconLockOpen);
}

// ---- ZelCLAF_MidiCtrlButton

void ZelCLAF_MidiCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                   bool highlighted, bool)
{
    fillWithHoverFrame (g, b, buttonColours (b).on, highlighted);
}

void ZelCLAF_MidiCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The symbol is the same in both states, so only its colour tells on from off here.
    drawReducibleIcon (g, b, ButtonIcons::iconKeyboard);
}

// ---- ZelCLAF_HoriLockButton

void ZelCLAF_HoriLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                   bool highlighted, bool)
{
    const auto inner = innerArea (b, 0.08f);
    // Rounded to whole units so that the padlock's area has the same integer edges in both states.
    const auto iconArea = inner.reduced (0.1f * inner.getHeight()).toNearestInt().toFloat();
    const auto c = buttonColours (b);

    if (b.getToggleState())
    {
        // The plate takes the on text colour, which is why the padlock on it is black: in its
        // usual colour it would vanish. A 40 x 20 button gets a plate of 38 x 16.
        g.setColour (c.textOn);
        g.fillRoundedRectangle ({ 1.0f, 2.0f, (float) juce::jmax (0, b.getWidth() - 2),
                                  (float) juce::jmax (0, b.getHeight() - 4) },
                                2.0f);
        g.setColour (juce::Colour (0xff000000));
        fitIcon (g, ButtonIcons::iconLockClosed, iconArea);
    }
    else
    {
        g.setColour (c.textOff);
        fitIcon (g, ButtonIcons::iconLockOpen, iconArea);
    }
    // Drawn last, so the frame lies over the lit plate as well.
    hoverFrame (g, b, juce::Colour (greyHoverFrame), highlighted);
}

void ZelCLAF_HoriLockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
