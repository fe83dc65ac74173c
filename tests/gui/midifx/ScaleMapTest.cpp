/*
 * Checks the twelve-entry scale map from its text form to the names shown in the editor. The first
 * tests write and read the text directly; the next ones drive a standalone MapEditor with
 * synthetic clicks or parsed text and look at its map, its paths and the scale_map property. The
 * later ones put the scaler in a rack and follow the map on to the main panel, the stored text and
 * the model's pending map. Entry i belongs to the pitch i semitones above the root, and its value
 * runs from -1, no mark, to 12.
 */
#include "OctaveScalerFixture.h"

#include "gui/controls/ColourChannels.h"
#include "midifx/MidiFxScaleData.h"
#include "midifx/ScaleMapText.h"

using namespace zqtest;

namespace
{
// The map starts zeroed, so a shorter list leaves its remaining entries at 0, not at their own
// pitch class. A list longer than twelve would write past the end of the map.
ScaleMapText::Map mapOf (std::initializer_list<int> entries)
{
    ScaleMapText::Map m {};
    std::copy (entries.begin(), entries.end(), m.begin());
    return m;
}

const ScaleMapText::Map identity = ScaleMapText::identity();

// A click at a point of the editor, as the pointer gives it.
void clickAt (juce::Component& c, juce::Point<int> at)
{
    // The event goes straight to mouseDown, without hit testing or the message loop, so the result
    // can be checked on the next line. The point must be in the component's own coordinates.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent e (source, at.toFloat(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f,
                              0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at.toFloat(), now, 1, false);
    c.mouseDown (e);
}

// The middle of cell (column, row) of an editor 122 x 132 (cells 10 x 10).
juce::Point<int> cellCentre (int column, int row)
{
    // Row 0 is at the bottom, so y falls as the row rises: row 0 gives y = 126 and row 12 gives y
    // = 6. The leading 1 is the margin around the grid, which leaves 120 x 130 pixels for 12
    // columns and 13 rows.
    return { 1 + column * 10 + 5, 1 + (12 - row) * 10 + 5 };
}
} // namespace

