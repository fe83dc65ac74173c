// Rack presets: the file format, the round trip, odd files, the rack menu and
// its save paths; and what a rack preset hands a unit.

#include "RackTestSupport.h"

#include "core/PlatformFolders.h"
#include "../../support/XmlNames.h"

#include "gui/midifx/RackPresetReading.h"

using zqtest::RackInEditor;
using zqtest::attributeNames;

namespace
{
// The rack with its preset folder pointing at the scratch folder.
struct RackWithPresetFolder
{
    // Entry 10 of the preset folders belongs to the rack.
    RackWithPresetFolder() { r.h.processor().midiFxPresetFolders.set (10, folder.get().getFullPathName()); }

    // Building the menu also scans the folder and fills rackPresetFiles. Loading goes by index
    // into that list, so a test has to call this after writing its files and before loading one.
    juce::StringArray menu()
    {
        juce::PopupMenu m;
        r.frame().buildMenu (m);
        return zqtest::menuLines (m);
    }

    // Declared ahead of the editor, so it exists when the constructor hands over its path and
    // outlives the editor at the end.
    zqtest::ScratchFolder folder;
    RackInEditor r;
};
} // namespace

TEST (RackPresets, ASavedRackLoadsBackWithItsOrderAndUnitSettings)
{
    RackWithPresetFolder f;
    auto& r = f.r;
    // Type 5 expanded, then type 1 minimised: an order and a flag that differ from the default
    // rack, so the round trip cannot pass by accident.
    r.setOrder ("MIDIFX:60 21");
    r.h.setParameter ("fx_tp", 4.0f);
    r.h.setParameter ("fx_chance_ch", 0.25f);

    const auto file = f.folder / "Mine.midifxrack";
    ASSERT_TRUE (r.frame().writeRackPresetTo (file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "MidiFxRack");
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "midifx_order", "presetname" }));
    EXPECT_EQ (xml->getStringAttribute ("midifx_order"), "MIDIFX:60 21");
    // The preset's name is the file name without its extension.
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Mine");
    // One child for each unit in the rack, in rack order and named after the unit; the other types
    // are not written.
    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "MidiFX_Chance");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "MidiFX_Transpose");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("minimized"), "1");

    // Empties the rack and resets its units, so the values found after loading must come from the
    // file.
    r.rack().clearRack();
    EXPECT_EQ (r.h.parameter ("fx_tp"), 0.0f);
    f.menu();
    ASSERT_EQ (r.frame().rackPresetFiles, juce::StringArray (file.getFullPathName()));

    r.frame().loadRackPresetFile (0);
    EXPECT_EQ (r.order(), "MIDIFX:60 21");
    EXPECT_EQ (r.types(), (std::vector<int> { 5, 1 }));
    EXPECT_TRUE (r.rack().unitOfType (1).isMinimised());
    EXPECT_EQ (r.h.parameter ("fx_tp"), 4.0f);
    // The value passes through text and back, hence the small tolerance.
    EXPECT_NEAR (r.h.parameter ("fx_chance_ch"), 0.25f, 1e-6f);
    EXPECT_EQ (r.frame().currentRackPresetPath, file.getFullPathName());
}

