// The MPE envelope's points: the points tree, outside numbers, the curve
// table, shifting, and the point editor's gestures and hand-over.

#include "MpeTestSupport.h"

#include "gui/modulation/MpeEnvelopePoints.h"

using namespace zqtest;
using MpeEnvelopePoints::Point;

namespace
{
// One unit's MPE page without an editor around it, laid out at a given size.
struct LoosePanel
{
    // The size is set last, once data and panel both exist, because points are placed in pixels
    // and the curve needs an area to be drawn in.
    explicit LoosePanel (int unit = 0) : data (unit), panel (data, unit) { panel.setSize (600, 300); }

    ZelMPE_EnvPointsControlField& field() { return panel.envPanel.pointsField; }

    // Paints, then runs the table and tree timers as they would fire.
    CurveText::Curve drawAndHandOver()
    {
        // The image itself is thrown away. Painting is what counts: it puts the points in order
        // and has to come before the timers that pass the result on.
        field().createComponentSnapshot (field().getLocalBounds());
        field().timerCallback (ZelMPE_EnvPointsControlField::tableTimer);
        field().timerCallback (ZelMPE_EnvPointsControlField::treeTimer);
        CurveText::Curve taken {};
        // An expectation, because the fatal assertions cannot be used in a function that returns a
        // value. If nothing was handed over, the caller gets a curve of zeros.
        EXPECT_TRUE (data.takeCurve (taken)) << "no curve was handed over";
        return taken;
    }

    // As the processor makes it: an empty points tree of the unit's type.
    struct Data : ModMpeData
    {
        explicit Data (int unit) { mpePointsTree = juce::ValueTree (MpeEnvelopePoints::treeType (unit)); }
    } data;
    // Must stay below data: members are built in order of declaration and destroyed in reverse,
    // and the panel uses data when it is built and may still write to it when it closes.
    ZelMod2_MpePanel panel;
};
} // namespace

TEST (MpeEnvelopePoints, TreeFormatAndRoundTrip)
{
    // These fractions are exact in binary, so they survive the trip through text and the lists can
    // be compared for equality at the end.
    const MpeEnvelopePoints::PointList points { { 0.25f, 0.5f, true }, { 0.75f, 0.125f, false } };
    const auto tree = MpeEnvelopePoints::writeTree (points, 2);
    const auto xml = tree.createXml();

    // The unit index counts from 0 and the tag from 1, so unit 2 gives mpe3. The children are
    // numbered from 1 in the same way.
    EXPECT_EQ (xml->getTagName(), "mpe3");
    EXPECT_EQ (xml->getNumAttributes(), 0);
    // Fatal, because the children are dereferenced below.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    const auto* first = xml->getChildElement (0);
    EXPECT_EQ (first->getTagName(), "poinst1");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "poinst2");
    // The order of the attributes is checked as well as their names.
    EXPECT_EQ (first->getAttributeName (0), "xfactor");
    EXPECT_EQ (first->getAttributeName (1), "yfactor");
    EXPECT_EQ (first->getAttributeName (2), "breakflag");
    EXPECT_EQ (first->getStringAttribute ("breakflag"), "1");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("breakflag"), "0");
    EXPECT_EQ (first->getStringAttribute ("xfactor"), "0.25");

    EXPECT_EQ (MpeEnvelopePoints::readPoints (*xml), points);
}

