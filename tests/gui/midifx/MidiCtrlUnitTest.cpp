/*
 * Checks the panel with the MW, PB and AT rows, each a knob with its range box and, except for PB,
 * a visible minimum box. The text functions are tested first on their own and then through the
 * bound controls, where a knob's text depends on its row's boxes as well as on its own value. The
 * remaining tests cover naming, restore, reset, power, outline colours and the exact layout at one
 * size.
 */
#include "FxUnitsTestSupport.h"

#include "gui/midifx/UnitColours.h"

using zqtest::ControllerUnitsInRack;
using zqtest::shownText;

TEST (MidiCtrlUnit, BoxTexts)
{
    const std::pair<double, const char*> ranges[] = { { 1.0, "RNG 100%" }, { 0.5, "RNG 50%" }, { 0.0, "RNG 0%" },
                                                      { 0.99, "RNG 99%" } };
    for (auto [v, text] : ranges)
        EXPECT_EQ (MidiCtrlUnit::rangeText (v), text) << v;

    // Shown as a controller value and cut: 0.5 * 127 = 63.5 reads 63.
    const std::pair<double, const char*> minimums[] = { { 1.0, "Min  127" }, { 0.5, "Min  63" }, { 0.0, "Min  0" } };
    for (auto [v, text] : minimums)
        EXPECT_EQ (MidiCtrlUnit::minimumText (v), text) << v;
}

TEST (MidiCtrlUnit, KnobTextsAreTheValuesSent)
{
    // Serves both tables below; the pitch bend cases leave the minimum at 0, as pitchBendText
    // takes only the value and the range.
    struct Case
    {
        double value, range, minimum;
        const char* text;
    };
    // The numbers follow minimum + value * range * (1 - minimum), times 127 and cut. A full knob
    // with a minimum of 0.5 gives 0.5 + 0.5 = 1.0, so 127; with half the range and no minimum it
    // gives 63.5, so 63. A minimum of 1.0 leaves the knob no room, and the text stays at 127.
    const Case outputs[] = {
        { 1.0, 1.0, 0.0, "127" }, { 0.5, 1.0, 0.0, "63" }, { 0.0, 1.0, 0.5, "63" },
        { 1.0, 1.0, 0.5, "127" }, { 1.0, 0.5, 0.0, "63" }, { 1.0, 1.0, 1.0, "127" },
    };
    for (const auto& c : outputs)
        EXPECT_EQ (MidiCtrlUnit::outputText (c.value, c.range, c.minimum), c.text) << c.value << " " << c.minimum;

    // Value * range * 8192, with a plus sign above zero and none at zero. A tiny bend down does
    // not vanish: -0.0001 * 8192 is about -0.8 and reads -1, not 0.
    const Case bends[] = {
        { -1.0, 1.0, 0, "-8192" }, { 1.0, 1.0, 0, "+8192" }, { 0.0, 1.0, 0, "0" },
        { -1.0, 0.5, 0, "-4096" }, { 1.0, 0.5, 0, "+4096" }, { -0.0001, 1.0, 0, "-1" },
    };
    for (const auto& c : bends)
        EXPECT_EQ (MidiCtrlUnit::pitchBendText (c.value, c.range), c.text) << c.value;

    // The bound knobs read their row's boxes, also after the host moves them.
    ControllerUnitsInRack r;
    auto& unit = r.midiCtrl;
    r.h.setParameter ("fx_midictrl_mw", 0.5f);
    EXPECT_EQ (shownText (unit.modWheelRow.knob.knob), "63");
    // The aftertouch knob itself stays at 0; the minimum alone lifts its text to 63.
    r.h.setParameter ("fx_midictrl_atmin", 0.5f);
    EXPECT_EQ (shownText (unit.aftertouchRow.knob.knob), "63");
    EXPECT_EQ (shownText (unit.aftertouchRow.boxes[1]), "Min  63");
    r.h.setParameter ("fx_midictrl_pb", -1.0f);
    r.h.setParameter ("fx_midictrl_pbmax", 0.5f);
    // -1.0 * 0.5 * 8192 = -4096, so the text takes in a range that was set after the knob.
    EXPECT_EQ (shownText (unit.pitchBendRow.knob.knob), "-4096");
    EXPECT_EQ (shownText (unit.pitchBendRow.boxes[0]), "RNG 50%");

    // Hosts show the values sent too.
    for (auto [row, id] : { std::pair { &unit.modWheelRow, "fx_midictrl_mw" }, std::pair { &unit.aftertouchRow, "fx_midictrl_at" },
                            std::pair { &unit.pitchBendRow, "fx_midictrl_pb" } })
        EXPECT_EQ (r.h.processor().getValueTreeState().getParameter (id)->getCurrentValueAsText(), shownText (row->knob.knob))
            << id;
}

