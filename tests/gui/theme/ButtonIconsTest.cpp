/*
 * Checks the embedded icon outlines in three stages: the raw bytes, the juce::Path that load
 * builds from them, and the transform that fits a path into a target area. A table lists the
 * expected bounds of every icon and is tied to numIcons. The later tests compare mirrored shapes
 * point by point and look at rendered pixels, since matching bounds alone do not prove matching
 * shapes.
 */
#include <gtest/gtest.h>

#include "gui/theme/ButtonIcons.h"

namespace
{
// Holds the expected bounds in the icon's own design units, as left, top, right and bottom edges
// and not as a width and height.
struct Box
{
    const ButtonIcons::IconData* icon;
    float x0, y0, x1, y1;
};
} // namespace

TEST (ButtonIcons, StreamFormatAndDesignBoxes)
{
    using namespace ButtonIcons;
    // Bounds need not start at zero or stay inside a tidy square: the eraser runs from -4.7 to
    // 516.7. Each icon keeps its own scale, from 8 by 6 up to 1792 by 1792.
    const Box boxes[] = {
        { &iconPower, 12.6f, 0, 499.4f, 512 },         { &iconLockClosed, 0, 0, 700, 850 },
        { &iconLockOpen, 0, 0, 700, 900 },             { &iconCloseCircle, 0, 0, 1200, 1200 },
        { &iconCollapse, 2, 2, 22, 22 },               { &iconExpand, 3, 3, 21, 21 },
        { &iconChevronLeft, 92.1f, 0, 419.9f, 512 },   { &iconChevronRight, 92.1f, 0, 419.9f, 512 },
        { &iconRoundChevronLeft, 0, 0, 9.8f, 14 },     { &iconRoundChevronRight, 0, 0, 9.9f, 14 },
        { &iconTriangleRight, 0, 0, 576, 1024 },       { &iconTriangleDown, 0, 0, 1024, 576 },
        { &iconMoveArrows, 0, 0, 1792, 1792 },         { &iconMenuBars, 0, 0, 700, 500 },
        { &iconBottomBar, 0, 0, 38, 38 },              { &iconStepRecord, 0, 25.4f, 512, 486.6f },
        { &iconUndo, 0, 0, 8, 6 },                     { &iconRedo, 0, 0, 8, 6 },
        { &iconPulse, 0, 2, 24, 22 },                  { &iconCamera, 0, 52.6f, 512, 459.4f },
        { &iconStopwatch, 2, 0, 22, 24 },              { &iconKeyboard, 0, 48.9f, 512, 463.1f },
        { &iconDie, 36, 36, 476, 476 },                { &iconEraser, -4.7f, 27.3f, 516.7f, 480 },
        { &iconMonitor, 0, 21.4f, 512, 490.2f },       { &iconMetronome, 13.9f, 0, 50, 64 },
        { &iconPhase, 0, 0, 277, 275 },                { &iconSquared, 0.25f, 0, 61.7f, 52 },
        { &iconFuelPump, 29.7f, -0.8f, 270.6f, 299.5f }, { &iconPlugConnected, 0, 169.7f, 512, 342.3f },
        { &iconPlugApart, 0, 99.6f, 512, 257.7f },      { &iconExclamation, 201.1f, 0, 310.9f, 512 },
        { &iconCurvedArrow, 0, 0, 34.8f, 32.9f },       { &iconCheckMark, 0, 35.5f, 512, 476.5f },
        { &iconInfo, 0, 0, 924, 923 },                  { &iconHexaChevronRight, 92.08f, 0, 419.92f, 512 },
        { &iconHexaChevronLeft, 92.08f, 0, 419.92f, 512 }, { &iconTwoBars, 0, 0, 16, 11 },
        { &iconQuestionMark, 101.6f, 0, 410.3f, 512 },  { &iconInwardArrows, 0, 0, 40.5f, 40.5f },
    };
    // Adding an icon without a row here stops the test at once. Only the count is compared, so a
    // row entered twice could hide one left out.
    ASSERT_EQ ((int) std::size (boxes), numIcons);

    for (const auto& b : boxes)
    {
        const auto& d = *b.icon;
        // Must come before the byte checks: the size is unsigned, and subtracting 4 from something
        // smaller would wrap to a huge index.
        ASSERT_GT (d.size, 4u) << d.name;
        // In JUCE's path stream 'n' selects non-zero winding, 'c' closes a sub-path and 'e' ends
        // the path. Two zero bytes follow the end marker.
        EXPECT_EQ (d.bytes[0], 'n') << d.name;
        EXPECT_EQ (d.bytes[d.size - 4], 'c') << d.name;
        EXPECT_EQ (d.bytes[d.size - 3], 'e') << d.name;
        EXPECT_EQ (d.bytes[d.size - 2], 0) << d.name;
        EXPECT_EQ (d.bytes[d.size - 1], 0) << d.name;

        const auto p = load (d);
        EXPECT_TRUE (p.isUsingNonZeroWinding()) << d.name;
        const auto r = p.getBounds();
        // Allows 0.2 percent of the longer side, so the check is equally strict at every scale:
        // about 1 unit for a 512 wide icon and 0.016 for the 8 by 6 ones.
        const float tol = 0.002f * juce::jmax (b.x1 - b.x0, b.y1 - b.y0);
        EXPECT_NEAR (r.getX(), b.x0, tol) << d.name;
        EXPECT_NEAR (r.getY(), b.y0, tol) << d.name;
        EXPECT_NEAR (r.getRight(), b.x1, tol) << d.name;
        EXPECT_NEAR (r.getBottom(), b.y1, tol) << d.name;
    }
}

