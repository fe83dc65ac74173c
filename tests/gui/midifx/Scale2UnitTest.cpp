#include "FxUnitsTestSupport.h"

#include "midifx/MidiFxScale2Data.h"

using zqtest::CurveCcScaleUnitsInRack;

namespace
{
// The twelve key properties, semitones above the root 0 to 11.
void setMask (juce::ValueTree keys, std::initializer_list<int> inScale)
{
    for (int k = 0; k < 12; ++k)
        keys.setProperty (MidiFxScale2Data::keyPropertyNames[(size_t) k],
                          std::find (inScale.begin(), inScale.end(), k) != inScale.end() ? 1 : 0, nullptr);
}

juce::String litKeys (ScaleType1Panel& editor)
{
    juce::StringArray names;
    for (auto& key : editor.keyButtons)
        if (key.getToggleState())
            names.add (key.getButtonText());
    return names.joinIntoString (" ");
}

juce::String maskText (const juce::ValueTree& keys)
{
    juce::String text;
    for (const auto& id : MidiFxScale2Data::keyPropertyNames)
        text << keys[id].toString();
    return text;
}

const std::initializer_list<int> major { 0, 2, 4, 5, 7, 9, 11 };
} // namespace

TEST (Scale2Unit, KeysShowTheMaskAroundTheRoot)
{
    CurveCcScaleUnitsInRack r;
    auto& editor = r.scale2.keyEditor;
    auto keys = r.processor().getScale2Tree();
    setMask (keys, major);
    const auto stored = maskText (keys);

    const std::pair<float, const char*> cases[] = {
        { 2.0f, "C# D E F# G A B" },
        { 0.0f, "C D E F G A B" },
        { 11.0f, "C# D# E F# G# A# B" },
    };

    for (auto [root, lit] : cases)
    {
        r.h.setParameter ("fx_scale2_root", root);
        ASSERT_TRUE (zqtest::pumpUntil ([&]
                                        { return ! editor.isTimerRunning (ScaleType1Panel::refreshTimer) && litKeys (editor) == lit; }))
            << root << ": " << litKeys (editor);

        // The root's own key is shown in its own colour and cannot be clicked.
        auto& rootKey = editor.keyButtons[(size_t) root];
        EXPECT_FALSE (rootKey.isEnabled()) << root;
        EXPECT_EQ (rootKey.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd0d0d0)) << root;
        EXPECT_TRUE (editor.keyButtons[(size_t) ((int) root + 1) % 12].isEnabled()) << root;
        // Changing the root rotates the display only.
        EXPECT_EQ (maskText (keys), stored);
    }

    // No key at 1 leaves the map as it is: all twelve lit.
    setMask (keys, {});
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.processor().getMidiFx().scale2.getMap()[1] == 1; }));
    editor.refreshKeyboard();
    EXPECT_EQ (litKeys (editor), "C C# D D# E F F# G G# A A# B");
}

TEST (Scale2Unit, AClickStoresTheMaskRelativeToTheRoot)
{
    CurveCcScaleUnitsInRack r;
    auto& editor = r.scale2.keyEditor;
    auto keys = r.processor().getScale2Tree();
    auto& undo = r.processor().getUndoManager();
    // Past the key editor's first refresh, 400 ms after it was built.
    zqtest::pumpMessages (450);
    setMask (keys, major);
    r.h.setParameter ("fx_scale2_root", 2.0f);
    ASSERT_TRUE (zqtest::pumpUntil ([&]
                                    { return ! editor.isTimerRunning (ScaleType1Panel::refreshTimer) && litKeys (editor) == "C# D E F# G A B"; }));

    // F# is four semitones above D.
    undo.clearUndoHistory();
    editor.keyButtons[6].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return (int) keys["scale_type1_wkey3"] == 0; }));
    EXPECT_EQ (maskText (keys), "101001010101");

    // The root's key ignores clicks.
    editor.keyButtons[2].triggerClick();
    zqtest::pumpMessages (150);
    EXPECT_EQ ((int) keys["scale_type1_wkey1"], 1);

    // Key clicks are not in the undo history.
    zqtest::pumpMessages (150);
    EXPECT_FALSE (undo.canUndo());

    // The model's map follows: F# now moves to a neighbour in the scale.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.processor().getMidiFx().scale2.getMap()[4] != 4; }));
}

