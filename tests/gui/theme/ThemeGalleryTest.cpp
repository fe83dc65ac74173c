/*
 * Tests the theme's drawings in two ways. The first test draws each icon and shape alone on a
 * transparent image and counts the pixels inside and outside its allowed area, so both a blank
 * drawing and a spill are caught. The second puts the same drawings, made by the same helper
 * functions, into one sheet with a panel for each colour mode and saves it. Shapes have a wider
 * allowed area than icons, and the sheet clips them instead.
 */
#include <gtest/gtest.h>

#include "gui/theme/ButtonIcons.h"
#include "gui/theme/WaveShapeLibrary.h"
#include "ControlLookAndFeelTestSupport.h"
#include "ThemeTestSupport.h"

// Renders every icon, shape and font keyword in each colour mode into one
// contact sheet for a look by eye, and checks that each one stays in its box.

namespace
{
constexpr int cell = 34;
// Space kept free on each side, so a cell of 34 leaves a box of 34 - 2 x 4 = 26.
constexpr int inset = 4;
// The button icons fill one row, and their number sets the width of a panel. The other rows are
// laid out in that same width, so a longer row would run into the next panel.
constexpr int iconsPerRow = ButtonIcons::numIcons;
const char* const keywords[] = { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Logo", "Numb" };

juce::Rectangle<float> boxOf (juce::Rectangle<int> c)
{
    return c.reduced (inset).toFloat();
}

void drawButtonIcon (juce::Graphics& g, int index, juce::Rectangle<float> box)
{
    ButtonIcons::drawFitted (g, *ButtonIcons::allIcons()[(size_t) index], box);
}

void strokeWaveIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> box)
{
    // Stroked users fit the icon inside the stroke's half width.
    const float thickness = 2.0f;
    // In a box of 26 the path is fitted into 24, and the stroke adds 1 on each side to reach 26
    // again. The last argument keeps the icon's proportions.
    g.strokePath (icon, juce::PathStrokeType (thickness),
                  icon.getTransformToScaleToFit (box.reduced (thickness / 2.0f), true));
}

// Shapes reach one unit beyond their bounds at the sides, and "SinRev" a h
// below; the step slider's own component clips them.
constexpr float shapeAmount = 0.7f;

juce::Rectangle<float> allowedShapeArea (int shape, juce::Rectangle<float> bounds)
{
    auto area = bounds.expanded (1.0f, 0.0f);
    // withHeight keeps the top edge, so the extra room is all below: a box 26 high becomes 26 x
    // 1.7 = 44.2.
    if (shape == 1)
        area = area.withHeight (bounds.getHeight() * (1.0f + shapeAmount));
    return area;
}

void fillShape (juce::Graphics& g, const WaveShapeLibrary& lib, int shape, juce::Rectangle<float> box)
{
    // Generators work in the slider's own coordinates (0, 0, w, h).
    juce::Graphics::ScopedSaveState save (g);
    // The origin must be whole pixels. Nothing is lost by the conversion, because the boxes come
    // from integer rectangles, and the saved state undoes the shift on return.
    g.setOrigin (box.getTopLeft().toInt());
    g.fillPath (lib.getShapePath (shape, shapeAmount, { 0.0f, 0.0f, box.getWidth(), box.getHeight() }));
}

// Draws one item alone and returns (ink inside, ink outside) the allowed area.
template <typename Draw>
std::pair<int, int> inkAround (Draw&& draw, juce::Rectangle<float> allowed)
{
    // Twice the cell size leaves a margin around the centred cell, so that a spill lands on the
    // image and can be counted instead of being cut off.
    juce::Image img (juce::Image::ARGB, cell * 2, cell * 2, true);
    {
        // The inner scope ends the Graphics before the pixels are read, so that its drawing is
        // complete.
        juce::Graphics g (img);
        g.setColour (juce::Colours::white);
        draw (g);
    }
    // Rounded outwards, so half-covered pixels on a fractional edge count as inside: a bottom edge
    // at 65.2 becomes 66.
    const auto area = allowed.getSmallestIntegerContainer();
    const int outside = zqtest::countInkOutside (img, area);
    return { zqtest::countInk (img) - outside, outside };
}
} // namespace

