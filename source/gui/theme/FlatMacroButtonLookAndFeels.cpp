/*
 * Paints buttons in two passes: JUCE's text button calls drawButtonBackground and then
 * drawButtonText on its look-and-feel. Styles whose whole picture belongs to the background leave
 * the text pass empty, while the LFO styles use it for an icon or wave chosen by the button's
 * text, which is not shown as letters. Colours come from buttonColours, whose text colours also
 * serve for marks and icons. Only the waveform style carries a value, its stroke width, from one
 * pass to the other.
 */
#include "gui/theme/FlatMacroButtonLookAndFeels.h"

using namespace LafDrawing;

namespace
{
void plainBackground (juce::Graphics& g, const juce::Button& b)
{
    // Covers the whole clip, so the shapes drawn afterwards need to paint only their own part.
    g.fillAll (buttonColours (b).off);
}

// The option and waveform frames: filled in the on colour when on, a faint
// stroke always, a strong one when the hover ring applies.
void drawOptionFrame (juce::Graphics& g, const juce::Path& frame, const juce::Button& b, bool hoverRing)
{
    const auto on = buttonColours (b).on;
    g.setColour (on);
    if (b.getToggleState())
        g.fillPath (frame);
    g.setColour (on.withAlpha (0.6f));
    g.strokePath (frame, juce::PathStrokeType (1.0f));
    if (hoverRing)
    {
        g.setColour (on);
        g.strokePath (frame, juce::PathStrokeType (2.0f));
    }
}
} // namespace

// ---- ZelCLAF_FlatButton

void ZelCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                               bool highlighted, bool down)
{
    const auto c = buttonColours (b);
    // Follows the mouse press and not the toggle state; hovering then darkens whichever colour was
    // chosen.
    const auto colour = down ? c.on : c.off;
    g.fillAll (highlighted ? colour.darker (0.3f) : colour);
}

void ZelCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    // A button 24 high has a margin of 2, an area 20 high and 14-point text. The jmax keeps a
    // button narrower than its two margins from getting a negative width.
    const int m = (int) (0.1f * (float) b.getHeight());
    const juce::Rectangle<int> area (m, m, juce::jmax (0, b.getWidth() - 2 * m), juce::jmax (0, b.getHeight() - 2 * m));
    drawText (g, b.getButtonText(), area, keywordFontByPoints ("SemiBold", 0.7f * (float) area.getHeight()),
              isPressed (b) ? c.textOn : c.textOff, 0.3f);
}

// ---- ZelCLAF_MacroButton

void ZelCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                bool highlighted, bool)
{
    const auto c = buttonColours (b);
    plainBackground (g, b);
    const auto a = lessOnePixel (b);
    if (b.getToggleState())
    {
        g.setColour (c.on);
        g.fillRoundedRectangle (a, 1.0f);
    }
    else
    {
        g.setColour (c.on.withAlpha (0.3f));
        g.drawRoundedRectangle (a, 1.0f, 1.0f);
    }
    hoverFrame (g, b, c.textOn, highlighted);
}

// Replaces the inherited text pass, which would otherwise run after the background and could draw
// the button's text over the pad.
void ZelCLAF_MacroButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_NoteEchoOnOffButton

void ZelCLAF_NoteEchoOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                        bool highlighted, bool)
{
    const auto c = buttonColours (b);
    plainBackground (g, b);
    // Whole pixels keep the filled cell and the one-pixel outline sharp at the edges.
    const auto a = lessOnePixel (b).toNearestInt();
    const bool e = b.isEnabled();
    const float alpha = e ? 1.0f : 0.35f;

    if (b.getToggleState())
    {
        // Hovering darkens a lit cell and brightens an unlit one, and does nothing to a disabled
        // cell. withAlpha comes last and replaces whatever alpha the colour had.
        g.setColour ((highlighted && e ? c.textOn.darker (0.5f) : c.textOn).withAlpha (alpha));
        g.fillRect (a);
    }
    else
    {
        g.setColour ((highlighted && e ? c.textOff.brighter (0.7f) : c.textOff).withAlpha (alpha));
        g.drawRect (a, 1);
    }
}