TEST (ScaleMapText, WritesTwelveEntriesClamped)
{
    EXPECT_EQ (ScaleMapText::write (identity), "SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
    // Both limits are tried on and beyond the edge: -7 is written as -1 and 40 as 12, while -1 and
    // 12 themselves pass unchanged.
    EXPECT_EQ (ScaleMapText::write (mapOf ({ -1, -7, 12, 40, 0, 0, 0, 0, 0, 0, 0, 5 })), "SCALE:-1 -1 12 12 0 0 0 0 0 0 0 5");
}

TEST (ScaleMapText, ReadsTokensLikeCIntegersClamped)
{
    struct Case { const char* text; ScaleMapText::Map expected; };
    const Case cases[] = {
        { "SCALE:0 1 2 3 4 5 6 7 8 9 10 11", identity },
        { "SCALE:-1 -1 2 3 4 5 6 7 8 9 10 11", mapOf ({ -1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }) },
        { "SCALE:-5 40 3abc abc 4 5 6 7 8 9 10 11", mapOf ({ -1, 12, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11 }) },
        // The six characters before the numbers are skipped whatever they are.
        { "ABCDEF0 1 2 3 4 5 6 7 8 9 10 11", identity },
        // A blank after the colon is an empty first token: everything moves right.
        { "SCALE: 2 2 2 2 2 2 2 2 2 2 2 2", mapOf ({ 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 }) },
        // Any of the four separators; a trailing one is a thirteenth token, not read.
        { "SCALE:0\t1\n2\r3 4 5 6 7 8 9 10 11\n", identity },
        { "SCALE:1 1 1 1 1 1 1 1 1 1 1 1 5 5 5", mapOf ({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }) },
        // A number too long for any integer saturates, it does not overflow.
        { "SCALE:99999999999999999999999999 -99999999999999999999999 2 3 4 5 6 7 8 9 10 11",
          mapOf ({ 12, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }) },
        // Entries without a number keep their own pitch class.
        { "SCALE:5 5", mapOf ({ 5, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }) },
    };

    for (const auto& c : cases)
    {
        // Filled with 7s so that an entry the reader skipped would show. For "SCALE:5 5" the last
        // ten entries must come out as 2 to 11, not as the 7s that were there before.
        auto map = mapOf ({ 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 });
        EXPECT_TRUE (ScaleMapText::read (c.text, map)) << c.text;
        EXPECT_EQ (map, c.expected) << c.text;
    }

    // Text with no entry at all leaves the map as it was.
    for (const char* bad : { "", "SCALE:", "SCA" })
    {
        auto map = mapOf ({ 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 });
        EXPECT_FALSE (ScaleMapText::read (bad, map)) << bad;
        EXPECT_EQ (map, mapOf ({ 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 })) << bad;
    }
}

TEST (MapEditor, ClicksSetMoveAndClearAColumnsMark)
{
    // Has to come before any component or timer is created. As the first local it is also
    // destroyed last, after the editor.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::ValueTree tree ("scale");
    MapEditor editor (tree, nullptr);
    editor.setBounds (0, 0, 122, 132);
    EXPECT_EQ (editor.getMap(), identity);

    // The identity map already marks row 0 in column 0, so this click hits the existing mark and
    // clears the column to -1. The next click finds the column empty and sets it to 7.
    clickAt (editor, cellCentre (0, 0));
    EXPECT_EQ (tree["scale_map"].toString(), "SCALE:-1 1 2 3 4 5 6 7 8 9 10 11");
    clickAt (editor, cellCentre (0, 7));
    EXPECT_EQ (tree["scale_map"].toString(), "SCALE:7 1 2 3 4 5 6 7 8 9 10 11");
    clickAt (editor, cellCentre (11, 12));
    EXPECT_EQ (editor.getMap()[11], 12);

    // Outside every cell the map is stored again, unchanged.
    tree.setProperty ("scale_map", "x", nullptr);
    // With 10 pixel cells the grid ends before x = 121 and y = 131, so this point is just past the
    // last cell. The "x" put in the tree is overwritten from the editor's own map, which shows
    // that the editor did not take its map from that text.
    clickAt (editor, { 121, 131 });
    EXPECT_EQ (tree["scale_map"].toString(), "SCALE:7 1 2 3 4 5 6 7 8 9 10 12");
}

TEST (MapEditor, MarksShowTheMapAndClearingEveryColumnLeavesNone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::ValueTree tree ("scale");
    MapEditor editor (tree, nullptr);
    editor.setBounds (0, 0, 122, 132);

    // The identity map marks the diagonal from the bottom left.
    const auto& cells = editor.getCells();
    // Cells are stored column by column, 13 rows to a column, so cell (c, r) has index c * 13 + r.
    // The diagonal is therefore 0, 14, 28 and so on, and index 1 below is column 0, row 1, which
    // the identity map leaves blank.
    for (int c = 0; c < 12; ++c)
        EXPECT_TRUE (editor.mapMarksPath().contains (cells[(size_t) (c * 13 + c)].getCentre().toFloat())) << c;
    EXPECT_FALSE (editor.mapMarksPath().contains (cells[1].getCentre().toFloat()));

    editor.parseScaleMap ("SCALE:-1 -1 2 3 4 5 6 7 8 9 10 11");
    // Column 1 holds indices 13 to 25. An entry of -1 must leave all of them unmarked, including
    // row 0.
    for (int r = 0; r < 13; ++r)
        EXPECT_FALSE (editor.mapMarksPath().contains (cells[(size_t) (13 + r)].getCentre().toFloat())) << r;

    // Columns 0 and 1 are already at -1 from the parsed text. Each remaining column still has its
    // identity mark at row c, so one click there clears it.
    for (int c = 2; c < 12; ++c)
        clickAt (editor, cellCentre (c, c));
    EXPECT_TRUE (editor.mapMarksPath().isEmpty());
}

TEST (MapEditor, KeyShadeFollowsTheRoot)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MapEditor editor (juce::ValueTree ("scale"), nullptr);
    editor.setBounds (0, 0, 122, 132);
    // Columns and rows count semitones from the root, so with root 2 (D) column 1 is D# and row 4
    // is F#. A cell is shaded when both its column and its row fall on black keys.
    editor.setRoot (2);

    const auto& cells = editor.getCells();
    auto shaded = [&] (int column, int row) { return editor.keyShadePath().contains (cells[(size_t) (column * 13 + row)].getCentre().toFloat()); };
    EXPECT_TRUE (shaded (1, 1));   // D# crossing D#
    EXPECT_TRUE (shaded (1, 4));   // D# crossing F#
    EXPECT_FALSE (shaded (0, 1));  // D is white
    EXPECT_FALSE (shaded (2, 1));
    EXPECT_FALSE (shaded (1, 0));

    // The same cells now stand for other keys: row 4 moves from F# to E and loses its shade, while
    // row 3 is D#.
    editor.setRoot (0);
    EXPECT_TRUE (shaded (1, 1));   // C#
    EXPECT_TRUE (shaded (1, 3));   // C# crossing D#
    EXPECT_FALSE (shaded (1, 4));  // E is white
}

