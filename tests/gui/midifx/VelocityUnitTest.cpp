/*
 * Checks the velocity unit inside a rack fixture, from its value texts to the curve table its
 * model receives. A curve enters as a tree of points through restoreState, is sampled into a
 * table, waits in the unit and is then handed to the model, where takeCurve picks it up. Taking
 * uses the table up, so tests that wait for a new one first empty the model with drain. The
 * remaining tests cover refused curves, undo, the preset XML, the power switch, layout and reset.
 * Each test builds its own fixture, so no values pass between tests.
 */
#include "FxUnitsTestSupport.h"

#include "midifx/MidiFxVeloData.h"

#include <limits>

using zqtest::CurveCcScaleUnitsInRack;

namespace
{
// A "velocurve" tree with points given as (x, y) texts.
juce::ValueTree curveOf (std::initializer_list<std::pair<const char*, const char*>> points)
{
    // The factors stay texts, so a test can pass "nan" or "1e999" and leave the conversion to the
    // restoring code. The y factor runs downwards: "1" is the bottom of the box and "0" the top.
    // Every child has the same type name, so points are told apart by their position in the tree.
    juce::ValueTree curve ("velocurve");
    for (auto [x, y] : points)
    {
        juce::ValueTree point ("point1");
        point.setProperty ("xfactor", x, nullptr);
        point.setProperty ("yfactor", y, nullptr);
        point.setProperty ("breakflag", 1, nullptr);
        curve.appendChild (point, nullptr);
    }
    return curve;
}

juce::Array<float> tableOf (float value)
{
    juce::Array<float> table;
    table.insertMultiple (0, value, CurveText::numPoints);
    return table;
}

// Takes whatever the model has waiting, so the next take shows only what follows.
void drain (MidiFxVeloData& model)
{
    // The result is ignored on purpose, since having nothing waiting is as good as having just
    // taken it.
    CurveText::Curve unused;
    model.takeCurve (unused);
}
} // namespace

TEST (VelocityUnit, ValueTexts)
{
    // 0.999 is the telling case: rounding to the nearest percent would show 100%, while the text
    // is expected to be cut down to 99%.
    const std::pair<double, const char*> randoms[] = { { 0.0, "0%" }, { 1.0, "100%" }, { 0.999, "99%" } };
    for (auto [v, text] : randoms)
        EXPECT_EQ (ZelMidiFX_Velo::randomText (v), text) << v;

    const std::pair<double, const char*> limits[] = { { 1.0, "127" }, { 0.5, "63" }, { 0.0, "0" } };
    for (auto [v, text] : limits)
        EXPECT_EQ (ZelMidiFX_Velo::rangeText (v), text) << v;

    // The bound boxes show them, and Hi is not kept above Lo.
    CurveCcScaleUnitsInRack r;
    // Lo goes up first and Hi is then set below it, so a unit that kept the two in order would
    // have to move one of them and change a text below. Box 0 is Hi and box 1 is Lo.
    r.h.setParameter ("fx_vel_rnglo", 0.9f);
    r.h.setParameter ("fx_vel_rnghi", 0.5f);
    auto& hi = r.velo.rangeBoxes[0].valueBox;
    auto& lo = r.velo.rangeBoxes[1].valueBox;
    EXPECT_EQ (hi.getTextFromValue (hi.getValue()), "63");
    EXPECT_EQ (lo.getTextFromValue (lo.getValue()), "115");
    auto& rnd = r.velo.rndBox.valueBox;
    EXPECT_EQ (rnd.getTextFromValue (rnd.getValue()), "0%");
}