TEST (RackPresets, OddFilesLoadAsFarAsTheyAreARack)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* order;
        // The expected fx_tp tells the outcomes apart: 3 means the load touched nothing, 0 that
        // the unit was reset, and another value that it was read from the file.
        float transpose;
    };

    // Before each load: the default rack with Transpose at +3.
    const Case cases[] = {
        { "no order empties the rack and resets what was in it",
          "<MidiFxRack presetname=\"x\"><MidiFX_Octave fx_oct=\"1\"/></MidiFxRack>", "", 0.0f },
        { "an unknown child is skipped",
          "<MidiFxRack midifx_order=\"MIDIFX:20\"><Bogus fx_tp=\"9\"/><MidiFX_Transpose fx_tp=\"2\"/></MidiFxRack>",
          "MIDIFX:20", 2.0f },
        { "a unit named by the order without a child keeps its reset settings",
          "<MidiFxRack midifx_order=\"MIDIFX:20 70\"/>", "MIDIFX:20 70", 0.0f },
        { "not XML loads nothing", "this is not a rack", "MIDIFX:20 10 40", 3.0f },
        { "another root loads nothing", "<MidiFX_Transpose midifx_order=\"MIDIFX:10\" fx_tp=\"7\"/>",
          "MIDIFX:20 10 40", 3.0f },
        // Read as bytes, a count first: it threw out of the load.
        { "bytes of a negative count load nothing",
          "<MidiFxRack midifx_order=\"MIDIFX:10\"><MidiFX_Transpose base64:fx_tp=\"-1.A\"/></MidiFxRack>",
          "MIDIFX:20 10 40", 3.0f },
    };

    for (const auto& c : cases)
    {
        RackWithPresetFolder f;
        auto& r = f.r;
        r.h.setParameter ("fx_tp", 3.0f);
        const auto file = f.folder / "odd.midifxrack";
        zqtest::writeText (file, c.text);
        f.menu();

        r.frame().loadRackPresetFile (0);
        EXPECT_EQ (r.order(), juce::String (c.order)) << c.name;
        EXPECT_EQ (r.h.parameter ("fx_tp"), c.transpose) << c.name;
        // The file becomes the current preset even when nothing could be loaded from it.
        EXPECT_EQ (r.frame().currentRackPresetPath, file.getFullPathName()) << c.name;
    }
}

TEST (RackPresets, MenuListsSubfoldersFirstThenTheFolderAndTicksTheCurrentPreset)
{
    RackWithPresetFolder f;
    zqtest::writeText (f.folder / "A/a1.midifxrack", "<MidiFxRack midifx_order=\"MIDIFX:30\"/>");
    (f.folder / "B").createDirectory();
    zqtest::writeText (f.folder / "x.midifxrack", "<MidiFxRack midifx_order=\"MIDIFX:40\"/>");
    zqtest::writeText (f.folder / "y.midifxrack", "<MidiFxRack midifx_order=\"MIDIFX:50\"/>");
    zqtest::writeText (f.folder / "scale.midifxscale", "<MidiFX_Scale/>");

    // Commands have the fixed IDs 1000 to 1006 and files count up from 1007 in the order they are
    // listed, so a1 in the subfolder comes before x and y. An empty subfolder is still shown, and
    // a file with another extension is not.
    const juce::StringArray expected { "[Preset]", "  [A]", "    1007 a1", "  [B]", "  1008 x", "  1009 y", "-",
                                       "1000 Save", "1001 Save as...", "-", "1002 Open Preset Folder",
                                       "1003 Set Preset Folder", "-", "1005 Minimize All FX Panels",
                                       "1006 Maximize All FX Panels", "-", "1004 Initialize" };
    EXPECT_EQ (f.menu(), expected);

    // The index into the file list is the ID minus 1007: 1007 loads a1, 1008 loads x.
    f.r.frame().handleMenuResult (1007);
    EXPECT_EQ (f.r.order(), "MIDIFX:30");
    EXPECT_TRUE (f.menu().contains ("    1007 a1 *"));

    f.r.frame().handleMenuResult (1008);
    EXPECT_EQ (f.r.order(), "MIDIFX:40");
    // This would be index 13 in a list of three files, so the result has to be checked against the
    // list's length.
    f.r.frame().handleMenuResult (1020);
    EXPECT_EQ (f.r.order(), "MIDIFX:40") << "an ID past the list does nothing";

    // Type 3 stays in the rack and only its last digit changes, from 40 to 41 and back.
    f.r.frame().handleMenuResult (1005);
    EXPECT_EQ (f.r.order(), "MIDIFX:41");
    f.r.frame().handleMenuResult (1006);
    EXPECT_EQ (f.r.order(), "MIDIFX:40");

    f.r.frame().handleMenuResult (1004);
    EXPECT_EQ (f.r.order(), "MIDIFX:20 10 40");
    EXPECT_TRUE (f.r.frame().currentRackPresetPath.isEmpty()) << "Initialize forgets the current preset";
}

