/*
 * Draws flat combo boxes and the rows of their popup menus. A row is laid out by cutting pieces
 * off one rectangle: the icon or tick column from the left, the submenu arrow from the right, with
 * the item and shortcut texts sharing the rest. itemFont sizes a row's text from the row height,
 * while getComboBoxFont sizes the closed box's text and positionComboBoxText applies it to the
 * label.
 */
#include "gui/controls/ModMenuLookAndFeel.h"

#include "gui/theme/LookAndFeelDrawing.h"

juce::Font ZelMod2_CLAF_FlatMenu::itemFont (int itemHeight)
{
    // Three quarters of the row height, cut to whole pixels and then capped at (itemHeight - 2) /
    // 1.2. A row of 24 keeps 18, as the cap is 18.3; a row of 10 would get 7 but is held to 6.67.
    juce::Font font ("Medium", (float) (int) (0.75f * (float) itemHeight), juce::Font::bold);
    const float m = (float) juce::jmax (itemHeight - 2, 0) / 1.2f;
    if (font.getHeight() > m)
        font.setHeight (m);
    return font;
}

void ZelMod2_CLAF_FlatMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);

    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Trims down to the middle pixel row: a separator 9 high loses 4 from the top, so the line
        // covers the fifth. The jmin stops the trim from exceeding the height.
        r.removeFromTop (juce::jmin (r.getHeight(), juce::roundToInt (0.5f * (float) area.getHeight() - 0.5f)));
        g.setColour (textColour.withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    auto r = area.reduced (1);
    // An inactive row under the mouse gets no highlight, only text at half its alpha. The colour
    // set in either branch also paints the tick, arrow and item text below.
    if (isHighlighted && isActive)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (textColour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));
    }

    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);
    const auto font = itemFont (area.getHeight());
    g.setFont (font);

    const float m = (float) r.getHeight() / 1.2f;
    // The column is cut off even when there is neither icon nor tick, so texts line up across rows
    // of the same size. An icon takes precedence over a tick.
    const auto iconArea = r.removeFromLeft (juce::jmin (juce::roundToInt (m), r.getWidth())).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        const auto tickArea = iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f);
        if (! tickArea.isEmpty())
            g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        // The arrow takes its size from the popup menu font's ascent, not from the row height. Its
        // strip is removed before the texts are drawn, which keeps them clear of it.
        const float a = 0.6f * getPopupMenuFont().getAscent();
        const auto strip = r.removeFromRight ((int) a);
        const float x = (float) strip.getX(), c = (float) r.getCentreY();
        juce::Path arrow;
        arrow.startNewSubPath (x, c - a / 2.0f);
        arrow.lineTo (x + 0.6f * a, c);
        arrow.lineTo (x, c + a / 2.0f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto small = font;
        small.setHeight (font.getHeight() * 0.75f);
        small.setHorizontalScale (0.95f);
        g.setFont (small);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void ZelMod2_CLAF_FlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                          int buttonW, int buttonH, juce::ComboBox& box)
{
    const juce::Rectangle<float> all (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (all, 1.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (all, 1.0f);

    // X and Y map fractions of the button area to pixels: with buttonX 80 and buttonW 20, X (0.5)
    // is 90. The two triangles thus scale with the button, one pointing up and one down.
    auto X = [&] (float f) { return (float) buttonX + f * (float) buttonW; };
    auto Y = [&] (float f) { return (float) buttonY + f * (float) buttonH; };
    juce::Path arrows;
    arrows.addTriangle (X (0.5f), Y (0.25f), X (0.7f), Y (0.45f), X (0.3f), Y (0.45f));
    arrows.addTriangle (X (0.5f), Y (0.75f), X (0.7f), Y (0.55f), X (0.3f), Y (0.55f));
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrows);
}

juce::Font ZelMod2_CLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    // A box 30 high gives 18.9, rounded to 19, which withPointHeight then applies as a point size
    // in place of the constructor's height.
    const int p = juce::roundToInt (0.63f * (float) box.getHeight());
    return juce::Font ("SemiBold", (float) p, juce::Font::bold).withPointHeight ((float) p);
}

void ZelMod2_CLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const int w = box.getWidth(), h = box.getHeight();
    // Leaves about a fifth of the width free on the right: a 100 x 25 box gets an 80 x 24 label at
    // (1, 1).
    label.setBounds (1, 1, w - juce::roundToInt (0.2f * (float) w), h - juce::roundToInt (0.03f * (float) h));
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setMinimumHorizontalScale (0.1f);
}