TEST (MapEditor, ParsedTextReachesTheModelAndTheTreeAndBadTextChangesNothing)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::ValueTree tree ("scale");
    // The editor holds a pointer to the model, so the model is declared first and outlives it.
    MidiFxScaleData model;
    MapEditor editor (tree, &model);
    editor.setBounds (0, 0, 122, 132);

    editor.parseScaleMap ("SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
    EXPECT_EQ (editor.getMap(), mapOf ({ 0, -1, 2, -1, 4, 5, -1, 7, -1, 9, -1, 11 }));
    EXPECT_EQ (model.getMapText(), "SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");
    EXPECT_EQ (tree["scale_map"].toString(), "SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");

    // Text without a single entry must not fall back to the identity map; the map parsed above has
    // to survive both strings.
    for (const char* bad : { "", "SCALE:" })
    {
        editor.parseScaleMap (bad);
        EXPECT_EQ (editor.getMap(), mapOf ({ 0, -1, 2, -1, 4, 5, -1, 7, -1, 9, -1, 11 })) << bad;
    }

    editor.resetMap();
    EXPECT_EQ (editor.getMap(), identity);
    EXPECT_EQ (tree["scale_map"].toString(), "SCALE:0 1 2 3 4 5 6 7 8 9 10 11");
}

TEST (MapEditor, TooSmallForCellsIgnoresClicks)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::ValueTree tree ("scale");
    MapEditor editor (tree, nullptr);

    // A side of 2 pixels is used up by the margins, so no cell fits, whichever side is the short
    // one.
    for (auto size : { juce::Point<int> (2, 100), juce::Point<int> (100, 2) })
    {
        editor.setSize (size.x, size.y);
        EXPECT_TRUE (editor.getCells().empty());
        EXPECT_TRUE (editor.gridLinesPath().isEmpty());
        tree.setProperty ("scale_map", "untouched", nullptr);
        // Unlike a click beside the cells of a large enough editor, which stores the map again, a
        // click with no cells at all must not write to the tree.
        clickAt (editor, { 1, 1 });
        EXPECT_EQ (tree["scale_map"].toString(), "untouched");
    }
}

TEST (MapEditor, DisabledMarksAreDimmed)
{
    juce::ScopedJuceInitialiser_GUI gui;
    MapEditor editor (juce::ValueTree ("scale"), nullptr);
    editor.colourMode = 1;
    // Taken while the editor is still enabled, as the reference for the dimmed colour, which is
    // this one scaled by 1 / 1.43, about 0.7.
    const auto lit = editor.marksColour();
    editor.setEnabled (false);
    EXPECT_EQ (editor.marksColour(), ColourChannels::scaled (lit, 1.0f / 1.43f));
}

TEST (MapEditor, TellsTheMainPanelTheMapOnlyWhileTheScalerIsInTheRackAndOn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& main = f.h.mainPanel();
    auto& scaler = *f.scaler;

    scaler.mapEditor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    // Synchronous notification runs the listeners before the call returns, so the main panel can
    // be checked at once without pumping messages.
    scaler.rootKnob.knob.setValue (7, juce::sendNotificationSync);
    scaler.shiftButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (main.scaleTable, mapOf ({ 0, 0, 2, 2, 4, 5, 5, 7, 7, 9, 9, 11 }));
    EXPECT_EQ (main.scaleRoot, 7);
    EXPECT_TRUE (main.scaleDirect);
    EXPECT_TRUE (main.isTimerRunning (ZelQuintara2_MainPanel::noteNameTimer));

    // Power off: no scale in force.
    scaler.powerButton.setToggleState (false, juce::sendNotificationSync);
    // Switching off publishes the identity map with root 0 but leaves the knob and the map alone.
    // That is why root 7 is back as soon as the power returns.
    EXPECT_EQ (main.scaleTable, identity);
    EXPECT_EQ (main.scaleRoot, 0);
    EXPECT_FALSE (main.scaleDirect);

    // On again, then out of the rack.
    scaler.powerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (main.scaleRoot, 7);
    f.removeScaler();
    EXPECT_EQ (main.scaleTable, identity);
}

