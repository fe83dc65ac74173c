/*
 * Draws check boxes with a text on the right for toggle buttons and for toggling text buttons.
 * drawToggle lays out a ToggleButton and calls back into the look-and-feel's virtual drawTickBox,
 * so an override there changes the box; both classes forward it to the shared drawTick. The
 * TextButton route in ZelCLAF_TickButton2 does its own layout and calls drawTick directly.
 */
#include "gui/theme/TickButtonLookAndFeels.h"

using namespace LafDrawing;

namespace
{
void drawTick (juce::Graphics& g, const juce::Component& c, juce::Rectangle<float> box, bool ticked, bool highlighted)
{
    // The box outline uses this colour in both states; only the check mark uses tickColourId.
    // Hovering thickens the outline.
    g.setColour (c.findColour (juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle (box, 2.0f, highlighted ? 2.3f : 1.0f);
    if (ticked)
    {
        g.setColour (c.findColour (juce::ToggleButton::tickColourId));
        fitIcon (g, ButtonIcons::iconCheckMark, box);
    }
}

void fitWidthToText (juce::ToggleButton& b)
{
    // The font stops growing at 15. A button 10 high gets font size 9 and a tick width of 9.9,
    // rounded to 10, so its width is the text width plus 24.
    const float fontSize = juce::jmin (15.0f, 0.9f * (float) b.getHeight());
    const float tickWidth = 1.1f * fontSize;
    const juce::Font font (fontSize);
    b.setSize (juce::roundToInt (tickWidth) + (int) std::ceil (font.getStringWidthFloat (b.getButtonText())) + 14,
               b.getHeight());
}

// Tick box of side tickFactor x h at x 4, then the text in "Regular" at a
// point height of pointFactor x h.
void drawToggle (juce::LookAndFeel& laf, juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool down,
                 float tickFactor, float pointFactor)
{
    const float w = (float) b.getWidth(), h = (float) b.getHeight();
    const float s = tickFactor * h;
    // Half the leftover height goes above the box. With h 25 and factor 0.88 the box side is 22
    // and its y is 1.5; the text below then starts at x 32, 6 pixels after the box ends.
    laf.drawTickBox (g, b, 4.0f, (h - s) * 0.5f, s, s, b.getToggleState(), b.isEnabled(), highlighted, down);

    auto text = juce::Rectangle<int> (0, 0, (int) (0.98f * w), b.getHeight());
    text.removeFromLeft (juce::roundToInt (s) + 10);
    drawText (g, b.getButtonText(), text, keywordFontByPoints ("Regular", pointFactor * h),
              b.findColour (juce::ToggleButton::textColourId), 0.3f, 1, juce::Justification::centredLeft);
}
} // namespace

// ---- ZelCLAF_TickButton

void ZelCLAF_TickButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool down)
{
    // Clears the whole button first; ZelCLAF_TickButton2 skips this and lets whatever lies behind
    // show through.
    g.fillAll (b.findColour (juce::TextButton::buttonColourId));
    drawToggle (*this, g, b, highlighted, down, 0.8f * 1.1f, 0.55f);
}

void ZelCLAF_TickButton::changeToggleButtonWidthToFitText (juce::ToggleButton& b)
{
    fitWidthToText (b);
}

void ZelCLAF_TickButton::drawTickBox (juce::Graphics& g, juce::Component& c, float x, float y, float w, float h,
                                      bool ticked, bool, bool highlighted, bool)
{
    drawTick (g, c, { x, y, w, h }, ticked, highlighted);
}

// ---- ZelCLAF_TickButton2

void ZelCLAF_TickButton2::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool highlighted, bool down)
{
    drawToggle (*this, g, b, highlighted, down, 0.8f, 0.99f);
}

void ZelCLAF_TickButton2::changeToggleButtonWidthToFitText (juce::ToggleButton& b)
{
    fitWidthToText (b);
}

void ZelCLAF_TickButton2::drawTickBox (juce::Graphics& g, juce::Component& c, float x, float y, float w, float h,
                                       bool ticked, bool, bool highlighted, bool)
{
    drawTick (g, c, { x, y, w, h }, ticked, highlighted);
}

void ZelCLAF_TickButton2::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    const int w = b.getWidth(), h = b.getHeight();
    // The smaller side sets the box width, so the box still fits a button narrower than it is
    // high. At 100 x 20 the box is 18 x 18, the gap 10, and the text starts at x 30 with 70 left.
    const int m = juce::jmin (w, h);
    drawTick (g, b, { 1.0f, 1.0f, (float) juce::jmax (0, m - 2), (float) juce::jmax (0, h - 2) }, b.getToggleState(),
              highlighted);

    const int gap = (int) (0.5f * (float) h);
    drawText (g, b.getButtonText(), { m + gap, 0, juce::jmax (0, (w - m) - gap), h },
              keywordFontByPoints ("Regular", 0.72f * (float) h), b.findColour (juce::ToggleButton::textColourId),
              0.3f, 1, juce::Justification::centredLeft);
}

// drawButtonBackground has already drawn the text beside the box, so nothing is left for this
// second call.
void ZelCLAF_TickButton2::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
