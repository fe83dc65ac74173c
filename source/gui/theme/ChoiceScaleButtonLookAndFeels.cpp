/*
 * Paints switches and keys from the button's own colours, and in several classes from style
 * properties that the owner may set on it, each with a fallback. The background pass runs before
 * the text pass; classes that need text under a hover mark, or two captions, draw everything in
 * the first and leave the second empty. Sizes follow the button's bounds on each call, so an
 * instance holds no state of its own.
 */
#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"

#include "gui/theme/StyleProperties.h"

using namespace LafDrawing;

// ---- ZelCLAF_ChoiseButton

void ZelCLAF_ChoiseButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                 bool highlighted, bool)
{
    g.fillAll (StyleProperties::colour (b, StyleProperties::bgColour, 0xff202020));

    const float W = (float) b.getWidth(), H = (float) b.getHeight();
    const float W2 = juce::jmax (W - 4.0f, 0.0f);
    // For a width of 104, W2 is 100, s is 51 and d is 1.53: the left half starts at 3.53 and is
    // 47.94 wide, the right starts at 54.53 and is 45.94 wide. Below a width of 6 the jmin holds s
    // to W2 and the right half becomes empty.
    const float s = juce::jmin (W2, juce::jmax (W - 2.0f, 0.0f) / 2.0f);
    const float d = 0.03f * s;
    const float H3 = juce::jmax (H - 6.0f, 0.0f);
    const juce::Rectangle<float> left (2.0f + d, 3.0f, juce::jmax (s - 2.0f * d, 0.0f), H3);
    const juce::Rectangle<float> right (2.0f + s + d, 3.0f, juce::jmax (W2 - s - 2.0f * d, 0.0f), H3);

    const auto c = buttonColours (b);
    const bool rightSelected = b.getToggleState();
    // Exactly one half takes the on colour, and the captions below follow the same flag so that
    // each text suits its ground.
    g.setColour (rightSelected ? c.off : c.on);
    g.fillRect (left);
    g.setColour (rightSelected ? c.on : c.off);
    g.fillRect (right);

    // The size is a share of the inner height, not of the button: a height of 26 gives H3 = 20
    // and, by default, a font of 16.6.
    const auto font = keywordFont ("SemiBold", H3 * (float) StyleProperties::number (b, StyleProperties::fontSize, 0.83));
    drawText (g, StyleProperties::text (b, StyleProperties::choice1, "----"), left.toNearestInt(), font,
              rightSelected ? c.textOff : c.textOn, 0.3f);
    drawText (g, StyleProperties::text (b, StyleProperties::choice2, "----"), right.toNearestInt(), font,
              rightSelected ? c.textOn : c.textOff, 0.3f);

    if (highlighted)
        drawSideLines (g, b, c.textOn);
}

// Both captions come from properties and are already drawn; the button's own text is not used.
void ZelCLAF_ChoiseButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_DirButton

void ZelCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                              bool highlighted, bool)
{
    // The key editor may ask for another corner size; without it, 2.
    drawPropertyStyledBox (g, b, highlighted, (float) StyleProperties::number (b, StyleProperties::cornerSize, 2.0),
                           1.0f);
}

void ZelCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    // The box and its hover state belong to the background pass; the highlighted flag is not used
    // for the text.
    drawPropertyStyledText (g, b, true);
}

// ---- ZelCLAF_ScaleNoteButton

void ZelCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                    bool highlighted, bool)
{
    const auto c = buttonColours (b);
    // A press shows the on look at once, before the toggle state has changed.
    const bool down = b.getToggleState() || isPressed (b);
    // The half-pixel offset puts a one-pixel stroke on whole pixels: for a width of 20, r runs
    // from 0.5 to 19.5 and the stroke covers 0 to 20.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) juce::jmax (b.getWidth() - 1, 0),
                                    (float) juce::jmax (b.getHeight() - 1, 0));

    // Corner size, key-outline colour and font size may come from the panel;
    // the defaults keep the plain look.
    juce::Path outline;
    outline.addRoundedRectangle (r, (float) StyleProperties::number (b, StyleProperties::cornerSize, 4.0));

    if (down)
    {
        g.setColour (c.on);
        g.fillPath (outline);
    }
    else
    {
        // The property is tested first because its fallback is the button's own off colour, not a
        // fixed number.
        g.setColour (StyleProperties::has (b, StyleProperties::outlineColour)
                         ? StyleProperties::colour (b, StyleProperties::outlineColour, 0)
                         : c.off);
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    // A disabled key (the root, or every key of a unit switched off) keeps
    // its name, dimmed.
    const auto text = down ? c.textOn : c.textOff;
    ZelCLAF_Base::drawFittedText (g, b.getButtonText(), "Medium", r.reduced (0.1f * r.getHeight()),
                                  (float) StyleProperties::number (b, StyleProperties::fontSize, 0.55),
                                  b.isEnabled() ? text : text.withMultipliedAlpha (0.5f), juce::Justification::centred);

    // Stroked last and wider than the plain outline, so that it covers that outline and lies over
    // the note name.
    if (highlighted)
    {
        g.setColour (c.on.brighter (0.5f));
        g.strokePath (outline, juce::PathStrokeType (1.5f));
    }
}

// The name is drawn in the background pass, beneath the hover outline.
void ZelCLAF_ScaleNoteButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// ---- ZelCLAF_PageButton

void ZelCLAF_PageButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                               bool highlighted, bool)
{
    const auto c = buttonColours (b);
    // Fills the whole rectangle first, so the corners outside the rounded outline show the off
    // colour; without an outline this fill is all that is drawn.
    g.fillAll (c.off);

    juce::Path outline;
    if (! connectedOutline (b, 4.0f, outline))
        return;

    if (b.getToggleState())
        g.setColour (b.isEnabled() ? c.on : c.on.darker (0.38f));
    else
        g.setColour (c.off.darker (1.2f));
    g.fillPath (outline);
    drawToggleBoxHover (g, b, outline, highlighted, 1.0f);
}

void ZelCLAF_PageButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    drawText (g, b.getButtonText(), b.getLocalBounds(), keywordFont ("SemiBold", 0.85f * (float) b.getHeight()),
              b.getToggleState() && b.isEnabled() ? c.textOn : hoverTextOff (b, c.textOff), 0.3f);
}

// ---- ZelCLAF_RootShiftButton

void ZelCLAF_RootShiftButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                    bool highlighted, bool)
{
    const auto c = buttonColours (b);
    g.fillAll (b.getToggleState() ? c.on : c.off);
    hoverFrame (g, b, c.on, highlighted);
}

void ZelCLAF_RootShiftButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = buttonColours (b);
    // At 0.41 of the height two lines fit: a height of 40 gives 16.4 for each, 32.8 together.
    drawText (g, b.getButtonText(), b.getLocalBounds(), keywordFont ("SemiBold", 0.41f * (float) b.getHeight()),
              b.getToggleState() ? c.textOn : hoverTextOff (b, c.textOff), 0.3f, 2);
}

// ---- ZelCLAF_TranspButton

void ZelCLAF_TranspButton::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

// With both passes empty, whatever lies behind a button shows through, though a look changes only
// the painting and not the clicks.
void ZelCLAF_TranspButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
