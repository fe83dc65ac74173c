/*
 * Paints labels whose content is a dot, an icon or turned text. Each drawLabel is complete in
 * itself, takes its colours from the label and keeps no state between calls. Apart from the
 * information icon's one-pixel margin, sizes are fractions of the label's height, or of its width
 * for the vertical text, so the drawings scale with the label.
 */
#include "gui/theme/GraphicLabelLookAndFeels.h"

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/StyleProperties.h"

namespace
{
juce::Colour textColourOf (const juce::Label& l)
{
    return l.findColour (juce::Label::textColourId);
}

// Row-label icons, with the share of the height kept free above and below.
const LafDrawing::TextIcon* rowIcon (const juce::String& text)
{
    // Static because the function returns a pointer to one of these rows.
    static const LafDrawing::TextIcon table[] = {
        { ">", &ButtonIcons::iconHexaChevronRight, 0.21f }, { "<", &ButtonIcons::iconHexaChevronLeft, 0.21f },
        { "=", &ButtonIcons::iconTwoBars, 0.25f },          { "?", &ButtonIcons::iconQuestionMark, 0.21f },
        { "C", &ButtonIcons::iconInwardArrows, 0.15f },
    };
    return LafDrawing::findTextIcon (table, text);
}
} // namespace

void ZelCLAF_HexaStepLedLabel::drawLabel (juce::Graphics& g, juce::Label& l)
{
    g.setColour (textColourOf (l));
    // A label 20 by 20 loses 3 on each side, which leaves a dot 14 across.
    g.fillEllipse (l.getLocalBounds().toFloat().reduced (0.15f * (float) l.getHeight()));
}

void ZelCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& l)
{
    g.fillAll (l.findColour (juce::Label::backgroundColourId));
    g.setColour (textColourOf (l).withAlpha (0.9f));
    ButtonIcons::drawFitted (g, ButtonIcons::iconInfo, l.getLocalBounds().toFloat().reduced (1.0f));
}

void ZelCLAF_HexaMsliderLabel::drawLabel (juce::Graphics& g, juce::Label& l)
{
    g.fillAll (l.findColour (juce::Label::backgroundColourId));
    g.setColour (textColourOf (l));
    const float w = (float) l.getWidth(), h = (float) l.getHeight();

    // Only the presence of the property counts; its value is not read.
    if (! l.getProperties().contains ("SVG"))
    {
        g.setFont (juce::Font ("SemiBold", h * 0.8f, juce::Font::bold));
        g.drawFittedText (l.getText(), l.getLocalBounds(), l.getJustificationType(), 1, 0.5f);
        return;
    }

    if (const auto* r = rowIcon (l.getText()))
    {
        // For ">" in a label 40 wide and 20 high, v is 4.2 and the icon area is 34 by 11.6,
        // starting at x = 3.
        const float v = r->inset * h;
        ButtonIcons::drawFitted (g, *r->icon,
                                 { 0.15f * h, v, juce::jmax (0.0f, w - 0.3f * h), juce::jmax (0.0f, h - 2.0f * v) });
    }
}

void ZelCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& l)
{
    g.fillAll (l.findColour (juce::Label::backgroundColourId));
    const float w = (float) l.getWidth(), h = (float) l.getHeight();

    const juce::Font font (StyleProperties::text (l, StyleProperties::fontFace, "SemiBold"),
                           w * (float) StyleProperties::number (l, StyleProperties::fontSize, 0.6), juce::Font::bold);
    juce::GlyphArrangement glyphs;
    // Lays the line out level in a box ten label widths long, centred on the label: for a width of
    // 20 it runs from -90 to 110 around 10. Fitted into the label's own width, the text would be
    // squeezed before it is turned.
    glyphs.addFittedText (font, l.getText(), -4.5f * w, 0.0f, 10.0f * w, h, l.getJustificationType(), 1, 0.01f);

    juce::Path text;
    glyphs.createPath (text);
    // Three quarters of a turn clockwise about the label's centre.
    text.applyTransform (juce::AffineTransform::rotation (4.712389f, w / 2.0f, h / 2.0f));

    g.setColour (textColourOf (l).withAlpha (l.isEnabled() ? 1.0f : 0.38f));
    g.fillPath (text);
}