TEST (MapEditor, ClosingTheEditorStoresTheMapWithoutTellingAnyone)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    // A map and a root other than the defaults are set first, so there is a scale in force when
    // the editor is torn down and a lost map would show in the text.
    f.scaler->mapEditor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    f.scaler->rootKnob.knob.setValue (4, juce::sendNotificationSync);

    // Torn down inside the rack, Power on, with the editor: what is around it
    // goes too, and nothing may reach back for it.
    f.h.close();
    EXPECT_EQ (f.scaleMapText(), "SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
}

TEST (MapEditor, ClickedMapReachesTheEngine)
{
    juce::ScopedJuceInitialiser_GUI gui;
    OctaveAndScalerInRack f;
    auto& editor = f.scaler->mapEditor;
    // Resized to the dimensions cellCentre assumes; with the size the rack gives the editor, the
    // computed points could fall in other cells.
    editor.setBounds (editor.getBounds().withSize (122, 132));

    clickAt (editor, cellCentre (1, 1));
    EXPECT_EQ (f.scaleMapText(), "SCALE:0 -1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ (f.h.processor().getMidiFx().scale.getMapText(), "SCALE:0 -1 2 3 4 5 6 7 8 9 10 11");

    MidiFxScaleData::Map engineMap {};
    // The pending map is collected separately from the text checked above. engineMap starts with
    // zeros, so the comparison below also proves that the call filled it.
    EXPECT_TRUE (f.h.processor().getMidiFx().scale.takePendingMap (engineMap));
    EXPECT_EQ (engineMap, mapOf ({ 0, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
}

TEST (MapEditor, TwoScaleUnitsKeepTheirNamesWhenTheOtherGoesOff)
{
    juce::ScopedJuceInitialiser_GUI gui;
    HeadlessEditor h;
    auto& scaler = rackUnit<ZelMidiFX_Scaler> (h, 3);
    setRackOrder (h, "MIDIFX:40 100");
    pumpMessages (20);
    auto& main = h.mainPanel();

    // The Scaler names C# as C; Scale2 (every key but C# in its mask, root D)
    // names it D.
    scaler.mapEditor.parseScaleMap ("SCALE:0 0 2 2 4 5 5 7 7 9 9 11");
    // Keys count from the root: 11 semitones above D is 2 + 11 = 13, which wraps to 1, C#. So k ==
    // 11 is the key to leave out.
    auto keys = h.processor().getScale2Tree();
    for (int k = 0; k < 12; ++k)
        keys.setProperty (MidiFxScale2Data::keyPropertyNames[(size_t) k], k == 11 ? 0 : 1, nullptr);
    h.setParameter ("fx_scale2_root", 2.0f);
    // A control of the pages reads the names through the main panel.
    auto* control = &main.getMenuBar();
    const auto nameOfCSharp = [&] { return noteNameOfPitch (61.0, control); };
    // The name alone is not enough to wait for, since the Scaler's "C" already differs from "C#".
    // Root 2 shows that the panel has taken over Scale2's scale, and map entry 11 that its mask
    // has reached the model.
    ASSERT_TRUE (pumpUntil ([&] {
        return h.processor().getMidiFx().scale2.getMap()[11] != 11 && main.scaleRoot == 2 && nameOfCSharp() != "C#";
    })) << nameOfCSharp();
    const auto scale2Name = nameOfCSharp();

    struct Step
    {
        const char* what;
        const char* parameter;
        float value;
        juce::String name;
    };
    // The steps build on each other, so their order matters. The third turns the Scaler off while
    // Scale2 is in force, which must not withdraw Scale2's names; after the fourth both are off
    // and C# gets its plain name back.
    const Step steps[] = {
        { "Scale2 off: the Scaler's names", "fx_scale2_onoff", 0.0f, "C" },
        { "Scale2 on again: its names", "fx_scale2_onoff", 1.0f, scale2Name },
        { "Scaler off: Scale2's names stay", "fx_scale_onoff", 0.0f, scale2Name },
        { "Scale2 off too: no scale", "fx_scale2_onoff", 0.0f, "C#" },
        { "Scaler on: its names", "fx_scale_onoff", 1.0f, "C" },
    };

    for (const auto& s : steps)
    {
        h.setParameter (s.parameter, s.value);
        EXPECT_TRUE (pumpUntil ([&] { return nameOfCSharp() == s.name; })) << s.what << ": " << nameOfCSharp();
    }
}