TEST (VelocityUnit, ABurstOfTablesReachesTheModelOnce)
{
    CurveCcScaleUnitsInRack r;
    auto& model = r.processor().getMidiFx().velo;
    drain (model);

    // Both tables are set with no message handling in between, so the 0.25 table must be replaced
    // by the 0.75 one before anything is handed over.
    r.velo.setCurveTable (tableOf (0.25f));
    auto last = tableOf (0.75f);
    // NaN needs a case of its own, because it compares false with both bounds and would slip
    // through an ordinary clamp. It is expected to arrive as 0, and the 7 in the next entry as 1.
    last.set (3, std::numeric_limits<float>::quiet_NaN());
    last.set (4, 7.0f);
    r.velo.setCurveTable (last);

    CurveText::Curve taken;
    EXPECT_FALSE (model.takeCurve (taken)) << "handed over before 10 ms of quiet";
    // The condition itself takes the curve, so the call that ends the wait has also filled the
    // result.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return model.takeCurve (taken); }));
    EXPECT_EQ (taken[0], 0.75f);
    EXPECT_EQ (taken[1023], 0.75f);
    // What reaches the engine stays inside 0..1.
    EXPECT_EQ (taken[3], 0.0f);
    EXPECT_EQ (taken[4], 1.0f);
    // The saved curve is the same table.
    EXPECT_EQ (model.getSavedCurve()[500], 0.75f);

    // The table was used up above, so a second hand-over, such as a late one of the first table,
    // would make this take succeed.
    zqtest::pumpMessages (40);
    EXPECT_FALSE (model.takeCurve (taken));
}

TEST (VelocityUnit, TheDrawnCurveGoesThroughTheUnitToTheModel)
{
    CurveCcScaleUnitsInRack r;
    auto& model = r.processor().getMidiFx().velo;
    auto& field = r.velo.shapePanel.pointField;

    // A curve that rises to the top at half way, then stays there.
    auto preset = zqtest::treeOf ("MidiFX_Velocity", {});
    preset.appendChild (curveOf ({ { "0", "1" }, { "0.5", "0" }, { "1", "0" } }), nullptr);
    r.velo.restoreState (preset);
    ASSERT_EQ (field.getPoints().size(), 3);
    // Without this, a table already waiting in the model could satisfy the wait below before the
    // drawn one arrives.
    drain (model);

    // Drawing it starts the sampling; the table arrives in the unit, then in the model.
    r.velo.createComponentSnapshot (r.velo.getLocalBounds());
    CurveText::Curve taken;
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return model.takeCurve (taken); }));
    // A full pending table shows that the samples passed through the unit and did not reach the
    // model by another way.
    EXPECT_EQ (r.velo.pendingTable.size(), CurveText::numPoints);
    // Entry i stands for x = i / 1024. Entry 900 is at about 0.88, on the flat top, so it is 1.
    // Entry 256 is at 0.25, half way along the rise that ends at 0.5, so it is about 0.5. The
    // slope gets the wider tolerance.
    EXPECT_NEAR (taken[900], 1.0f, 0.01f);
    EXPECT_NEAR (taken[256], 0.5f, 0.05f);

    // Initialize brings back the straight line, sampled the same way.
    r.velo.resetToDefaults();
    ASSERT_EQ (field.getPoints().size(), 2);
    // The unit has to be drawn again here, as it is the drawing that starts the sampling of the
    // new points.
    r.velo.createComponentSnapshot (r.velo.getLocalBounds());
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return model.takeCurve (taken); }));
    EXPECT_NEAR (taken[512], 0.5f, 0.05f);
    EXPECT_NEAR (taken[900], 900.0f / 1024.0f, 0.05f);
}

TEST (VelocityUnit, ARestoredCurveReachesTheModelWithoutBeingDrawn)
{
    CurveCcScaleUnitsInRack r;
    auto& model = r.processor().getMidiFx().velo;

    // Switched off, the curve editor is hidden and never paints.
    r.h.setParameter ("fx_vel_onoff", 0.0f);
    // This is the condition the test rests on: with the field hidden, no paint can start the
    // sampling, so the table has to come from the restore itself.
    ASSERT_FALSE (r.velo.shapePanel.pointField.isVisible());
    drain (model);

    auto preset = zqtest::treeOf ("MidiFX_Velocity", {});
    preset.appendChild (curveOf ({ { "0", "1" }, { "0.5", "0" }, { "1", "0" } }), nullptr);
    r.velo.restoreState (preset);

    CurveText::Curve taken;
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return model.takeCurve (taken); }, 2000));
    // The straight starting line would give about 0.88 here, so a value within 0.01 of 1 can only
    // be the restored curve.
    EXPECT_NEAR (taken[900], 1.0f, 0.01f);
    // What a saved state writes is that curve too.
    EXPECT_NEAR (model.getSavedCurve()[900], 1.0f, 0.01f);
}

