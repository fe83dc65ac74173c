/*
 * Keeps the grid behind the velocity curve matched to the panel's size, the display density and
 * the theme. A layout turns the bounds into a plot area, line positions and two paths in device
 * pixels, then renders them into an image under a lock; painting stretches that image over the
 * panel. A colour change renders again from the stored paths, with no new layout.
 */
#include "gui/midifx/VeloShapePanel.h"

#include "gui/midifx/UnitColours.h"
#include "gui/theme/ScaledPicture.h"

#include <cmath>

VeloShapePanel::VeloShapePanel (juce::ValueTree curveTree, juce::UndoManager* undoManager)
    : pointField (curveTree, undoManager)
{
    addAndMakeVisible (pointField);
}

VeloShapePanel::~VeloShapePanel()
{
    const juce::ScopedLock sl (imageLock);
    gridImage = {};
    coarseGrid.clear();
    fineGrid.clear();
}

void VeloShapePanel::resized()
{
    layoutChildren();
    // layoutChildren has just set fieldBounds, so it comes first. They do not depend on the
    // density, which lets paint lay the grid out again without moving the editor.
    pointField.setBounds (fieldBounds);
}

void VeloShapePanel::layoutChildren()
{
    layoutGrid (ScaledPicture::scaleFor (*this));
}

void VeloShapePanel::layoutGrid (float scale)
{
    displayScale = scale;

    const int w = getWidth(), h = getHeight();
    const double mx = w * 0.035, my = h * 0.03;
    fieldBounds = { juce::roundToInt (mx), juce::roundToInt (my), juce::roundToInt (juce::jmax (0.0, w - 2.0 * mx)),
                    juce::roundToInt (juce::jmax (0.0, h - 2.0 * my)) };
    gridThickness = displayScale * 0.5f;

    plotArea = fieldBounds.toFloat() * displayScale;
    const auto& S = plotArea;
    // Whole-pixel quarter steps: a plot 745 pixels wide gives 186, so the fifth position lies 744
    // along, a little short of the right edge that the outline rectangle draws.
    const int qx = juce::jmax (0, (int) (S.getWidth() * 0.25f));
    const int qy = juce::jmax (0, (int) (S.getHeight() * 0.25f));

    for (int i = 0; i < 5; ++i)
    {
        gridX[(size_t) i] = S.getX() + (float) (i * qx);
        gridY[(size_t) i] = S.getY() + (float) (i * qy);
    }

    auto addLines = [&S] (juce::Path& path, float x, float y)
    {
        path.addLineSegment ({ x, S.getY(), x, S.getBottom() }, 0.5f);
        path.addLineSegment ({ S.getX(), y, S.getRight(), y }, 0.5f);
    };

    coarseGrid.clear();
    coarseGrid.addRectangle (S);
    for (int k = 1; k <= 3; ++k)
        addLines (coarseGrid, gridX[(size_t) k], gridY[(size_t) k]);

    fineGrid.clear();
    fineGrid.addRectangle (S);
    // Three fine lines in each coarse cell, a quarter of its size apart, so none falls on a coarse
    // line: a step of 186 puts them 46.5, 93 and 139.5 past it.
    const float fx = juce::jmax (0.0f, (float) qx * 0.25f), fy = juce::jmax (0.0f, (float) qy * 0.25f);
    for (int i = 0; i < 4; ++i)
        for (int k = 1; k <= 3; ++k)
            addLines (fineGrid, gridX[(size_t) i] + (float) k * fx, gridY[(size_t) i] + (float) k * fy);

    renderGridImage();
}

void VeloShapePanel::renderGridImage()
{
    const juce::ScopedLock sl (imageLock);
    const auto ground = themeColour (530);
    const auto lines = UnitColours::lighten (ground, 0.22222222f);

    // At least one pixel each way, so a panel that has no size yet still gets an image to draw
    // into.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * displayScale)),
                       juce::jmax (1, juce::roundToInt ((float) getHeight() * displayScale)), true);
    juce::Graphics g (image);
    g.fillAll (ground);
    g.setColour (UnitColours::darken (ground, 0.5555556f));
    g.fillRect (plotArea);

    const juce::PathStrokeType stroke (gridThickness, juce::PathStrokeType::beveled, juce::PathStrokeType::butt);
    g.setColour (lines.withAlpha ((juce::uint8) 0x1a));
    g.strokePath (fineGrid, stroke);
    g.setColour (lines.withAlpha ((juce::uint8) 0x33));
    g.strokePath (coarseGrid, stroke);

    gridImage = image;
}

void VeloShapePanel::paint (juce::Graphics& g)
{
    // Shown at another density than laid out for: the grid follows.
    if (ScaledPicture::differs (displayScale, ScaledPicture::scaleOf (g)))
        layoutGrid (ScaledPicture::scaleOf (g));

    const juce::ScopedLock sl (imageLock);
    g.fillAll (themeColour (530));

    if (gridImage.isValid())
        g.drawImage (gridImage, getLocalBounds().toFloat());
}

void VeloShapePanel::enablementChanged()
{
    pointField.setVisible (isEnabled());
}

void VeloShapePanel::updateColourMode()
{
    // The editor gets the new mode before its own update runs.
    pointField.colourMode = colourMode;
    pointField.updateColourMode();
    renderGridImage();
    repaint();
}