TEST (MidiCtrlUnit, RowsAndNames)
{
    ControllerUnitsInRack r;
    auto& unit = r.midiCtrl;

    const char* names[] = { "MW", "PB", "AT" };
    for (int i = 0; i < 3; ++i)
    {
        auto* row = unit.rows[i];
        EXPECT_EQ (row->knob.knob.getName(), names[i]);
        EXPECT_EQ (row->boxes[0].getName(), "Rng");
        // The parameter id is built from the knob's name in lower case: "MW" gives
        // fx_midictrl_mwmax.
        EXPECT_EQ (row->boxes[0].getParameterId(), juce::String ("fx_midictrl_") + juce::String (names[i]).toLowerCase() + "max");
        EXPECT_TRUE (row->boxes[0].isVisible());
        EXPECT_TRUE (unit.bodyArea.contains (row->getBounds()));
    }

    // Pitch bend has no minimum.
    EXPECT_FALSE (unit.pitchBendRow.boxes[1].isVisible());
    EXPECT_EQ (unit.modWheelRow.boxes[1].getName(), "Min");
    EXPECT_TRUE (unit.modWheelRow.boxes[1].isVisible());

    // Side by side, centred, equal gaps.
    EXPECT_LT (unit.modWheelRow.getRight(), unit.pitchBendRow.getX());
    EXPECT_EQ (unit.pitchBendRow.getX() - unit.modWheelRow.getRight(), unit.aftertouchRow.getX() - unit.pitchBendRow.getRight());
    // The outer margins may differ by up to two pixels, while the gaps between the rows must match
    // exactly.
    EXPECT_NEAR (unit.modWheelRow.getX() - unit.bodyArea.getX(), unit.bodyArea.getRight() - unit.aftertouchRow.getRight(), 2);

    // The boxes lie under the knob, Rng above Min.
    auto& mw = unit.modWheelRow;
    EXPECT_LE (mw.knob.getBottom(), mw.boxes[0].getY());
    EXPECT_LT (mw.boxes[0].getBottom(), mw.boxes[1].getY());
    EXPECT_LE (mw.boxes[1].getBottom(), mw.getHeight());
}

TEST (MidiCtrlUnit, RestoreInitializeAndPower)
{
    ControllerUnitsInRack r;
    auto& unit = r.midiCtrl;

    // The values arrive as text. The tree also names a minimum for pitch bend, the row whose
    // minimum box is hidden, and the other entries must still be taken.
    unit.restoreState (zqtest::treeOf ("MidiFX_MidiCtrl", {
        { "fx_midictrl_mw", "0.25" },
        { "fx_midictrl_mwmin", "0.5" },
        { "fx_midictrl_pb", "-0.75" },
        { "fx_midictrl_pbmax", "0.4" },
        { "fx_midictrl_pbmin", "0.9" },
        { "fx_midictrl_at_modsrc2", "6" },
        { "fx_midictrl_at_moddep2", "-0.5" },
    }));
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_midictrl_mw"), 0.25f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_midictrl_mwmin"), 0.5f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_midictrl_pb"), -0.75f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_midictrl_pbmax"), 0.4f);
    EXPECT_EQ (r.h.parameter ("fx_midictrl_at_modsrc2"), 6.0f);
    EXPECT_FLOAT_EQ (r.h.parameter ("fx_midictrl_at_moddep2"), -0.5f);
    // Untouched by a tree that does not name them.
    EXPECT_EQ (r.h.parameter ("fx_midictrl_mwmax"), 1.0f);
    EXPECT_EQ (r.h.parameter ("fx_midictrl_at"), 0.0f);

    // Moves the aftertouch boxes off their defaults, so the reset below has to bring back both a 1
    // and a 0.
    r.h.setParameter ("fx_midictrl_atmax", 0.3f);
    r.h.setParameter ("fx_midictrl_atmin", 0.3f);
    unit.powerButton.setToggleState (false, juce::sendNotificationSync);
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    for (auto* row : unit.rows)
        EXPECT_FALSE (row->isEnabled());

    unit.resetToDefaults();
    EXPECT_TRUE (unit.isPowerOn());
    EXPECT_FALSE (unit.isMinimised());
    for (auto* row : unit.rows)
        EXPECT_TRUE (row->isEnabled());

    for (const char* id : { "fx_midictrl_mw", "fx_midictrl_pb", "fx_midictrl_at", "fx_midictrl_mwmin", "fx_midictrl_atmin",
                            "fx_midictrl_at_modsrc2", "fx_midictrl_at_moddep2" })
        EXPECT_EQ (r.h.parameter (id), 0.0f) << id;
    // Ranges and power go back to 1, unlike the values, minimums and modulation above.
    for (const char* id : { "fx_midictrl_mwmax", "fx_midictrl_pbmax", "fx_midictrl_atmax", "fx_midictrl_onoff" })
        EXPECT_EQ (r.h.parameter (id), 1.0f) << id;
}