TEST (VelocityUnit, RestoreValuesAndCurve)
{
    CurveCcScaleUnitsInRack r;
    auto& undo = r.processor().getUndoManager();
    auto preset = zqtest::treeOf ("MidiFX_Velocity", {
        { "fx_vel_rnd", "0.4" },
        { "fx_vel_rnghi", "0.2" },
        { "fx_vel_rnglo", "0.7" },
        { "fx_vel_rnd_modsrc1", "3" },
        { "fx_vel_rnd_moddep1", "0.5" },
        { "minimized", "1" },
    });
    preset.appendChild (curveOf ({ { "0", "1" }, { "0.3", "0.2" }, { "0.6", "0.9" }, { "1", "0" } }), nullptr);

    // Opens a transaction of its own, so the undo further down takes back the restore and nothing
    // done before it.
    undo.beginNewTransaction();
    r.velo.restoreState (preset);

    EXPECT_FLOAT_EQ (r.h.parameter ("fx_vel_rnd"), 0.4f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_vel_rnghi"), 0.2f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_vel_rnglo"), 0.7f);
    EXPECT_EQ (r.h.parameter ("fx_vel_rnd_modsrc1"), 3.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_vel_rnd_moddep1"), 0.5f);
    EXPECT_TRUE (r.velo.isMinimised());

    const auto curveTree = r.processor().getVeloCurveTree();
    ASSERT_EQ (curveTree.getNumChildren(), 4);
    // An exact comparison works because the text is read straight to a double. A detour through
    // float would give a slightly different number and fail.
    EXPECT_EQ ((double) curveTree.getChild (1)["xfactor"], 0.3);
    EXPECT_EQ (r.velo.shapePanel.pointField.getPoints().size(), 4);

    // The curve comes back through the undo history.
    undo.undo();
    // Two points are the straight line the unit starts with.
    EXPECT_EQ (r.processor().getVeloCurveTree().getNumChildren(), 2);

    // A preset without a curve leaves the curve as it is.
    r.velo.restoreState (preset);
    r.velo.restoreState (zqtest::treeOf ("MidiFX_Velocity", { { "fx_vel_rnd", "0.1" } }));
    EXPECT_EQ (r.processor().getVeloCurveTree().getNumChildren(), 4);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_vel_rnd"), 0.1f);
}