TEST (MpeEnvelopePoints, OutsideNumbersAreFiniteAndClamped)
{
    // The first three are raw attribute texts, as a file might hold them, and the last is the
    // point they must give.
    struct Case { const char* x; const char* y; const char* flag; Point expected; };
    // Text that is no finite number gives 0, so both nan and inf end at 0.0. Finite numbers are
    // clamped to 0..1: -2 becomes 0, and 1e300 becomes 1 although it is too large for a float. A
    // leading number counts, so 0.4x reads as 0.4. The flag is true for any nonzero number, here 1
    // and 7, and false for empty text or a word.
    const Case cases[] = {
        { "0.3", "0.6", "1", { 0.3f, 0.6f, true } },
        { "nan", "inf", "0", { 0.0f, 0.0f, false } },
        { "-inf", "1e300", "7", { 0.0f, 1.0f, true } },
        { "-2", "5", "", { 0.0f, 1.0f, false } },
        { "abc", "0.4x", "yes", { 0.0f, 0.4f, false } },
    };

    for (const auto& c : cases)
    {
        // The root's tag is arbitrary here, since reading points does not depend on it.
        const auto xml = pointsXml ("anything", { { c.x, c.y, c.flag } });
        const auto read = MpeEnvelopePoints::readPoints (*xml);
        ASSERT_EQ (read.size(), 1u);
        EXPECT_EQ (read[0], c.expected) << c.x << " " << c.y << " " << c.flag;
    }

    // Missing properties read as 0 and false.
    juce::XmlElement bare ("mpe1");
    bare.createNewChildElement ("poinst1");
    EXPECT_EQ (MpeEnvelopePoints::readPoints (bare)[0], (Point { 0.0f, 0.0f, false }));

    // No points at all: the default point, never an empty list.
    EXPECT_EQ (MpeEnvelopePoints::readPoints (juce::XmlElement ("mpe1")),
               MpeEnvelopePoints::PointList { MpeEnvelopePoints::defaultPoint() });
}

TEST (MpeEnvelopePoints, WhatCountsAsAnEnvelope)
{
    // Either sign is enough: a root named mpe with a number, even with no points in it, or point
    // children under some other root. The bare mpe and mpeX have neither.
    EXPECT_TRUE (MpeEnvelopePoints::isEnvelopeDocument (juce::XmlElement ("mpe1")));
    EXPECT_TRUE (MpeEnvelopePoints::isEnvelopeDocument (*pointsXml ("other", { { "0", "1", "1" } })));
    EXPECT_FALSE (MpeEnvelopePoints::isEnvelopeDocument (juce::XmlElement ("mpe")));
    EXPECT_FALSE (MpeEnvelopePoints::isEnvelopeDocument (juce::XmlElement ("mpeX")));
    juce::XmlElement stepLfo ("steplfo");
    // A child of another kind is not enough to make a document an envelope.
    stepLfo.createNewChildElement ("stepwave");
    EXPECT_FALSE (MpeEnvelopePoints::isEnvelopeDocument (stepLfo));
}

TEST (MpeEnvelopePoints, ShiftWrapsAndPullsHeightsInside)
{
    struct Case { Point from; bool right; float x; float y; };
    // A shift moves x by 0.01 and wraps it round: 0.995 to the right is 1.005 and becomes 0.005,
    // and 0.0 to the left becomes 0.99. A height at the very edge is pulled just inside, 1.0 to
    // 0.9999 and 0.0 to 0.00001, while 0.5 stays as it is.
    const Case cases[] = {
        { { 0.005f, 0.5f }, false, 0.995f, 0.5f },
        { { 0.995f, 0.5f }, true, 0.005f, 0.5f },
        { { 1.0f, 0.5f }, true, 0.01f, 0.5f },
        { { 0.0f, 0.5f }, false, 0.99f, 0.5f },
        { { 0.5f, 1.0f }, true, 0.51f, 0.9999f },
        { { 0.5f, 0.0f }, false, 0.49f, 0.00001f },
    };

    for (const auto& c : cases)
    {
        const auto p = MpeEnvelopePoints::shifted (c.from, c.right);
        EXPECT_NEAR (p.x, c.x, 1.0e-6f) << c.from.x << (c.right ? " right" : " left");
        // Tighter than the check on x, because 0.00001 has to be told apart from 0.
        EXPECT_NEAR (p.y, c.y, 1.0e-7f) << c.from.y;
    }
}

