#include "ControlsTestSupport.h"
#include "CurveTreeSupport.h"

#include "gui/controls/EnvPointsControlField.h"
#include "midifx/MidiFxVeloData.h"

using namespace zqtest;

namespace
{
using Point3 = CurvePoint;

juce::ValueTree treeOf (std::initializer_list<Point3> points)
{
    return curveTree (points);
}

std::vector<Point3> childrenOf (const juce::ValueTree& tree)
{
    std::vector<Point3> out;
    for (const auto& c : tree)
        out.push_back ({ (double) c["xfactor"], (double) c["yfactor"], (bool) c["breakflag"] });
    return out;
}

void expectChildren (const juce::ValueTree& tree, std::vector<Point3> expected)
{
    const auto actual = childrenOf (tree);
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (actual[i].x, expected[i].x, 1e-3) << "child " << i;
        EXPECT_NEAR (actual[i].y, expected[i].y, 1e-3) << "child " << i;
        EXPECT_EQ (actual[i].isBreak, expected[i].isBreak) << "child " << i;
    }
}

struct EnvField : ::testing::Test
{
    void make (juce::ValueTree t)
    {
        tree = t;
        field = std::make_unique<ZelEnvPointsControlField> (tree, &undo);
        field->setSize (200, 100);
    }

    // A click of the field at a point, with the button held as a user holds it.
    void rightClick (float x, float y)
    {
        HeldButtons held (rightButton);
        field->mouseDown (mouseAt (*field, { x, y }, rightButton));
        field->mouseUp (mouseAt (*field, { x, y }, {}));
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        HeldButtons held (leftButton);
        field->mouseDown (mouseAt (*field, from, leftButton));
        field->mouseDrag (mouseAt (*field, to, leftButton, from, true));
        field->mouseUp (mouseAt (*field, to, {}, from, true));
    }

    juce::Point<float> centreOf (int i) const { return field->getPoints()[i]->centre().toFloat(); }

    // What the field samples once it has drawn its curve.
    const juce::Array<float>& sampled()
    {
        render (*field);
        field->sampleCurve();
        return field->getTable();
    }

    juce::UndoManager undo;
    juce::ValueTree tree;
    std::unique_ptr<ZelEnvPointsControlField> field;
};
} // namespace

TEST_F (EnvField, AnEmptyTreeGetsTheDefaultLineAndResetRestoresIt)
{
    make (treeOf ({}));
    expectChildren (tree, { { 0, 1, true }, { 1, 0, true } });
    EXPECT_EQ (tree.getChild (0).getType().toString(), "point1");
    EXPECT_EQ (tree.getChild (1).getType().toString(), "point2");
    ASSERT_EQ (field->getPoints().size(), 2);
    EXPECT_EQ (field->getPoints()[0]->kind, ControlPoint::startPoint);
    EXPECT_EQ (field->getPoints()[1]->kind, ControlPoint::endPoint);

    // Layout: points 10 px (0.105 x 100) centred on their factors.
    EXPECT_EQ (field->getPointSize(), 10);
    EXPECT_EQ (field->getPoints()[0]->getBounds(), juce::Rectangle<int> (-5, 95, 10, 10));
    EXPECT_EQ (field->getPoints()[1]->getBounds(), juce::Rectangle<int> (195, -5, 10, 10));

    rightClick (100.0f, 20.0f);
    EXPECT_EQ (tree.getNumChildren(), 3);
    field->resetPoints();
    expectChildren (tree, { { 0, 1, true }, { 1, 0, true } });
    EXPECT_EQ (field->getPoints().size(), 2);

    // The owner's own properties stay.
    EXPECT_TRUE (tree.hasProperty ("tablestr"));
}