TEST (RackPresets, SaveAsAppendsTheExtensionAndMakesTheFileCurrent)
{
    // The extension is compared without regard to case, and a name that already carries it keeps
    // its spelling.
    const std::pair<const char*, const char*> cases[] = {
        { "Bass", "Bass.midifxrack" },
        { "Lead.MIDIFXRACK", "Lead.MIDIFXRACK" },
        { "Pad.midifxrack", "Pad.midifxrack" },
    };

    for (const auto& [typed, written] : cases)
    {
        RackWithPresetFolder f;
        f.r.frame().onSaveAsChosen (f.folder / typed, false);
        const auto file = f.folder / written;
        EXPECT_TRUE (file.existsAsFile()) << typed;
        // Exactly one file: neither a doubled extension nor a second copy under the name as typed.
        EXPECT_EQ (f.folder.get().findChildFiles (juce::File::findFiles, false).size(), 1) << typed;
        EXPECT_EQ (f.r.frame().currentRackPresetPath, file.getFullPathName()) << typed;
    }
}

TEST (RackPresets, SaveOverTheCurrentPresetAsksFirstThenReplacesIt)
{
    RackWithPresetFolder f;
    auto& r = f.r;
    const auto file = f.folder / "Live.midifxrack";
    r.frame().onSaveAsChosen (file, false);
    // Saving asks before it overwrites when the current preset is in the list, so the list has to
    // be filled first.
    f.menu();

    // Makes the rack differ from the file, so the two reads below show when the file is written:
    // still the old order while the question is open, the new one after the answer.
    r.rack().insertUnit (6, 0);
    r.frame().handleMenuResult (1000);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.h.find<ZelOverWritePresetWndw>() != nullptr; }, 3000))
        << "Save of a listed current preset asks first";
    EXPECT_EQ (juce::parseXML (file)->getStringAttribute ("midifx_order"), "MIDIFX:20 10 40");

    // Gives the answer to overwrite directly, without clicking in the window.
    r.rack().handleSaveChoice (0);
    EXPECT_EQ (juce::parseXML (file)->getStringAttribute ("midifx_order"), "MIDIFX:70 20 10 40");
}

TEST (RackPresets, WithoutAPresetFolderSavingSaysSo)
{
    RackInEditor r;
    r.h.processor().midiFxPresetFolders.set (10, {});
    r.frame().handleMenuResult (1001);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.h.find<ZelMessageWindow>() != nullptr; }, 3000));
    EXPECT_EQ (r.h.find<ZelMessageWindow>()->getText(), "Preset folder not found");
}

// The rack's default folder, never made at first start, is made by a save;
// a folder the user chose that has gone is not.
TEST (RackPresets, SavingIntoTheDefaultFolderMakesIt)
{
    RackInEditor r;
    const auto defaultFolder = PlatformFolders::userDocuments().getChildFile ("Zelvane/Zel-Vantrel/Rack");
    // Starts without the folder, so that finding it later proves the save made it.
    defaultFolder.deleteRecursively();
    r.frame().onPresetFolderChosen (defaultFolder);
    // A sibling of the default folder: its parent exists by the time it is used, so a missing
    // parent cannot be why it is not created.
    const auto gone = defaultFolder.getSiblingFile ("Chosen and gone");
    gone.deleteRecursively();

    // The menu as the user opens it: "Preset" enabled though it lists nothing.
    juce::PopupMenu menu;
    r.frame().buildMenu (menu);
    juce::PopupMenu::MenuItemIterator it (menu);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "Preset");
    EXPECT_TRUE (it.getItem().isEnabled);

    // Save as has to create the default folder before it opens the file chooser; with the folder
    // in place there is no message either.
    r.frame().handleMenuResult (1001);
    EXPECT_TRUE (defaultFolder.isDirectory());
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.h.find<juce::FileChooserDialogBox>() != nullptr; }, 3000));
    EXPECT_EQ (r.h.find<ZelMessageWindow>(), nullptr);
    // Ends the chooser as cancelled, so no file is written. The wait that follows keeps it from
    // still being open during the second half of the test.
    r.h.find<juce::FileChooserDialogBox>()->exitModalState (0);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.h.find<juce::FileChooserDialogBox>() == nullptr; }, 3000));

    r.frame().onPresetFolderChosen (gone);
    r.frame().handleMenuResult (1001);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return r.h.find<ZelMessageWindow>() != nullptr; }, 3000));
    EXPECT_EQ (r.h.find<ZelMessageWindow>()->getText(), "Preset folder not found");
    // A missing folder of the user's own choice gives the message and stays missing.
    EXPECT_FALSE (gone.exists());
}