TEST (VelocityUnit, CurvesThatCannotBeDrawnAreRefused)
{
    CurveCcScaleUnitsInRack r;
    auto good = zqtest::treeOf ("MidiFX_Velocity", {});
    good.appendChild (curveOf ({ { "0", "1" }, { "0.5", "0.5" }, { "1", "0" } }), nullptr);
    // This curve must survive every refusal below. It has three points with the middle one at x
    // 0.5, which is what the loop looks for.
    r.velo.restoreState (good);

    const std::pair<const char*, juce::ValueTree> broken[] = {
        { "no points", curveOf ({}) },
        { "one point", curveOf ({ { "0.5", "0.5" } }) },
        { "NaN factor", curveOf ({ { "0", "1" }, { "nan", "0.5" }, { "1", "0" } }) },
        { "infinite factor", curveOf ({ { "0", "1" }, { "0.5", "1e999" }, { "1", "0" } }) },
        { "negative infinity", curveOf ({ { "-inf", "1" }, { "1", "0" } }) },
    };

    for (const auto& [what, curve] : broken)
    {
        auto preset = zqtest::treeOf ("MidiFX_Velocity", { { "fx_vel_rnd", "0.3" } });
        // A tree is a shared handle and a node can have only one parent, so a copy goes into the
        // preset and the list's own tree stays unattached.
        preset.appendChild (curve.createCopy(), nullptr);
        r.velo.restoreState (preset);

        const auto tree = r.processor().getVeloCurveTree();
        EXPECT_EQ (tree.getNumChildren(), 3) << what;
        // The NaN curve has three points too, so the count alone would not show that it had
        // replaced the good one.
        EXPECT_EQ ((double) tree.getChild (1)["xfactor"], 0.5) << what;
        EXPECT_EQ (r.velo.shapePanel.pointField.getPoints().size(), 3) << what;
        // The rest of the preset still applies.
        EXPECT_FLOAT_EQ (r.h.parameter ("fx_vel_rnd"), 0.3f) << what;
        // Back to 0, so the 0.3 checked in the next round has to come from that round's restore.
        r.h.setParameter ("fx_vel_rnd", 0.0f);
    }

    // Factors outside 0..1 are finite: the curve is taken and its points kept inside the box.
    auto wide = zqtest::treeOf ("MidiFX_Velocity", {});
    wide.appendChild (curveOf ({ { "0", "1" }, { "0.5", "5" }, { "1", "-2" } }), nullptr);
    r.velo.restoreState (wide);
    const auto& points = r.velo.shapePanel.pointField.getPoints();
    ASSERT_EQ (points.size(), 3);
    // The 5 is held at 1 and the -2 at 0, while the number of points stays the same.
    EXPECT_EQ (points[1]->yFactor, 1.0f);
    EXPECT_EQ (points[2]->yFactor, 0.0f);
}

TEST (VelocityUnit, StateAndPresetCarryTheCurveLast)
{
    CurveCcScaleUnitsInRack r;
    auto withCurve = zqtest::treeOf ("MidiFX_Velocity", {});
    withCurve.appendChild (curveOf ({ { "0", "1" }, { "0.25", "0.4" }, { "1", "0" } }), nullptr);
    r.velo.restoreState (withCurve);
    r.h.setParameter ("fx_vel_rnghi", 0.6f);

    const auto xml = r.velo.createPresetXml ("Soft");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_Velocity");
    EXPECT_EQ (xml->getStringAttribute ("fx_harm_onoff"), "1");
    EXPECT_EQ (xml->getStringAttribute ("minimized"), "0");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Soft");
    auto* curve = xml->getChildByName ("velocurve");
    ASSERT_NE (curve, nullptr);
    EXPECT_EQ (curve, xml->getChildElement (xml->getNumChildElements() - 1));
    EXPECT_EQ (curve->getNumChildElements(), 3);
    // The trees built by curveOf carry points only, so this attribute must have been added when
    // the preset was written.
    EXPECT_TRUE (curve->hasAttribute ("tablestr"));

    // Back into a fresh unit: the same values and points.
    CurveCcScaleUnitsInRack other;
    // A second fixture starts from the defaults, so the values and points found in it can only
    // have come through the XML.
    other.velo.restoreState (juce::ValueTree::fromXml (*xml));
    EXPECT_FLOAT_EQ (other.h.parameter ("fx_vel_rnghi"), 0.6f);
    const auto points = other.processor().getVeloCurveTree();
    ASSERT_EQ (points.getNumChildren(), 3);
    EXPECT_EQ ((double) points.getChild (1)["yfactor"], 0.4);
}