TEST (ButtonIcons, MirroredPairs)
{
    using namespace ButtonIcons;
    auto undo = load (iconUndo);
    auto redo = load (iconRedo);
    // Mirror undo about the box's vertical centre line: it covers what redo covers.
    undo.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (8.0f, 0.0f));
    // Starting at 0.25 in steps of 0.5 gives 16 by 12 sample points, none of them on a whole or
    // half unit, where an edge could make contains ambiguous.
    for (float y = 0.25f; y < 6.0f; y += 0.5f)
        for (float x = 0.25f; x < 8.0f; x += 0.5f)
            EXPECT_EQ (undo.contains (x, y), redo.contains (x, y)) << x << "," << y;

    EXPECT_EQ (load (iconChevronLeft).getBounds(), load (iconChevronRight).getBounds());
}

TEST (ButtonIcons, FittingKeepsProportionsAndCentres)
{
    using namespace ButtonIcons;
    auto bars = load (iconMenuBars); // 700 x 500
    // Width is the limit: 70 / 700 gives a scale of 0.1, so the height becomes 50 and the spare 20
    // is split into 10 above and 10 below.
    const auto fitted = bars.getBounds().transformedBy (fitTransform (bars, { 0.0f, 0.0f, 70.0f, 70.0f }));
    EXPECT_NEAR (fitted.getX(), 0.0f, 1e-3f);
    EXPECT_NEAR (fitted.getWidth(), 70.0f, 1e-3f);
    EXPECT_NEAR (fitted.getHeight(), 50.0f, 1e-3f);
    EXPECT_NEAR (fitted.getY(), 10.0f, 1e-3f);

    auto apart = load (iconPlugApart);
    // This outline starts at y 99.6, so the transform must also remove the icon's own offset to
    // centre it at 15.
    const auto wide = apart.getBounds().transformedBy (fitTransform (apart, { 0.0f, 0.0f, 30.0f, 30.0f }));
    EXPECT_NEAR (wide.getWidth(), 30.0f, 1e-3f);
    EXPECT_NEAR (wide.getCentreY(), 15.0f, 1e-3f);

    // No width: the icon stays in design units at the origin.
    auto power = load (iconPower);
    EXPECT_TRUE (fitTransform (power, { 0.0f, 0.0f, 0.0f, 20.0f }).isIdentity());

    juce::Image img (juce::Image::ARGB, 512, 512, true);
    {
        // The inner scope ends the Graphics object before any pixels are read back.
        juce::Graphics g (img);
        g.setColour (juce::Colours::white);
        // Here the height is zero, where the check above had zero width; either one leaves the
        // icon unscaled.
        drawFitted (g, iconPower, { 0.0f, 0.0f, 20.0f, 0.0f });
    }
    // Drawn at full design size: the ring's bottom near y 490, its open middle empty.
    EXPECT_EQ (img.getPixelAt (256, 490).getARGB(), 0xffffffffu);
    EXPECT_EQ (img.getPixelAt (256, 330).getAlpha(), 0);
}