TEST (RackPresetReading, AVelocityCurveIsHandedOnOnlyWhenACurveCanBeDrawnFromIt)
{
    // Builds a unit state with its curve as children point1, point2 and so on. The factors are
    // strings, as they are when read from XML, so text that is no number can be tried too.
    auto unitWithCurve = [] (std::initializer_list<std::pair<const char*, const char*>> points)
    {
        juce::ValueTree unit ("MidiFX_Velocity"), curve ("velocurve");
        int n = 0;
        for (auto [x, y] : points)
        {
            juce::ValueTree p ("point" + juce::String (++n));
            p.setProperty ("xfactor", x, nullptr);
            p.setProperty ("yfactor", y, nullptr);
            curve.appendChild (p, nullptr);
        }
        unit.appendChild (curve, nullptr);
        return unit;
    };

    struct Case
    {
        const char* name;
        juce::ValueTree unit;
        bool kept;
    };

    // A curve needs two points or more, and one factor that is not a finite number discards the
    // whole curve instead of just its point.
    const Case cases[] = {
        { "two points", unitWithCurve ({ { "0", "1" }, { "1", "0" } }), true },
        { "no point", unitWithCurve ({}), false },
        { "one point", unitWithCurve ({ { "0", "1" } }), false },
        { "a NaN factor", unitWithCurve ({ { "0", "nan" }, { "1", "0" } }), false },
        { "an infinite factor", unitWithCurve ({ { "0", "1" }, { "inf", "0" } }), false },
        { "a factor that is no number", unitWithCurve ({ { "0", "1" }, { "1", "low" } }), false },
    };

    for (const auto& c : cases)
    {
        const auto trusted = RackPresetReading::trustedUnitState (c.unit);
        // A rejected curve is missing from the result altogether; the unit is handed on without
        // it.
        EXPECT_EQ (trusted.getChildWithName ("velocurve").isValid(), c.kept) << c.name;
    }

    // Finite factors outside 0 to 1 do not cost the curve; they are clamped to the nearer end, so
    // -2 becomes 0 and 1e30 becomes 1.
    const auto clamped = RackPresetReading::trustedUnitState (unitWithCurve ({ { "-2", "1e30" }, { "1", "0.5" } }));
    const auto first = clamped.getChildWithName ("velocurve").getChild (0);
    EXPECT_EQ ((double) first["xfactor"], 0.0);
    EXPECT_EQ ((double) first["yfactor"], 1.0);
}

TEST (RackPresetReading, ACorruptCurveInARackPresetLeavesTheRackLoaded)
{
    RackWithPresetFolder f;
    // The curve has no points at all. The transposer comes after it in the file, so its -2 shows
    // that loading went on past the bad curve.
    zqtest::writeText (f.folder / "bad.midifxrack",
                       "<MidiFxRack midifx_order=\"MIDIFX:50 20\"><MidiFX_Velocity><velocurve/></MidiFX_Velocity>"
                       "<MidiFX_Transpose fx_tp=\"-2\"/></MidiFxRack>");
    f.menu();
    f.r.frame().loadRackPresetFile (0);
    EXPECT_EQ (f.r.order(), "MIDIFX:50 20");
    EXPECT_EQ (f.r.h.parameter ("fx_tp"), -2.0f);
}