TEST (VelocityUnit, PowerHidesTheCurveButNotTheGrid)
{
    CurveCcScaleUnitsInRack r;
    auto& panel = r.velo.shapePanel;
    ASSERT_TRUE (panel.pointField.isVisible());

    r.h.setParameter ("fx_vel_onoff", 0.0f);
    EXPECT_FALSE (panel.isEnabled());
    EXPECT_FALSE (panel.pointField.isVisible());
    EXPECT_FALSE (r.velo.rndBox.isEnabled());
    EXPECT_FALSE (r.velo.rangeBoxes[1].isEnabled());
    // Switching off disables the parts but does not fade the unit as a whole.
    EXPECT_EQ (r.velo.getAlpha(), 1.0f);

    // The grid still shows: the plotting area is darker than the box's rim.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds());
    const auto inside = image.getPixelAt (panel.getWidth() / 2 + 1, panel.getHeight() / 2 + 3);
    const auto rim = image.getPixelAt (0, 0);
    EXPECT_LT (inside.getBrightness(), rim.getBrightness());

    r.h.setParameter ("fx_vel_onoff", 1.0f);
    EXPECT_TRUE (panel.pointField.isVisible());
    EXPECT_TRUE (r.velo.rndBox.isEnabled());

    // A unit built while the effect is off shows it from the start.
    r.h.setParameter ("fx_vel_onoff", 0.0f);
    auto& p = r.processor();
    // No parameter changes after this unit is built, so attaching must itself apply the current
    // off state. Being declared after the fixture, the unit is destroyed before the processor it
    // is attached to.
    ZelMidiFX_Velo opened (p.getVeloCurveTree(), &p.getUndoManager(), p.getMidiFx().velo);
    opened.attachParameters (p.getValueTreeState());
    EXPECT_FALSE (opened.shapePanel.isEnabled());
    EXPECT_FALSE (opened.rndBox.isEnabled());
}

TEST (VelocityUnit, LayoutAndInitialize)
{
    CurveCcScaleUnitsInRack r;
    auto& unit = r.velo;
    // A copy of the bounds, kept so that the minimised unit can be compared with its full layout
    // further down.
    const auto box = unit.shapePanel.getBounds();

    // A square-ish curve box on the left, the column to its right, Hi above Lo.
    EXPECT_GT (box.getWidth(), 0);
    EXPECT_LE (std::abs (box.getWidth() - box.getHeight()), 4);
    EXPECT_GT (unit.rndBox.getX(), box.getRight());
    EXPECT_LT (unit.rndBox.getRight(), unit.getWidth());
    EXPECT_GT (unit.rangeBoxes[0].getY(), unit.rndBox.getBottom());
    EXPECT_GT (unit.rangeBoxes[1].getY(), unit.rangeBoxes[0].getBottom());
    EXPECT_EQ (unit.rangeLabels[1].getX(), unit.rndLabel.getX());
    // The grid image is drawn at the box's size on a display of scale 1.
    EXPECT_EQ (unit.shapePanel.gridImage.getWidth(), box.getWidth());
    EXPECT_EQ (unit.shapePanel.gridImage.getHeight(), box.getHeight());

    // Minimised: nothing is laid out again and the group frames are gone.
    EXPECT_FALSE (unit.framePath.isEmpty());
    // The synchronous notification runs the button's handler before the next line, so the unit is
    // already minimised when the new size arrives.
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    unit.setSize (30, unit.getHeight());
    EXPECT_TRUE (unit.framePath.isEmpty());
    EXPECT_EQ (unit.shapePanel.getBounds(), box);
    EXPECT_FALSE (unit.shapePanel.isVisible());

    // These values differ from the defaults while the unit is also minimised and switched off, so
    // a single reset has to undo all of it, including the second modulation slot of Hi.
    r.h.setParameter ("fx_vel_rnd", 0.6f);
    r.h.setParameter ("fx_vel_rnghi_modsrc2", 4.0f);
    r.h.setParameter ("fx_vel_rnghi_moddep2", 0.3f);
    r.h.setParameter ("fx_vel_rnglo", 0.4f);
    r.h.setParameter ("fx_vel_onoff", 0.0f);
    unit.resetToDefaults();

    EXPECT_FALSE (unit.isMinimised());
    EXPECT_TRUE (unit.shapePanel.isVisible());
    EXPECT_EQ (r.h.parameter ("fx_vel_onoff"), 1.0f);
    EXPECT_EQ (r.h.parameter ("fx_vel_rnd"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_vel_rnghi"), 1.0f);
    EXPECT_EQ (r.h.parameter ("fx_vel_rnglo"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_vel_rnghi_modsrc2"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_vel_rnghi_moddep2"), 0.0f);
}