TEST (MidiCtrlUnit, DarkModesOutlineTheBoxesLight)
{
    for (int mode : { 0, 1, 4, 5, 8, 9, 10 })
    {
        // The colour mode is handed over when the editor is built, so each mode gets an editor of
        // its own.
        ControllerUnitsInRack r (mode);
        const bool dark = mode == 5 || mode == 8 || mode == 9 || mode == 10;
        const auto outline = r.midiCtrl.aftertouchRow.boxes[1].findColour (juce::Slider::textBoxOutlineColourId);
        const auto light = UnitColours::lighten (r.midiCtrl.theme->forMode (530, mode), 0.33333334f);
        // Modes 5, 8, 9 and 10 use one fixed light grey; modes 0, 1 and 4 use the theme's colour
        // for that mode, lightened by a third.
        EXPECT_EQ (outline, dark ? juce::Colour (0xffcccccc) : light) << mode;
        EXPECT_EQ (r.midiCtrl.pitchBendRow.boxes[0].findColour (juce::Slider::textBoxOutlineColourId), outline) << mode;
    }
}

TEST (MidiCtrlUnit, LayoutPinnedAtOneSize)
{
    ControllerUnitsInRack r;
    auto& unit = r.midiCtrl;
    // A fixed size makes the pixel numbers below hold whatever size the rack gave the unit.
    unit.setSize (300, 200);

    // Worked by hand from the layout's rules: three rows centred in the body,
    // each a knob over its boxes, framed by one outline per row.
    using R = juce::Rectangle<int>;
    EXPECT_EQ (unit.bodyArea, R (26, 0, 274, 200));
    // Three rows of 72 and two gaps of 16 take 248 of the body's 274 pixels. The 26 left over make
    // a margin of 13 on each side, so the first row starts at 26 + 13 = 39. Vertically, 17 + 166 +
    // 17 = 200.
    EXPECT_EQ (unit.modWheelRow.getBounds(), R (39, 17, 72, 166));
    EXPECT_EQ (unit.pitchBendRow.getBounds(), R (127, 17, 72, 166));
    EXPECT_EQ (unit.aftertouchRow.getBounds(), R (215, 17, 72, 166));

    for (auto* row : unit.rows)
    {
        SCOPED_TRACE (row->getName().toStdString());
        // Positions inside the row, so they are the same for all three.
        EXPECT_EQ (row->knob.getBounds(), R (0, 0, 72, 100));
        EXPECT_EQ (row->boxes[0].getBounds(), R (1, 111, 70, 22));
    }
    EXPECT_EQ (unit.modWheelRow.boxes[1].getBounds(), R (1, 142, 70, 23));
    EXPECT_EQ (unit.aftertouchRow.boxes[1].getBounds(), R (1, 142, 70, 23));

    // The outline encloses all three rows and is centred in the body: 8.68 from its left and right
    // edges, 4.55 from its top and bottom.
    zqtest::expectFrameAt (unit.framePath, 34.68f, 4.55f, 256.64f, 190.9f);
}