TEST_F (EnvField, RightClicksAddTurnAndDeleteEachOneUndoStep)
{
    make (treeOf ({ { 0, 1, true }, { 1, 0, true } }));

    // A point added between the two ends is stored between their children.
    rightClick (100.0f, 70.0f);
    expectChildren (tree, { { 0, 1, true }, { 0.5, 0.7, true }, { 1, 0, true } });
    ASSERT_EQ (field->getPoints().size(), 3);
    EXPECT_EQ (field->getPoints()[1]->getTooltip(), "Break point, right-click > becomes a curve point");

    // On it: break > curve > deleted.
    rightClick (100.0f, 70.0f);
    expectChildren (tree, { { 0, 1, true }, { 0.5, 0.7, false }, { 1, 0, true } });
    EXPECT_EQ (field->getPoints()[1]->getTooltip(), "Curve point, right-click > delete");
    rightClick (100.0f, 70.0f);
    expectChildren (tree, { { 0, 1, true }, { 1, 0, true } });

    // The ends ignore it.
    rightClick (0.0f, 100.0f);
    rightClick (199.0f, 1.0f);
    EXPECT_EQ (tree.getNumChildren(), 2);

    // Each of the three was one step.
    undo.undo();
    expectChildren (tree, { { 0, 1, true }, { 0.5, 0.7, false }, { 1, 0, true } });
    undo.undo();
    expectChildren (tree, { { 0, 1, true }, { 0.5, 0.7, true }, { 1, 0, true } });
    undo.undo();
    expectChildren (tree, { { 0, 1, true }, { 1, 0, true } });
}

TEST_F (EnvField, APointAddedAmongOthersWritesToItsOwnChildWhenDragged)
{
    make (treeOf ({ { 0, 1, true }, { 0.25, 0.6, true }, { 0.75, 0.3, true }, { 1, 0, true } }));
    rightClick (100.0f, 50.0f);
    expectChildren (tree, { { 0, 1, true }, { 0.25, 0.6, true }, { 0.5, 0.5, true }, { 0.75, 0.3, true }, { 1, 0, true } });

    drag ({ 100.0f, 50.0f }, { 110.0f, 20.0f });
    expectChildren (tree, { { 0, 1, true }, { 0.25, 0.6, true }, { 0.55, 0.2, true }, { 0.75, 0.3, true }, { 1, 0, true } });
}

TEST_F (EnvField, ADragThatPassesOtherPointsReordersTheChildren)
{
    make (treeOf ({ { 0, 1, true }, { 0.25, 0.6, true }, { 0.5, 0.5, false }, { 1, 0, true } }));

    // The point at 0.25 dragged past the one at 0.5: stored third, with its flag.
    drag (centreOf (1), { 160.0f, 40.0f });
    expectChildren (tree, { { 0, 1, true }, { 0.5, 0.5, false }, { 0.8, 0.4, true }, { 1, 0, true } });
    EXPECT_EQ (field->getPoints()[2]->xFactor, 0.8f);

    // One undo step puts it back where it was.
    undo.undo();
    expectChildren (tree, { { 0, 1, true }, { 0.25, 0.6, true }, { 0.5, 0.5, false }, { 1, 0, true } });
}

TEST_F (EnvField, DraggedPointsStayInsideTheirLanes)
{
    make (treeOf ({ { 0, 1, true }, { 0.5, 0.5, true }, { 1, 0, true } }));

    // The start point moves only up and down the left edge.
    drag (centreOf (0), { 80.0f, 30.0f });
    EXPECT_EQ (centreOf (0), juce::Point<float> (0.0f, 30.0f));
    expectChildren (tree, { { 0, 0.3, true }, { 0.5, 0.5, true }, { 1, 0, true } });

    // The end point only along the right edge, and never above the top.
    drag (centreOf (2), { 20.0f, -50.0f });
    EXPECT_EQ (centreOf (2), juce::Point<float> (200.0f, 0.0f));

    // An ordinary point cannot leave the field.
    drag (centreOf (1), { 400.0f, 300.0f });
    EXPECT_EQ (centreOf (1), juce::Point<float> (200.0f, 100.0f));
    drag (centreOf (1), { -60.0f, -60.0f });
    EXPECT_EQ (centreOf (1), juce::Point<float> (0.0f, 0.0f));
    // The start point stays first.
    expectChildren (tree, { { 0, 0.3, true }, { 0, 0, true }, { 1, 0, true } });
    EXPECT_EQ (field->getPoints()[0]->kind, ControlPoint::startPoint);
}

TEST_F (EnvField, TheStraightLineSamplesIntoARisingTable)
{
    make (juce::ValueTree ("velocurve"));
    const auto& table = sampled();
    ASSERT_EQ (table.size(), 1024);

    // Entry i lies at x = (i + 2) x 200 / 1029 on a line from (0, 100) to (200, 0).
    for (const int i : { 0, 100, 511, 900, 1023 })
        EXPECT_NEAR (table[i], (float) (i + 2) / 1029.0f, 0.012f) << i;
    for (int i = 1; i < 1024; ++i)
        ASSERT_GE (table[i], table[i - 1] - 1e-4f) << i;
}