TEST (MpeEnvelopePoints, TableOfTheDefaultPointAndOfARamp)
{
    using namespace MpeEnvelopePoints;
    const float w = 400.0f, h = 200.0f;
    auto table = [&] (std::vector<PlacedPoint> pts)
    {
        auto path = buildCurve (pts, w, h);
        // The path is closed before it is sampled, joining its end to its start.
        path.closeSubPath();
        return sampleTable (path, w, h);
    };

    // One break point centred on the bottom-left corner: the curve runs along the bottom.
    const auto flat = table ({ { { 0.0f, h }, -17.0f, true } });
    EXPECT_TRUE (std::all_of (flat.begin(), flat.end(), [] (float v) { return v == 0.0f; }));

    // Bottom-left to top-right: a ramp from 0 to 1.
    const auto ramp = table ({ { { 0.0f, h }, -17.0f, true }, { { w, 0.0f }, w - 17.0f, true } });
    // Entry i should be close to (i + 2) / 1029, which is about 0.002 for the first entry, 0.499
    // for entry 511 and 0.996 for the last. The tolerance of 0.01 is worth about ten entries.
    EXPECT_NEAR (ramp[0], 2.0f / 1029.0f, 0.01f);
    EXPECT_NEAR (ramp[511], 513.0f / 1029.0f, 0.01f);
    EXPECT_NEAR (ramp[1023], 1025.0f / 1029.0f, 0.01f);
    // Covers the entries between those three: the table may not dip anywhere.
    EXPECT_TRUE (std::is_sorted (ramp.begin(), ramp.end()));

    // A last curve point bends back to the start level at the right edge.
    const auto arch = table ({ { { 0.0f, h }, -17.0f, true }, { { w / 2, 0.0f }, w / 2 - 17.0f, false } });
    // The bound lies well below the point's own level of 1, because a curve point bends the line
    // and the line need not pass through it.
    EXPECT_GT (arch[511], 0.4f);
    EXPECT_LT (arch[1023], 0.05f);
    EXPECT_LT (arch[0], 0.05f);
}

TEST (MpeEnvelopeEditor, NewUnitHasOnePointAndAFlatTableThatReachesTheEngine)
{
    LoosePanel p;
    ASSERT_EQ (p.field().points.size(), 1);
    // The panel was given an empty tree, so this point comes from the panel itself and not from
    // the state.
    EXPECT_EQ (p.field().points[0]->asPoint(), MpeEnvelopePoints::defaultPoint());
    EXPECT_EQ (p.data.mpePointsTree.getNumChildren(), 1) << "the constructor writes the tree";

    const auto curve = p.drawAndHandOver();
    EXPECT_TRUE (std::all_of (curve.begin(), curve.end(), [] (float v) { return v == 0.0f; }));
    EXPECT_EQ (p.data.getSavedCurve(), curve) << "the state copy matches what the engine took";
}

TEST (MpeEnvelopeEditor, DrawnRampReachesTheEngineAndTheTreeLeftToRight)
{
    LoosePanel p;
    // Read right to left; painting sorts them.
    p.field().readPointsTree (pointsXml ("mpe1", { { "1", "0", "1" }, { "0", "1", "1" } }).get());
    const auto curve = p.drawAndHandOver();

    // The point at x 0 has y 1, the bottom, so the table starts near 0 and climbs to near 1. Entry
    // 511 of 1024 is the middle.
    EXPECT_LT (curve[0], 0.05f);
    EXPECT_GT (curve[1023], 0.95f);
    EXPECT_NEAR (curve[511], 0.5f, 0.02f);

    ASSERT_EQ (p.data.mpePointsTree.getNumChildren(), 2);
    EXPECT_EQ (p.data.mpePointsTree.getChild (0).getType().toString(), "poinst1");
    // The document listed x 1 first, so finding 0 here shows that the tree is written in sorted
    // order.
    EXPECT_EQ ((double) p.data.mpePointsTree.getChild (0)["xfactor"], 0.0);
    EXPECT_EQ ((double) p.data.mpePointsTree.getChild (1)["xfactor"], 1.0);
}

