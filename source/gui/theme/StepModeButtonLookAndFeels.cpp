/*
 * Paints two toggle buttons completely in drawButtonBackground, captions included, which is why
 * both drawButtonText overrides are empty. Each paint takes its colours from buttonColours and its
 * state from the button's toggle state. The methods store nothing between paints, so one instance
 * can serve several buttons.
 */
#include "gui/theme/StepModeButtonLookAndFeels.h"

#include "gui/theme/StyleProperties.h"

using namespace LafDrawing;

// ---- ZelCLAF_Step16SkipModeButton

void ZelCLAF_Step16SkipModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                         bool highlighted, bool)
{
    g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0xff202020));
    const auto c = buttonColours (b);

    // An area 40 high after the inset gives a title of 12.4, a gap of 2 and two rows of 12.8 each.
    auto area = boundsOf (b).reduced (2.0f);
    const auto title = area.removeFromTop (0.31f * area.getHeight());
    area.removeFromTop (juce::jmin (2.0f, area.getHeight()));
    const auto row1 = area.removeFromTop (area.getHeight() * 0.5f);
    const auto row2 = area;

    const auto titleFont = keywordFont ("SemiBold", 0.6f * title.getHeight());
    drawText (g, "Step Skip", title.toNearestInt(), titleFont, c.on.darker (0.2f), 0.5f);

    // The toggle state chooses the row: off lights Mode1, on lights Mode2, so exactly one row has
    // the on colour.
    const bool secondSelected = b.getToggleState();
    g.setColour (secondSelected ? c.off : c.on);
    g.fillRect (row1);
    g.setColour (secondSelected ? c.on : c.off);
    g.fillRect (row2);
    g.setColour (c.on.withAlpha (0.5f));
    g.drawRect (row1, 1.0f);
    g.drawRect (row2, 1.0f);

    const auto rowFont = titleFont.withHeight (0.65f * row1.getHeight());
    drawText (g, "Mode1", row1.toNearestInt(), rowFont, secondSelected ? c.textOff : c.textOn, 0.5f);
    drawText (g, "Mode2", row2.toNearestInt(), rowFont, secondSelected ? c.textOn : c.textOff, 0.5f);

    if (highlighted)
        drawSideLines (g, b, c.textOn);
}

// TextButton calls this right after drawButtonBackground, so anything drawn here would land on top
// of the finished face.
void ZelCLAF_Step16SkipModeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_StepRecButton

void ZelCLAF_StepRecButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool,
                                                  bool)
{
    const auto c = buttonColours (b);
    const bool on = b.getToggleState();
    const int W = juce::jmax (0, b.getWidth() - 2), H = juce::jmax (0, b.getHeight() - 2);
    // With a button 52 high, H is 50, titleCut 32 and frameDrop 17. The title then covers y 1 to
    // 19 and the frame y 19 to 50, so they meet without overlapping.
    const int titleCut = (int) (0.65f * (float) H);
    const int frameDrop = (int) (0.35f * (float) H);
    const juce::Rectangle<int> title (1, 1, W, juce::jmax (0, H - titleCut));
    const juce::Rectangle<int> frame (2, 2 + frameDrop, juce::jmax (0, W - 2),
                                      juce::jmax (0, juce::jmax (0, H - 2) - frameDrop));

    g.setColour (on ? c.on : c.off);
    g.drawRoundedRectangle (frame.toFloat(), 4.0f, 1.0f);

    const auto textColour = on ? c.textOn : c.textOff;
    // Hovering enlarges the title text instead of changing a colour.
    const float grow = b.isMouseOver() ? 0.85f : 0.5f;
    drawText (g, b.getButtonText(), title, keywordFontByPoints ("Bold", (float) title.getHeight() * grow),
              textColour, 0.3f);

    // Its line breaks give five lines, blank ones between the words.
    if (on)
        drawText (g, "Waiting\n \nfor\n \nMidi Note", frame,
                  keywordFont ("SemiBold", (float) (int) (0.175f * (float) frame.getHeight())), textColour, 0.3f);
}

void ZelCLAF_StepRecButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