TEST (Scale2Unit, InitializeAndRestore)
{
    CurveCcScaleUnitsInRack r;
    auto& editor = r.scale2.keyEditor;
    auto keys = r.processor().getScale2Tree();
    auto& undo = r.processor().getUndoManager();
    r.h.setParameter ("fx_scale2_root", 5.0f);
    r.h.setParameter ("fx_scale2_rootshft", 1.0f);

    // A preset keeps the current root and root shift, brings its keys and shows its name.
    undo.beginNewTransaction();
    r.scale2.restoreState (zqtest::treeOf ("MidiFX_Scale2", {
        { "fx_scale2_root", "9" },
        { "fx_scale2_rootshft", "0" },
        { "scale_type1_wkey1", "1" },
        { "scale_type1_bkey1", "0" },
        { "scale_type1_wkey2", "0" },
        { "scale_type1_bkey2", "1" },
        { "scale_type1_wkey3", "abc" },
        { "presetname", "Minor-ish" },
    }));
    EXPECT_EQ (r.h.parameter ("fx_scale2_root"), 5.0f);
    EXPECT_EQ (r.h.parameter ("fx_scale2_rootshft"), 1.0f);
    // Absent keys are in the scale; text that is no number is not.
    EXPECT_EQ (maskText (keys), "100101111111");
    EXPECT_EQ (keys["sc_presetname"].toString(), "Minor-ish");
    EXPECT_EQ (editor.presetNameButton.getButtonText(), "Minor-ish");

    // Preset loads are one step in the undo history.
    undo.undo();
    EXPECT_EQ (maskText (keys), "111111111111");

    // A preset without key properties lights all twelve.
    setMask (keys, major);
    r.scale2.restoreState (zqtest::treeOf ("MidiFX_Scale2", { { "presetname", "Open" } }));
    EXPECT_EQ (maskText (keys), "111111111111");
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return litKeys (editor) == "C C# D D# E F F# G G# A A# B"; }));

    // Initialize: all keys, C, no root shift, "Preset".
    setMask (keys, major);
    r.h.setParameter ("fx_scale2_onoff", 0.0f);
    r.scale2.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    r.scale2.resetToDefaults();
    EXPECT_EQ (maskText (keys), "111111111111");
    EXPECT_EQ (r.h.parameter ("fx_scale2_root"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_scale2_rootshft"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_scale2_onoff"), 1.0f);
    EXPECT_FALSE (r.scale2.isMinimised());
    EXPECT_EQ (editor.presetNameButton.getButtonText(), "Preset");
    EXPECT_EQ (keys["sc_presetname"].toString(), "Preset");
    ASSERT_TRUE (zqtest::pumpUntil ([&] {
        return ! editor.isTimerRunning (ScaleType1Panel::refreshTimer) && litKeys (editor) == "C C# D D# E F F# G G# A A# B";
    }));
    EXPECT_FALSE (editor.keyButtons[0].isEnabled());
}