TEST (MpeEnvelopeEditor, EmptyOrNullReadsKeepAPoint)
{
    LoosePanel p;
    // The temporary document is destroyed at the end of this statement, so readPointsTree may not
    // hold on to it.
    p.field().readPointsTree (pointsXml ("mpe1", { { "0.5", "0.5", "1" }, { "0.7", "0.2", "0" } }).get());
    ASSERT_EQ (p.field().points.size(), 2);

    p.field().readPointsTree (nullptr);
    EXPECT_EQ (p.field().points.size(), 2) << "null changes nothing";

    // A state saved before the editor ever opened holds an empty tree.
    {
        // The tree is shared and guarded by data.lock, which is held for this change and released
        // before the panel reads the tree again.
        const juce::ScopedLock lock (p.data.lock);
        p.data.mpePointsTree.removeAllChildren (nullptr);
    }
    // Reading the empty tree replaces the two edited points with the default one, unlike the null
    // document above, which leaves them alone.
    p.panel.refreshFromEngine();
    ASSERT_EQ (p.field().points.size(), 1);
    EXPECT_EQ (p.field().points[0]->asPoint(), MpeEnvelopePoints::defaultPoint());
    // The curve is not needed here. The helper's own expectation checks that one still goes out
    // after the reload.
    p.drawAndHandOver();
}

TEST (MpeEnvelopeEditor, RightClicksAddChangeAndDelete)
{
    LoosePanel p;
    auto& f = p.field();
    // Looks the point up at each call, because the clicks below change the list.
    const auto onPoint = [&] (int i) { return f.points[i]->getBounds().getCentre().toFloat(); };

    // With one point a right click on it does nothing.
    rightClick (f, onPoint (0));
    // The last remaining point can be neither deleted nor turned into a curve point.
    ASSERT_EQ (f.points.size(), 1);
    EXPECT_TRUE (f.points[0]->breakFlag);

    // On empty space: a new break point where clicked.
    rightClick (f, { 0.5f * (float) f.getWidth(), 0.25f * (float) f.getHeight() });
    ASSERT_EQ (f.points.size(), 2);
    EXPECT_TRUE (f.points[1]->breakFlag);
    // Both values are fractions of the field's size, with y counted from the top. The tolerance
    // leaves room for rounding to whole pixels.
    EXPECT_NEAR (f.points[1]->x, 0.5f, 0.01f);
    EXPECT_NEAR (f.points[1]->y, 0.25f, 0.01f);

    // On it: a curve point, then gone.
    rightClick (f, onPoint (1));
    ASSERT_EQ (f.points.size(), 2);
    EXPECT_FALSE (f.points[1]->breakFlag);
    rightClick (f, onPoint (1));
    EXPECT_EQ (f.points.size(), 1);
}

