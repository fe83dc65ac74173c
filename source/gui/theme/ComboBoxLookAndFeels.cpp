/*
 * Draws three styles of combo box that differ in background, outline and arrow mark and share the
 * helpers at the top. In each style drawComboBox paints the box and the mark, and
 * positionComboBoxText lays out the label through placeText, which asks the same look-and-feel for
 * its getComboBoxFont. The first two styles use fixed size factors; the third reads its own from
 * the box's properties, with fallbacks.
 */
#include "gui/theme/ComboBoxLookAndFeels.h"

#include "gui/theme/StyleProperties.h"

namespace
{
// The arrow mark: an upward triangle over a downward one, as fractions of the
// button rectangle. halfWidth is the distance of the side corners from the
// centre line; tip and base are the upper triangle's (the lower mirrors them).
void fillArrowMark (juce::Graphics& g, juce::Rectangle<int> button, float halfWidth, float tip, juce::Colour colour)
{
    const auto bx = (float) button.getX(), by = (float) button.getY();
    const auto bw = (float) button.getWidth(), bh = (float) button.getHeight();
    auto at = [&] (float a, float b) { return juce::Point<float> (bx + a * bw, by + b * bh); };

    juce::Path p;
    for (const float dir : { 1.0f, -1.0f })
    {
        // For dir 1 the apex comes out at tip and the base at 0.45; for dir -1 they are 1 - tip
        // and 0.55. With tip 0.27 the triangles span 0.27 to 0.45 and 0.55 to 0.73, leaving a
        // tenth of the height between them.
        const float apex = 0.5f - dir * (0.5f - tip), base = 0.5f - dir * 0.05f;
        p.startNewSubPath (at (0.5f, apex));
        p.lineTo (at (0.5f + halfWidth, base));
        p.lineTo (at (0.5f - halfWidth, base));
        p.closeSubPath();
    }
    g.setColour (colour);
    g.fillPath (p);
}

juce::Colour arrowColour (const juce::ComboBox& box, juce::ComboBox::ColourIds id, float enabledAlpha,
                          float disabledAlpha)
{
    const auto c = box.findColour (id);
    // Scales the alpha the colour already has, so a translucent colour stays translucent even with
    // a factor of 1.
    return c.withMultipliedAlpha (box.isEnabled() ? enabledAlpha : disabledAlpha);
}

juce::Font boxFont (const juce::ComboBox& box, const juce::String& keyword, float factor)
{
    // Rounds to whole points: a box 20 high with factor 0.73 gives 14.6, so 15.
    const float points = (float) juce::roundToInt ((float) box.getHeight() * factor);
    return juce::Font (keyword, points, juce::Font::bold).withPointHeight (points);
}

void placeText (juce::LookAndFeel& laf, juce::ComboBox& box, juce::Label& label, float arrowShare)
{
    const int w = box.getWidth();
    // The label starts at 2 and gives up arrowShare of the width: a box 100 wide with 0.2 gets a
    // label from 2 to 82, and the rest stays free for the arrow mark.
    label.setBounds (2, 0, w - juce::roundToInt ((float) w * arrowShare), box.getHeight());
    // A virtual call, so the style that asked for the layout also supplies the font.
    label.setFont (laf.getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    // Long text may be squeezed to a tenth of its width before it is cut short.
    label.setMinimumHorizontalScale (0.1f);
}
} // namespace

// ---- ZelCLAF_CcMenu

void ZelCLAF_CcMenu::drawComboBox (juce::Graphics& g, int, int, bool, int bx, int by, int bw, int bh,
                                   juce::ComboBox& box)
{
    const auto background = box.findColour (juce::ComboBox::backgroundColourId);
    g.setColour (box.isEnabled() ? background : background.darker (0.35f));
    g.fillAll();
    fillArrowMark (g, { bx, by, bw, bh }, 0.3f, 0.27f, arrowColour (box, juce::ComboBox::textColourId, 0.8f, 0.3f));
}

juce::Font ZelCLAF_CcMenu::getComboBoxFont (juce::ComboBox& box)
{
    return boxFont (box, "SemiBold", 0.73f);
}

void ZelCLAF_CcMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeText (*this, box, label, 0.2f);
}

// ---- ZelCLAF_SeqStepMenu

void ZelCLAF_SeqStepMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw,
                                        int bh, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillAll();
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
    fillArrowMark (g, { bx, by, bw, bh }, 0.17f, 0.25f, arrowColour (box, juce::ComboBox::textColourId, 0.6f, 0.3f));
}

juce::Font ZelCLAF_SeqStepMenu::getComboBoxFont (juce::ComboBox& box)
{
    return boxFont (box, "SemiBold", 0.58f);
}

void ZelCLAF_SeqStepMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeText (*this, box, label, 0.2f);
}

// ---- ZelCLAF_CornerFlatMenu

void ZelCLAF_CornerFlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int bx, int by, int bw,
                                           int bh, juce::ComboBox& box)
{
    g.fillAll (StyleProperties::colour (box, StyleProperties::bgColour, 0xff000000));

    // Below one pixel the inset rectangle would have a negative size.
    if (width >= 1 && height >= 1)
    {
        const auto square = StyleProperties::squareCorners (box);
        juce::Path outline;
        // The half-pixel inset keeps the one-pixel stroke inside the box. The flags ask for
        // rounded corners, hence the negation of the square ones.
        outline.addRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 2.0f, 2.0f,
                                     ! square.topLeft, ! square.topRight, ! square.bottomLeft, ! square.bottomRight);
        const auto colour = box.findColour (juce::ComboBox::outlineColourId);
        g.setColour (box.isEnabled() ? colour : colour.darker (0.7f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    fillArrowMark (g, { bx, by, bw, bh }, 0.17f, 0.25f, arrowColour (box, juce::ComboBox::arrowColourId, 1.0f, 0.4f));
}

juce::Font ZelCLAF_CornerFlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    // The size property is a factor of the box height, like the fixed ones above, and not a point
    // size.
    return boxFont (box, StyleProperties::text (box, StyleProperties::fontFace, "SemiBold"),
                    (float) StyleProperties::number (box, StyleProperties::fontSize, 0.6));
}

void ZelCLAF_CornerFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeText (*this, box, label, (float) StyleProperties::number (box, StyleProperties::arrowSize, 0.25));
}
