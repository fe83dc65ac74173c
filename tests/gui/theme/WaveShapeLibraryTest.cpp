/*
 * Checks the paths made by the shared wave shape library: filled shapes generated for an amount
 * and bounds, and fixed icons for the LFO and step waves. Paths are turned into flat element
 * lists, so a test compares the kind, order and coordinates of the elements and not just the outer
 * bounds. Curves made of many points are checked at a few positions instead. The last test covers
 * ownership of the returned paths and indices out of range.
 */
#include <gtest/gtest.h>

#include "gui/theme/WaveShapeLibrary.h"

namespace
{
// The path's elements as flat (type, coordinates...) for comparison.
struct Element
{
    // One of m, l, q, b or c for move, line, quadratic, cubic and close; xy then holds 2, 2, 4, 6
    // or 0 values, with control points before the end point.
    char type;
    std::vector<float> xy;
};

std::vector<Element> elementsOf (const juce::Path& p)
{
    std::vector<Element> out;
    juce::Path::Iterator it (p);
    while (it.next())
    {
        using I = juce::Path::Iterator;
        // Only the coordinates that belong to the element type are copied, because the iterator's
        // other fields do not describe this element.
        switch (it.elementType)
        {
            case I::startNewSubPath: out.push_back ({ 'm', { it.x1, it.y1 } }); break;
            case I::lineTo: out.push_back ({ 'l', { it.x1, it.y1 } }); break;
            case I::quadraticTo: out.push_back ({ 'q', { it.x1, it.y1, it.x2, it.y2 } }); break;
            case I::cubicTo: out.push_back ({ 'b', { it.x1, it.y1, it.x2, it.y2, it.x3, it.y3 } }); break;
            case I::closePath: out.push_back ({ 'c', {} }); break;
        }
    }
    return out;
}

// Gives readable text for a failure message, such as "m 0.0000 100.0000; " for a start at 0, 100.
std::string describe (const std::vector<Element>& elements)
{
    std::string s;
    for (const auto& e : elements)
    {
        s += e.type;
        for (auto v : e.xy)
            s += " " + juce::String (v, 4).toStdString();
        s += "; ";
    }
    return s;
}

void expectElements (const juce::Path& p, const std::vector<Element>& expected, const std::string& what)
{
    const auto got = elementsOf (p);
    // The size check has to stop the function, since the loop below indexes expected by got's
    // size. ASSERT leaves only this helper, so the calling test goes on with its next case.
    ASSERT_EQ (got.size(), expected.size()) << what << ": " << describe (got);
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_EQ (got[i].type, expected[i].type) << what << " element " << i;
        ASSERT_EQ (got[i].xy.size(), expected[i].xy.size()) << what << " element " << i;
        for (size_t k = 0; k < got[i].xy.size(); ++k)
            EXPECT_NEAR (got[i].xy[k], expected[i].xy[k], 1e-3f) << what << " element " << i << " value " << k;
    }
}
} // namespace