TEST (Scale2Unit, PresetDocumentAndFileRoundTrip)
{
    CurveCcScaleUnitsInRack r;
    auto keys = r.processor().getScale2Tree();
    setMask (keys, { 0, 3, 7 });
    r.h.setParameter ("fx_scale2_root", 4.0f);

    const auto xml = r.scale2.createPresetXml ("Triad");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFX_Scale2");
    juce::StringArray names;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));
    EXPECT_EQ (names.joinIntoString (" "),
               "fx_scale2_root fx_scale2_rootshft fx_harm_onoff minimized scale_type1_wkey1 scale_type1_bkey1 "
               "scale_type1_wkey2 scale_type1_bkey2 scale_type1_wkey3 scale_type1_wkey4 scale_type1_bkey3 "
               "scale_type1_wkey5 scale_type1_bkey4 scale_type1_wkey6 scale_type1_bkey5 scale_type1_wkey7 presetname");
    EXPECT_EQ (xml->getStringAttribute ("fx_scale2_root"), "4");
    EXPECT_EQ (xml->getStringAttribute ("scale_type1_bkey2"), "1");
    EXPECT_EQ (xml->getStringAttribute ("scale_type1_wkey2"), "0");
    // Saving names the preset on the button, not in the tree.
    EXPECT_EQ (r.scale2.keyEditor.presetNameButton.getButtonText(), "Triad");
    EXPECT_FALSE (keys.hasProperty ("sc_presetname") && keys["sc_presetname"].toString() == "Triad");

    // Through a file and back: the same intervals.
    zqtest::ScratchFolder folder;
    const auto file = folder.get().getChildFile ("Triad.midifxscale2");
    ASSERT_TRUE (r.scale2.writePresetTo (file));
    setMask (keys, {});
    r.processor().midiFxPresetFolders.set (3, folder.get().getFullPathName());
    juce::PopupMenu menu;
    r.scale2.buildUnitMenu (menu, true, false);
    ASSERT_EQ (r.scale2.presetFiles.size(), 1);
    r.scale2.loadPresetFile (0);
    EXPECT_EQ (maskText (keys), "100100010000");
    EXPECT_EQ (r.scale2.keyEditor.presetNameButton.getButtonText(), "Triad");
}

TEST (Scale2Unit, PublishesItsScaleOnlyWhileInForce)
{
    CurveCcScaleUnitsInRack r;
    auto& main = r.h.mainPanel();
    auto keys = r.processor().getScale2Tree();
    setMask (keys, major);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.processor().getMidiFx().scale2.getMap()[1] != 1; }));
    const auto map = r.processor().getMidiFx().scale2.getMap();

    struct Case
    {
        const char* what;
        bool powered, active;
        bool published;
    };
    const Case cases[] = {
        { "on and in the rack", true, true, true },
        { "off", false, true, false },
        { "not in the rack", true, false, false },
    };

    for (const auto& c : cases)
    {
        r.h.setParameter ("fx_scale2_onoff", c.powered ? 1.0f : 0.0f);
        // Taken out of the rack, the unit's scale is withdrawn at once.
        main.scaleTable.fill (-5);
        zqtest::setRackOrder (r.h, c.active ? "MIDIFX:50 90 100" : "MIDIFX:50 90");
        r.h.setParameter ("fx_scale2_rootshft", 1.0f);
        r.h.setParameter ("fx_scale2_root", 3.0f);
        ASSERT_TRUE (zqtest::pumpUntil ([&] {
            return ! r.scale2.keyEditor.isTimerRunning (ScaleType1Panel::refreshTimer) && main.scaleTable[0] != -5;
        })) << c.what;

        if (c.published)
        {
            std::array<int, 12> expected;
            for (size_t k = 0; k < 12; ++k)
                expected[k] = map[k] < 0 ? map[k] + 12 : map[k] > 11 ? map[k] - 12 : map[k];
            EXPECT_EQ (main.scaleTable, expected) << c.what;
            EXPECT_EQ (main.scaleRoot, 3) << c.what;
            EXPECT_TRUE (main.scaleDirect) << c.what;
        }
        else
        {
            EXPECT_EQ (main.scaleTable, (std::array<int, 12> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 })) << c.what;
            EXPECT_EQ (main.scaleRoot, 0) << c.what;
            EXPECT_FALSE (main.scaleDirect) << c.what;
        }

        r.h.setParameter ("fx_scale2_root", 0.0f);
        r.h.setParameter ("fx_scale2_rootshft", 0.0f);
        zqtest::pumpMessages (150);
    }
}

TEST (Scale2Unit, PowerDisablesTheEditorAndItsOutline)
{
    CurveCcScaleUnitsInRack r;
    auto& editor = r.scale2.keyEditor;
    zqtest::pumpMessages (450);
    EXPECT_FALSE (editor.outlineDrawables[0].getPath().isEmpty());

    r.h.setParameter ("fx_scale2_onoff", 0.0f);
    EXPECT_FALSE (editor.isEnabled());
    EXPECT_FALSE (editor.keyButtons[4].isEnabled());
    EXPECT_TRUE (editor.outlineDrawables[0].getPath().isEmpty());
    EXPECT_TRUE (editor.outlineDrawables[1].getPath().isEmpty());
    EXPECT_EQ (editor.getAlpha(), 1.0f);

    r.h.setParameter ("fx_scale2_onoff", 1.0f);
    EXPECT_TRUE (editor.isEnabled());
    EXPECT_FALSE (editor.outlineDrawables[0].getPath().isEmpty());
}