TEST (MpeEnvelopeEditor, ReleaseSetsThePointFromItsCentre)
{
    LoosePanel p;
    auto& f = p.field();
    f.readPointsTree (pointsXml ("mpe1", { { "0", "1", "1" }, { "0.5", "0.5", "0" } }).get());
    // This reference holds as long as the point stays in the list, so nothing below may read a new
    // tree or delete the point.
    auto& curvePoint = *f.points[1];

    // Held at the left edge, a curve point keeps x 0.005.
    curvePoint.setCentrePosition (0, curvePoint.getBounds().getCentreY());
    // Moving the centre stands in for the drag. The release finds the point under the mouse and
    // works out its x and y from where its centre now is, so x would be 0 without the lower limit.
    f.mouseUp (mouseAt (f, { 0.0f, (float) curvePoint.getBounds().getCentreY() }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FLOAT_EQ (curvePoint.x, 0.005f);

    // Released where no point is, nothing changes.
    const auto before = f.getPointList();
    // The top right corner is far from both points, one at the bottom left and the other halfway
    // up the left edge.
    f.mouseUp (mouseAt (f, { (float) f.getWidth() - 3.0f, 3.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (f.getPointList(), before);
}

TEST (MpeEnvelopeEditor, RandomiseStaysInsideItsCounts)
{
    LoosePanel p;

    // The outcome is random, so the limits are checked over many runs.
    for (int run = 0; run < 60; ++run)
    {
        p.field().randomizePoints();
        int breaks = 0, curves = 0;
        // Counts both kinds in one pass, the flag choosing which counter goes up.
        for (auto* point : p.field().points)
            (point->breakFlag ? breaks : curves)++;

        EXPECT_TRUE (breaks >= 2 && breaks <= 11) << breaks;
        EXPECT_TRUE (curves >= 1 && curves <= 11) << curves;
        // Holds as well as the two ranges: 3 break points with 5 curve points would fail here
        // though each count is allowed.
        EXPECT_LE (curves, breaks);
    }
}

TEST (MpeEnvelopeEditor, ShiftMovesEveryPointAndPlacesItAgain)
{
    LoosePanel p;
    auto& f = p.field();
    f.readPointsTree (pointsXml ("mpe1", { { "0", "1", "1" }, { "0.995", "0", "0" } }).get());

    // Button 3 is the right arrow. Its handler is called directly, so the shift is done when the
    // call returns.
    p.panel.buttonClicked (&p.panel.editButtons[3]);

    EXPECT_NEAR (f.points[0]->x, 0.01f, 1.0e-6f);
    EXPECT_FLOAT_EQ (f.points[0]->y, 0.9999f);
    // The list is not reordered by the shift: points[1] has wrapped from 0.995 to 0.005 and now
    // lies to the left of points[0] at 0.01.
    EXPECT_NEAR (f.points[1]->x, 0.005f, 1.0e-6f);
    EXPECT_FLOAT_EQ (f.points[1]->y, 0.00001f);
    // The component is centred on its point: x is turned into a whole pixel, rounding down, and
    // half the side is taken off to give the left edge.
    EXPECT_EQ (f.points[1]->getX(), (int) (f.getWidth() * f.points[1]->x) - f.getPointSide() / 2);
}

TEST (MpeEnvelopeEditor, LateWritesLeaveALoadedStateAlone)
{
    // Two points, where a new panel has one, so the count alone tells the loaded state from the
    // editor's.
    auto loaded = pointsXml ("mpe1", { { "0.1", "0.3", "1" }, { "0.9", "0.2", "0" } });
    // Owned outside the inner block, so the tree can still be read after the panel is gone.
    auto data = std::make_unique<ModMpeData>();
    data->mpePointsTree = juce::ValueTree ("mpe1");
    auto loadState = [&]
    {
        const juce::ScopedLock lock (data->lock);
        // Replaces the contents of the existing tree instead of assigning a new one, so whatever
        // refers to that tree sees the loaded points.
        data->mpePointsTree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (*loaded), nullptr);
    };
    auto treePoints = [&]
    {
        const juce::ScopedLock lock (data->lock);
        return MpeEnvelopePoints::readPoints (*data->mpePointsTree.createXml());
    };

    {
        ZelMod2_MpePanel panel (*data, 0);
        panel.setSize (600, 300);
        auto& field = panel.envPanel.pointsField;
        field.createComponentSnapshot (field.getLocalBounds());
        // Just the table timer is run, which leaves the tree write pending when the state arrives.
        field.timerCallback (ZelMPE_EnvPointsControlField::tableTimer);

        // A state arrives before the pending tree write and before the window's refresh.
        loadState();
        field.timerCallback (ZelMPE_EnvPointsControlField::treeTimer);
        // One point here would mean that the late write had replaced the loaded state.
        EXPECT_EQ (treePoints().size(), 2u);

        // Once shown, edits are written again.
        panel.refreshFromEngine();
        // After the refresh the panel and the tree agree, so a new edit is allowed to reach the
        // tree.
        field.randomizePoints();
        panel.writePanelState();
        EXPECT_EQ (treePoints(), field.getPointList());

        // Closing the editor right after a load keeps the loaded points too.
        loadState();
    }
    // The panel has been destroyed by now. It held at least three random points, two break points
    // and a curve point, so a count of two can only come from the load.
    EXPECT_EQ (treePoints().size(), 2u);
}