TEST (ThemeGallery, EveryIconAndShapeStaysInItsBox)
{
    juce::SharedResourcePointer<WaveShapeLibrary> lib;
    // Starts at 17, 17 in the 68 x 68 image, so the box covers 21 to 47 in both directions.
    const juce::Rectangle<int> c (cell / 2, cell / 2, cell, cell);
    const auto box = boxOf (c);

    for (int i = 0; i < ButtonIcons::numIcons; ++i)
    {
        auto [in, out] = inkAround ([&] (juce::Graphics& g) { drawButtonIcon (g, i, box); }, box);
        // The lower bounds only prove that something was drawn. Faint edge pixels count as ink as
        // well.
        EXPECT_GT (in, 20) << ButtonIcons::allIcons()[(size_t) i]->name;
        EXPECT_EQ (out, 0) << ButtonIcons::allIcons()[(size_t) i]->name;
    }
    for (int i = 0; i < WaveShapeLibrary::numLfoWaveIcons; ++i)
    {
        auto [in, out] = inkAround ([&] (juce::Graphics& g) { strokeWaveIcon (g, lib->getLfoWaveIcon (i), box); }, box);
        EXPECT_GT (in, 10) << "LFO icon " << i;
        EXPECT_EQ (out, 0) << "LFO icon " << i;
    }
    for (int i = 0; i < WaveShapeLibrary::numStepShapes; ++i)
    {
        auto [in, out] = inkAround ([&] (juce::Graphics& g) { strokeWaveIcon (g, lib->getStepWaveIcon (i), box); },
                                    box);
        EXPECT_GT (in, 4) << "step icon " << i;
        EXPECT_EQ (out, 0) << "step icon " << i;

        // The step icon and the filled shape share the index i, but the shape is measured against
        // its own wider area.
        const auto allowed = allowedShapeArea (i, box);
        auto [sin, sout] = inkAround ([&] (juce::Graphics& g) { fillShape (g, *lib, i, box); }, allowed);
        EXPECT_GT (sin, 20) << "shape " << i;
        EXPECT_EQ (sout, 0) << "shape " << i;
    }
}

TEST (ThemeGallery, ContactSheetOfAllModes)
{
    zqtest::DefaultLookAndFeelScope scope;
    juce::SharedResourcePointer<WaveShapeLibrary> lib;
    // The reference comes from the look-and-feel that scope holds, so scope has to outlive it.
    const auto& theme = scope->colourTheme();

    const int panelW = iconsPerRow * cell + 16;
    // Four rows of 34, 30 for the mode's label and a margin of 8 at top and bottom make 182.
    const int panelH = 4 * cell + 30 + 16;
    const int columns = 2;
    // The division drops any remainder, so the number of modes must be a multiple of columns or
    // the last panels fall off the sheet.
    juce::Image sheet (juce::Image::RGB, panelW * columns, panelH * (ColourTheme::numModes / columns), true);
    juce::Graphics g (sheet);

    for (int mode = 0; mode < ColourTheme::numModes; ++mode)
    {
        const juce::Rectangle<int> panel ((mode % columns) * panelW, (mode / columns) * panelH, panelW, panelH);
        g.setColour (theme.forMode (1, mode));
        g.fillRect (panel);

        const auto cellBg = theme.forMode (13, mode);
        const auto ink = theme.forMode (37, mode);
        const auto text = theme.forMode (109, mode);
        // Cells are placed 34 apart but are 32 wide, which leaves a gap of 2 between their
        // backgrounds.
        auto cellAt = [&] (int row, int col)
        {
            return juce::Rectangle<int> (panel.getX() + 8 + col * cell, panel.getY() + 8 + row * cell, cell - 2,
                                         cell - 2);
        };

        for (int i = 0; i < ButtonIcons::numIcons; ++i)
        {
            const auto c = cellAt (0, i);
            g.setColour (cellBg);
            g.fillRect (c);
            g.setColour (ink);
            drawButtonIcon (g, i, boxOf (c));
        }
        // One index runs through both icon sets: the LFO icons come first, and the step icons
        // follow with that count taken off.
        for (int i = 0; i < WaveShapeLibrary::numLfoWaveIcons + WaveShapeLibrary::numStepShapes; ++i)
        {
            const auto c = cellAt (1, i);
            g.setColour (cellBg);
            g.fillRect (c);
            g.setColour (ink);
            strokeWaveIcon (g,
                            i < WaveShapeLibrary::numLfoWaveIcons
                                ? lib->getLfoWaveIcon (i)
                                : lib->getStepWaveIcon (i - WaveShapeLibrary::numLfoWaveIcons),
                            boxOf (c));
        }
        for (int i = 0; i < WaveShapeLibrary::numStepShapes; ++i)
        {
            const auto c = cellAt (2, i);
            g.setColour (cellBg);
            g.fillRect (c);
            // The clip takes the place of the slider component's own clipping. It is undone at the
            // end of each pass, or the next cell would be clipped away.
            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (c);
            g.setColour (ink);
            fillShape (g, *lib, i, boxOf (c));
        }

        const int textW = (iconsPerRow * cell) / 9;
        // The 9 here and in textW must match the number of entries in keywords.
        for (int k = 0; k < 9; ++k)
        {
            const juce::Rectangle<float> area ((float) (panel.getX() + 8 + k * textW), (float) (panel.getY() + 8 + 3 * cell),
                                               (float) textW - 4.0f, 26.0f);
            ZelCLAF_Base::drawFittedText (g, juce::String (keywords[k]) + " Ag 0123", keywords[k], area, 0.8f, text,
                                          juce::Justification::centredLeft);
        }
        // The label starts 142 below the panel's top, just under the font row, which ends at 136.
        ZelCLAF_Base::drawFittedText (g, juce::String (mode) + " " + ColourModes::nameOf (mode), "SemiBold",
                                      { (float) panel.getX() + 8.0f, (float) panel.getBottom() - 40.0f, 300.0f, 24.0f },
                                      0.8f, text, juce::Justification::centredLeft);
    }

    EXPECT_GT (zqtest::saveGallery (sheet, "theme.png"), 10000);
}