TEST (Scale2Unit, LayoutOfTheKeyboardAndButtons)
{
    CurveCcScaleUnitsInRack r;
    auto& editor = r.scale2.keyEditor;
    const auto& k = editor.keyButtons;

    // White keys in a row at the bottom of the key area, black keys above, each
    // black key centred on the boundary between its white neighbours.
    for (int s : { 2, 4, 5, 7, 9, 11 })
    {
        EXPECT_EQ (k[(size_t) s].getY(), k[0].getY()) << s;
        EXPECT_GT (k[(size_t) s].getX(), k[0].getX()) << s;
    }
    EXPECT_LE (k[1].getBottom(), k[0].getY());
    EXPECT_NEAR (k[1].getBounds().getCentreX(), (k[0].getRight() + k[2].getX()) / 2, 2);
    EXPECT_NEAR (k[10].getBounds().getCentreX(), (k[9].getRight() + k[11].getX()) / 2, 2);

    // The buttons below the keys: root, Root Shift, Menu; then the name and the arrows.
    EXPECT_GT (editor.rootSelector.getY(), k[0].getBottom());
    EXPECT_EQ (editor.rootShiftButton.getX(), editor.rootSelector.getRight());
    EXPECT_EQ (editor.scaleMenuButton.getX(), editor.rootShiftButton.getRight());
    EXPECT_GT (editor.presetNameButton.getY(), editor.rootSelector.getBottom() - 1);
    EXPECT_EQ (editor.presetArrowButtons[0].getX(), editor.presetNameButton.getRight());
    EXPECT_EQ (editor.presetArrowButtons[1].getRight(), editor.scaleMenuButton.getRight());
    EXPECT_TRUE (editor.getLocalBounds().contains (editor.presetArrowButtons[1].getBounds()));

    // Before the first layout, the keys have no size.
    ScaleType1Panel fresh (r.processor().getMidiFx().scale2, r.processor().getScale2Tree(), nullptr);
    fresh.refreshKeyboard();
    EXPECT_TRUE (fresh.keyButtons[3].getBounds().isEmpty());
}

TEST (Scale2Unit, ArrowsStepThroughTheScaleFolderFromTheShownName)
{
    zqtest::clearSettingsFile();
    CurveCcScaleUnitsInRack r;
    auto& editor = r.scale2.keyEditor;
    auto keys = r.processor().getScale2Tree();
    zqtest::ScratchFolder folder;
    r.processor().midiFxPresetFolders.set (3, folder.get().getFullPathName());

    // Two Scale2 presets and a first-scaler preset that shares the folder.
    zqtest::writeText (folder / "A.midifxscale2", "<MidiFX_Scale2 scale_type1_bkey1=\"0\" presetname=\"A\"/>");
    zqtest::writeText (folder / "B.midifxscale2", "<MidiFX_Scale2 scale_type1_bkey2=\"0\" presetname=\"B\"/>");
    zqtest::writeText (folder / "C.midifxscale", "<MidiFX_Scale scale_map=\"\"/>");

    // The name shown makes its file the current one: ">" goes on to the next.
    r.scale2.restoreState (zqtest::treeOf ("MidiFX_Scale2", { { "presetname", "A" } }));
    editor.presetArrowButtons[1].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return editor.presetNameButton.getButtonText() == "B"; }));
    EXPECT_EQ (maskText (keys), "111011111111");

    editor.presetArrowButtons[0].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return editor.presetNameButton.getButtonText() == "A"; }));
    EXPECT_EQ (maskText (keys), "101111111111");
    EXPECT_EQ (r.scale2.presetFiles.size(), 2);
}