TEST (WaveShapeLibrary, GeneratorsDrawTheirOutlines)
{
    juce::SharedResourcePointer<WaveShapeLibrary> lib;

    struct Case
    {
        int shape;
        float amount;
        juce::Rectangle<float> bounds;
        std::vector<Element> elements;
    };
    // Bounds (10, 5, 40, 100): B = 105, M = 30; with a = 0.25, L = 75.
    const juce::Rectangle<float> r (10.0f, 5.0f, 40.0f, 100.0f);
    // The offsets 10 and 5 show which terms include x and y. B is 5 + 100 = 105, but L is 100 x (1
    // - 0.25) = 75 with no y in it. For shape 0 the control point is at 100 x (1 - 2 x 0.25) = 50,
    // because a quadratic curve goes only half way to its control point. The 9 and 51 are the side
    // edges moved out by 1.
    const Case cases[] = {
        { 12, 1.0f, { 0, 0, 40, 100 }, { { 'm', { -1, 100 } }, { 'l', { -1, 0 } }, { 'l', { 41, 0 } }, { 'l', { 41, 100 } } } },
        { 2, 1.0f, { 0, 0, 40, 100 }, { { 'm', { 0, 100 } }, { 'l', { 20, 0 } }, { 'l', { 40, 100 } } } },
        { 0, 0.5f, { 0, 0, 40, 100 }, { { 'm', { 0, 100 } }, { 'q', { 20, 0, 40, 100 } } } },
        { 0, 0.25f, r, { { 'm', { 10, 105 } }, { 'q', { 30, 50, 50, 105 } } } },
        { 1, 0.25f, r, { { 'm', { 9, 125 } }, { 'l', { 9, 75 } }, { 'q', { 30, 125, 51, 75 } }, { 'l', { 51, 125 } } } },
        { 2, 0.25f, r, { { 'm', { 10, 105 } }, { 'l', { 30, 75 } }, { 'l', { 50, 105 } } } },
        // TriRev's baseline is h, not y + h.
        { 3, 0.25f, r, { { 'm', { 9, 100 } }, { 'l', { 9, 75 } }, { 'l', { 30, 100 } }, { 'l', { 51, 75 } }, { 'l', { 51, 100 } } } },
        { 4, 0.25f, r, { { 'm', { 10, 105 } }, { 'l', { 51, 75 } }, { 'l', { 51, 105 } } } },
        { 5, 0.25f, r, { { 'm', { 9, 105 } }, { 'l', { 9, 75 } }, { 'l', { 50, 105 } } } },
        // Control points' x are fractions of w alone, without x.
        { 6, 0.25f, r, { { 'm', { 10, 105 } }, { 'b', { 24, 105, 16, 75, 51, 75 } }, { 'l', { 51, 105 } } } },
        { 7, 0.25f, r, { { 'm', { 50, 105 } }, { 'b', { 16, 105, 24, 75, 9, 75 } }, { 'l', { 9, 105 } } } },
        { 10, 0.25f, r, { { 'm', { 9, 104 } }, { 'l', { 30, 104 } }, { 'l', { 30, 75 } }, { 'l', { 51, 75 } }, { 'l', { 51, 104 } } } },
        { 11, 0.25f, r, { { 'm', { 9, 104 } }, { 'l', { 9, 75 } }, { 'l', { 30, 75 } }, { 'l', { 30, 104 } }, { 'l', { 51, 104 } } } },
        { 12, 0.25f, r, { { 'm', { 9, 105 } }, { 'l', { 9, 75 } }, { 'l', { 51, 75 } }, { 'l', { 51, 105 } } } },
    };
    for (const auto& c : cases)
        expectElements (lib->getShapePath (c.shape, c.amount, c.bounds), c.elements,
                        "shape " + std::to_string (c.shape) + " amount " + std::to_string (c.amount));
}

TEST (WaveShapeLibrary, ZigzagsComeBackWithRoundedCorners)
{
    juce::SharedResourcePointer<WaveShapeLibrary> lib;
    const juce::Rectangle<float> r (0.0f, 0.0f, 40.0f, 100.0f);

    // At amount 0.5 the shape rises 50. The two inner corners lie at 65 % and 35 % of that rise,
    // so at y 67.5 and 82.5, which makes the line go up, back down and up again.
    juce::Path rawUp;
    rawUp.startNewSubPath (0, 100);
    rawUp.lineTo (14, 100 - 65 * 0.5f);
    rawUp.lineTo (26, 100 - 35 * 0.5f);
    rawUp.lineTo (41, 50);
    rawUp.lineTo (41, 100);
    // The expected path is rounded by JUCE itself with radius 2, so the test fixes the raw corners
    // and the radius without listing curve points.
    expectElements (lib->getShapePath (8, 0.5f, r), elementsOf (rawUp.createPathWithRoundedCorners (2.0f)), "UpC2");

    // The same points mirrored about x = 20: 0 becomes 40, 14 becomes 26 and 41 becomes -1.
    juce::Path rawDown;
    rawDown.startNewSubPath (40, 100);
    rawDown.lineTo (26, 100 - 65 * 0.5f);
    rawDown.lineTo (14, 100 - 35 * 0.5f);
    rawDown.lineTo (-1, 50);
    rawDown.lineTo (-1, 100);
    const auto down = lib->getShapePath (9, 0.5f, r);
    expectElements (down, elementsOf (rawDown.createPathWithRoundedCorners (2.0f)), "DownC2");
    // The raw line has five elements; rounding its corners must add more.
    EXPECT_GT (elementsOf (down).size(), 5u); // not the raw polyline
}