TEST_F (EnvField, ABreakPointMakesACornerAndACurvePointABend)
{
    // Up to full velocity at mid-field, then flat.
    make (treeOf ({ { 0, 1, true }, { 0.5, 0, true }, { 1, 0, true } }));
    auto table = sampled();
    EXPECT_NEAR (table[250], 252.0f / 514.5f, 0.02f);
    EXPECT_NEAR (table[800], 1.0f, 0.001f);

    // As a curve point it pulls the curve towards itself without reaching it.
    rightClick (100.0f, 0.0f);
    table = sampled();
    EXPECT_LT (table[511], 0.9f);
    EXPECT_GT (table[511], 0.5f);
}

TEST_F (EnvField, AnXWhereNoSegmentCrossesSamplesAsOne)
{
    // An end point left of the edge: nothing to the right of it.
    make (treeOf ({ { 0, 1, true }, { 0.5, 0.5, true } }));
    const auto& table = sampled();
    EXPECT_EQ (table[1000], 1.0f);
    EXPECT_NEAR (table[200], 0.202f, 0.02f);
}

TEST_F (EnvField, BrokenTreesAreReadIntoSoundOnes)
{
    struct Case
    {
        const char* what;
        juce::ValueTree tree;
        std::vector<Point3> points; // as the field holds them
    };
    const Case cases[] = {
        { "curve flags at both ends", treeOf ({ { 0, 1, false }, { 0.5, 0.5, false }, { 1, 0, false } }),
          { { 0, 1, true }, { 0.5, 0.5, false }, { 1, 0, true } } },
        { "no point", treeOf ({}), { { 0, 1, true }, { 1, 0, true } } },
        { "one point", treeOf ({ { 0.3, 0.3, true } }), { { 0, 1, true }, { 1, 0, true } } },
        { "factors outside 0..1", treeOf ({ { -5, 1e30, true }, { 1e9, -2, true } }), { { 0, 1, true }, { 1, 0, true } } },
        { "middle points out of order", treeOf ({ { 0, 1, true }, { 0.8, 0.2, true }, { 0.3, 0.6, true }, { 1, 0, true } }),
          { { 0, 1, true }, { 0.3, 0.6, true }, { 0.8, 0.2, true }, { 1, 0, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        make (c.tree);
        const auto& points = field->getPoints();
        ASSERT_EQ ((size_t) points.size(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i)
        {
            EXPECT_NEAR (points[(int) i]->xFactor, c.points[i].x, 1e-6);
            EXPECT_NEAR (points[(int) i]->yFactor, c.points[i].y, 1e-6);
            EXPECT_EQ (points[(int) i]->isBreak(), c.points[i].isBreak);
        }
        EXPECT_EQ ((size_t) tree.getNumChildren(), c.points.size());

        // Drawing, sampling and a right click on each point stay inside the arrays.
        render (*field);
        field->sampleCurve();
        for (int i = 0; i < points.size(); ++i)
            rightClick (centreOf (i).x, centreOf (i).y);
    }
}

TEST_F (EnvField, TheTableReachesTheEngineOnlyThroughTheModelsHandOff)
{
    MidiFxVeloData model;
    MidiFxVeloData::Curve taken;
    ASSERT_TRUE (model.takeCurve (taken)); // the start-up line

    make (treeOf ({ { 0, 1, true }, { 0.5, 0, true }, { 1, 0, true } }));
    field->setCurveModel (&model);
    render (*field);
    EXPECT_FALSE (model.takeCurve (taken));

    // 300 ms after the drawing, the sampled table is handed over once.
    ASSERT_TRUE (pumpUntil ([&] { return model.takeCurve (taken); }));
    EXPECT_NEAR (taken[800], 1.0f, 0.001f);
    EXPECT_NEAR (taken[250], field->getTable()[250], 1e-6f);
    EXPECT_EQ (model.getSavedCurve()[800], taken[800]);
    EXPECT_FALSE (model.takeCurve (taken));
}