void ZelCLAF_NoteEchoOnOffButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_SyncButton

void ZelCLAF_SyncButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                               bool highlighted, bool)
{
    const auto c = buttonColours (b);
    plainBackground (g, b);
    const auto inner = innerArea (b, 0.08f);
    g.setColour (b.getToggleState() ? c.textOn : c.textOff);
    fitIcon (g, ButtonIcons::iconMetronome, inner.reduced (0.01f * inner.getHeight()));
    hoverFrame (g, b, juce::Colour (0xffaaaaaa), highlighted);
}

void ZelCLAF_SyncButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_LfoButton

void ZelCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                              bool highlighted, bool)
{
    plainBackground (g, b);
    juce::Path frame;
    frame.addRoundedRectangle (lessOnePixel (b), 3.0f);
    // A disabled button and an unused slot keep their frame but get no hover ring.
    drawOptionFrame (g, frame, b, highlighted && b.isEnabled() && b.getButtonText() != "----");
}

void ZelCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // A disabled toggle shows its frame without an icon.
    if (! b.isEnabled())
        return;

    const auto c = buttonColours (b);
    const auto text = b.getButtonText();
    const bool on = b.getToggleState();
    g.setColour (on && text != "----" ? c.textOn : c.textOff);

    const int m = (int) (0.2f * (float) b.getHeight());
    // Only top and bottom are inset: a button 20 high gives an icon area 12 high over the full
    // width.
    const auto r = juce::Rectangle<int> (0, m, juce::jmax (0, b.getWidth()), juce::jmax (0, b.getHeight() - 2 * m))
                       .toFloat();

    // The text is a key compared exactly, so changing a button's text changes or removes its icon.
    // "----" and other unlisted texts draw nothing.
    if (text == "Sync")
        fitIcon (g, ButtonIcons::iconMetronome, r);
    else if (text == "Phi")
        fitIcon (g, ButtonIcons::iconPhase, r);
    else if (text == "Exp")
        fitIcon (g, ButtonIcons::iconSquared, r);
    else if (text == "Sat")
        fitIcon (g, ButtonIcons::iconFuelPump, r);
    else if (text == "SC")
        fitIcon (g, on ? ButtonIcons::iconPlugConnected : ButtonIcons::iconPlugApart, r.reduced (0.06f * r.getWidth()));
}

// ---- ZelCLAF_WaveformButton

ZelCLAF_WaveformButton::ZelCLAF_WaveformButton() = default;

void ZelCLAF_WaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                   bool highlighted, bool)
{
    plainBackground (g, b);
    // Set before the outline is tried, because the text pass needs it even when there is no frame
    // to draw. A button 31 high gives 1.8; from a height of 17 down the minimum of 1 applies. The
    // instance is shared between buttons, so each background pass must renew the value for the
    // text pass that follows.
    strokeWidth = juce::jmax (1.0f, 0.06f * (float) (b.getHeight() - 1));

    juce::Path frame;
    if (connectedOutline (b, 4.0f, frame))
        drawOptionFrame (g, frame, b, highlighted && b.isEnabled());
}

void ZelCLAF_WaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    const int m = (int) (0.2f * (float) b.getHeight());
    const juce::Rectangle<int> area (m, m, juce::jmax (0, b.getWidth() - 2 * m), juce::jmax (0, b.getHeight() - 2 * m));
    // Hovering brightens the wave only while the toggle is off.
    g.setColour (b.getToggleState() ? c.textOn : (b.isMouseOver() ? c.textOff.brighter (0.7f) : c.textOff));

    // The position in waveNames is the index handed to the library, so the two orders must agree.
    // An unknown text gives -1, which is raised to 0 and draws the first wave.
    const int index = juce::jmax (0, waveNames.indexOf (b.getButtonText()));
    auto wave = shapes->getLfoWaveIcon (index);
    // Fitting the path before it is stroked keeps the line width in pixels; scaling the finished
    // stroke would change its thickness too.
    wave.applyTransform (wave.getTransformToScaleToFit (area.toFloat(), true));
    g.strokePath (wave, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