TEST (WaveShapeLibrary, IconsHaveTheirDesignCoordinates)
{
    juce::SharedResourcePointer<WaveShapeLibrary> lib;

    auto bounds = [] (const juce::Path& p) { return p.getBounds(); };

    // Sine arches reach 11 units beyond the box on both sides.
    EXPECT_NEAR (bounds (lib->getLfoWaveIcon (0)).getX(), -11.0f, 1e-4f);
    // The width is 1.22 x 99 = 120.78, so the right edge lies at 109.78.
    EXPECT_NEAR (bounds (lib->getLfoWaveIcon (0)).getRight(), -11.0f + 1.22f * 99.0f, 1e-3f);
    EXPECT_NEAR (bounds (lib->getLfoWaveIcon (0)).getY(), 0.0f, 1e-4f);
    EXPECT_NEAR (bounds (lib->getStepWaveIcon (1)).getRight(), 111.0f, 1e-3f);
    EXPECT_NEAR (bounds (lib->getStepWaveIcon (1)).getBottom(), 93.0f, 1e-3f);

    // TriRev lies between 16.5 and 89.5.
    expectElements (lib->getStepWaveIcon (3), { { 'm', { 0, 16.5f } }, { 'l', { 50, 89.5f } }, { 'l', { 100, 16.5f } } },
                    "TriRev icon");
    // Icons run from y 93 at the bottom to 20 at the top, a height of 73. This one climbs in two
    // steps of 36.5, the next one in three steps of 24.3333.
    expectElements (lib->getLfoWaveIcon (6),
                    { { 'm', { 0, 93 } }, { 'l', { 33.3333f, 93 } }, { 'l', { 33.3333f, 56.5f } },
                      { 'l', { 66.6666f, 56.5f } }, { 'l', { 66.6666f, 20 } }, { 'l', { 100, 20 } } },
                    "RectUp icon");
    expectElements (lib->getLfoWaveIcon (7),
                    { { 'm', { 0, 93 } }, { 'l', { 25, 93 } }, { 'l', { 25, 68.6667f } }, { 'l', { 50, 68.6667f } },
                      { 'l', { 50, 44.3333f } }, { 'l', { 75, 44.3333f } }, { 'l', { 75, 20 } }, { 'l', { 100, 20 } } },
                    "Rnd icon");
    expectElements (lib->getStepWaveIcon (9),
                    { { 'm', { 0, 20 } }, { 'l', { 25, 76 } }, { 'l', { 75, 37 } }, { 'l', { 100, 93 } } },
                    "DownC2 icon");

    // The eased rise passes 0.5 in the middle and ends at x 99.
    const auto rise = elementsOf (lib->getLfoWaveIcon (3));
    // One element for each x from 0 to 99, so an element's index is also its x. The check must
    // come before the indexing below.
    ASSERT_EQ (rise.size(), 100u);
    EXPECT_NEAR (rise[50].xy[1], 93.0f - 73.0f * 0.5f, 1e-3f);
    EXPECT_NEAR (rise[99].xy[0], 99.0f, 1e-4f);
    const auto fall = elementsOf (lib->getStepWaveIcon (7));
    // The factor 2.828427 is 2 to the power 1.5, which makes the curve pass 0.5 at the middle. At
    // 0.25 the power is 0.03125, the eased value 0.0884, and y is 93 - 73 x 0.9116 = 26.45.
    EXPECT_NEAR (fall[25].xy[1], 93.0f - 73.0f * (1.0f - 2.828427f * std::pow (0.25f, 2.5f)), 1e-3f);

    // Bias is a closed 30 x 1 bar.
    EXPECT_EQ (bounds (lib->getStepWaveIcon (12)), juce::Rectangle<float> (35.0f, 49.5f, 30.0f, 1.0f));
}

TEST (WaveShapeLibrary, CopiesAreIndependentAndUnknownIndicesEmpty)
{
    juce::SharedResourcePointer<WaveShapeLibrary> lib;
    auto a = lib->getLfoWaveIcon (1);
    // Scaling the returned path must not reach the library's own icon, which other holders of the
    // shared library use as well.
    a.applyTransform (juce::AffineTransform::scale (3.0f));
    EXPECT_EQ (lib->getLfoWaveIcon (1).getBounds(), juce::Rectangle<float> (0, 20, 100, 73));

    // 8 and 13 are the first indices past the ends. They give an empty path, so a caller can draw
    // the result without checking the index.
    EXPECT_TRUE (lib->getLfoWaveIcon (8).isEmpty());
    EXPECT_TRUE (lib->getStepWaveIcon (13).isEmpty());
    EXPECT_TRUE (lib->getShapePath (13, 1.0f, { 0, 0, 10, 10 }).isEmpty());
    EXPECT_TRUE (lib->getShapePath (-1, 1.0f, { 0, 0, 10, 10 }).isEmpty());
}
