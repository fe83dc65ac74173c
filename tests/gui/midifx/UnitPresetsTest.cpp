/*
 * Checks how a unit saves, lists, loads and steps through its preset files, from the menu text
 * down to the bytes on disk. A test points the unit's folder entry at a scratch folder, builds the
 * unit's menu, which also refills presetFiles, and passes an item id to handleMenuResult; the
 * result is read from host parameters, the XML written and the windows found in the editor. Order
 * matters here: preset ids and the overwrite question both rest on the list from the last menu
 * built. Windows close on later messages, so a test waits for one to go before it looks for the
 * next.
 */
#include "FxUnitsTestSupport.h"
#include "../../support/XmlNames.h"

#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/theme/LookAndFeelDrawing.h"

#if JUCE_LINUX
 #include <csignal>
 #include <sys/resource.h>
#endif

using zqtest::ScratchFolder;
using zqtest::UnitsInRack;
using zqtest::attributeNames;

namespace
{
// The relative path may hold several levels, as in "A/Deep/d1.midifxharm".
juce::File operator/ (const juce::File& folder, const juce::String& relative)
{
    return folder.getChildFile (relative);
}

// The scratch folder belongs to the fixture and the rack is a local of the test body, so the
// folder is destroyed after the rack that uses it.
class UnitPresets : public ::testing::Test
{
protected:
    // Preset folders are kept in the settings file, so a folder stored by one test would otherwise
    // be picked up by the next.
    void SetUp() override { zqtest::clearSettingsFile(); }

    // Points the unit's preset folder at a scratch folder.
    juce::File useFolder (UnitsInRack& r, ZelMidiFxPanelBase& unit, const juce::String& name)
    {
        const auto f = folder / name;
        f.createDirectory();
        // The list is indexed by folder entry, not by unit type: types 3 and 9 both use entry 3,
        // so changing one moves the other too.
        r.processor().midiFxPresetFolders.set (MidiFxPresetFiles::folderEntryOf (unit.unitType), f.getFullPathName());
        return f;
    }

    ScratchFolder folder;
};

// The id of the menu item with this text, submenus included; 0 when none.
int itemIdOf (const juce::PopupMenu& menu, const juce::String& text)
{
    // The iterator also walks the submenus. Items that open a submenu are skipped, since a folder
    // may have the same name as a preset; the first match wins.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text && it.getItem().subMenu == nullptr)
            return it.getItem().itemID;
    return 0;
}

// Building the menu has a side effect the tests rely on: it rescans the folder and replaces
// unit.presetFiles. The two flags are off, which gives the full menu with its "Preset" submenu.
juce::PopupMenu unitMenu (ZelMidiFxPanelBase& unit)
{
    juce::PopupMenu menu;
    unit.buildUnitMenu (menu, false, false);
    return menu;
}

void loadFromMenu (ZelMidiFxPanelBase& unit, const juce::String& name)
{
    // The id comes from a menu built just now, so it matches the file list that handleMenuResult
    // looks it up in. A failed assertion leaves this helper but not the test that called it.
    const int id = itemIdOf (unitMenu (unit), name);
    ASSERT_GT (id, 0) << name;
    unit.handleMenuResult (id);
}

// A Harmonizer preset whose first voice is shifted by the given semitones.
void writeHarmonizerPreset (const juce::File& file, int shift)
{
    // A single attribute is enough: the tests give each file its own shift and read
    // fx_harm_pshift1 to tell which file was loaded.
    zqtest::writeText (file, "<MidiFX_Harmonizer fx_harm_pshift1=\"" + juce::String (shift) + "\"/>");
}

ZelOverWritePresetWndw* question (UnitsInRack& r)
{
    // Null while no question is open, which the tests use to show that none was asked.
    return r.h.find<ZelOverWritePresetWndw>();
}

// Answers the question; its call-out box closes on the next messages.
void answer (UnitsInRack& r, int choice)
{
    // Choice 0 overwrites the current preset, 1 saves as a new one. The wait at the end matters: a
    // box still closing would be found by the next look for a question.
    ASSERT_NE (question (r), nullptr);
    question (r)->choose (choice);
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return question (r) == nullptr; }));
}

juce::FileChooserDialogBox* chooserDialog (UnitsInRack& r)
{
    // Finds JUCE's own dialog as a component inside the editor; null while no chooser is open.
    return r.h.find<juce::FileChooserDialogBox>();
}
} // namespace

TEST_F (UnitPresets, EachTypeHasItsExtensionRootAndFolder)
{
    UnitsInRack r;
    auto& fx = r.processor().getMidiFx();
    struct Case
    {
        const char* extension;
        const MidiFxDataModelBase* model;
        const char* rootTag;
        int folderEntry;
    };
    // The position in this table is the unit type. Folder entries follow the type except for the
    // last row, where type 9 shares entry 3 with type 3.
    const Case cases[] = {
        { ".midifxoct", &fx.oct, "MidiFX_Octave", 0 },          { ".midifxtp", &fx.transp, "MidiFX_Transpose", 1 },
        { ".midifxharm", &fx.harmonizer, "MidiFX_Harmonizer", 2 }, { ".midifxscale", &fx.scale, "MidiFX_Scale", 3 },
        { ".midifxvel", &fx.velo, "MidiFX_Velocity", 4 },       { ".midifxchance", &fx.noteChance, "MidiFX_Chance", 5 },
        { ".midifxnecho", &fx.noteEcho, "MidiFX_NoteEcho", 6 },  { ".midifxmidictrl", &fx.midiCtrl, "MidiFX_MidiCtrl", 7 },
        { ".midifxcc", &fx.cc, "MidiFX_MidiCC", 8 },             { ".midifxscale2", &fx.scale2, "MidiFX_Scale2", 3 },
    };

    for (int type = 0; type < 10; ++type)
    {
        const auto& c = cases[type];
        EXPECT_EQ (MidiFxPresetFiles::extensionOf (type), c.extension) << type;
        EXPECT_EQ (c.model->state.getType().toString(), c.rootTag) << type;
        EXPECT_EQ (MidiFxPresetFiles::folderEntryOf (type), c.folderEntry) << type;
    }

    // 10 is the first number past the known types and gives an empty extension.
    EXPECT_EQ (MidiFxPresetFiles::extensionOf (10), juce::String());
    for (auto* unit : r.units())
        EXPECT_EQ (unit->presetExtension, MidiFxPresetFiles::extensionOf (unit->unitType));

    // The folders' defaults sit in the documents folder, one per type.
    EXPECT_TRUE (r.processor().midiFxPresetFolders[2].endsWith ("Zelvane/Zel-Vantrel/Harmonizer"));
    EXPECT_TRUE (r.processor().midiFxPresetFolders[5].endsWith ("Zelvane/Zel-Vantrel/Note Chance"));
}

// Saves and reloads one unit of each kind in the rack, with a value and a modulation slot set. The
// values differ from the ones set before loading, so a load that does nothing cannot pass.
TEST_F (UnitPresets, RoundTripPerUnitKeepsValuesAndModulation)
{
    UnitsInRack r;

    struct Case
    {
        ZelMidiFxPanelBase* unit;
        const char* extension;
        const char* rootTag;
        const char* valueId;
        float value, changed;
    };
    const Case cases[] = {
        { &r.transpose, ".midifxtp", "MidiFX_Transpose", "fx_tp", 5.0f, -2.0f },
        { &r.harmonizer, ".midifxharm", "MidiFX_Harmonizer", "fx_harm_pshift3", 7.0f, 0.0f },
        { &r.chance, ".midifxchance", "MidiFX_Chance", "fx_chance_tarlo", 0.25f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.extension);
        const auto presets = useFolder (r, *c.unit, c.rootTag);
        const juce::String id (c.valueId);
        r.h.setParameter (id, c.value);
        r.h.setParameter (id + "_modsrc1", 3.0f);
        r.h.setParameter (id + "_moddep1", 0.5f);

        // The name has no extension, so the unit has to add its own. The false says that the
        // chooser has not confirmed replacing a file.
        c.unit->onSaveAsChosen (presets / "Mine", false);
        const auto file = presets / (juce::String ("Mine") + c.extension);
        ASSERT_TRUE (file.existsAsFile());
        // The header is compared to the byte, with its CRLF line ends and the blank line before
        // the root element.
        EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<"
                                                          + juce::String (c.rootTag) + " "));
        // Saving under a new name does not make that file the current preset; loading it below
        // does.
        EXPECT_TRUE (c.unit->currentPresetPath.isEmpty());

        const auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), c.rootTag);
        const auto names = attributeNames (*xml);
        ASSERT_GE (names.size(), 4);
        // The three shared attributes come last and in this order, behind the unit's own
        // parameters. fx_harm_onoff is the power key for all three units here, not just the
        // Harmonizer.
        EXPECT_EQ (names.joinIntoString (" ").fromLastOccurrenceOf (" fx_harm_onoff", true, false),
                   " fx_harm_onoff minimized presetname");
        EXPECT_TRUE (names.contains (id + "_modsrc1"));
        EXPECT_EQ (xml->getStringAttribute ("presetname"), "Mine");
        EXPECT_EQ (xml->getStringAttribute ("fx_harm_onoff"), "1");
        EXPECT_FLOAT_EQ ((float) xml->getDoubleAttribute (id), c.value);

        // Changed and cleared, then loaded from the unit's menu.
        r.h.setParameter (id, c.changed);
        // Source and depth are both cleared, so the load has to bring back the pair and not just a
        // depth for a slot that still has its source.
        r.h.setParameter (id + "_modsrc1", 0.0f);
        r.h.setParameter (id + "_moddep1", 0.0f);
        loadFromMenu (*c.unit, "Mine");
        EXPECT_EQ (c.unit->currentPresetPath, file.getFullPathName());
        EXPECT_FLOAT_EQ (r.h.parameter (id), c.value);
        EXPECT_EQ (r.h.parameter (id + "_modsrc1"), 3.0f);
        EXPECT_FLOAT_EQ (r.h.parameter (id + "_moddep1"), 0.5f);
    }
}

TEST_F (UnitPresets, MenuListsSubfoldersFirstInPathOrder)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "tree");

    // Written out of order, so the sorting is put to the test. Dot names at the top level, both
    // the file and the folder, are expected to be missing from the menu, while the dot file inside
    // A is listed.
    for (const char* name : { "y", "x", ".hidden-top", "A/a1", "A/.dot", "A/Deep/d1", ".secret/s1" })
        writeHarmonizerPreset (presets.getChildFile (juce::String (name) + ".midifxharm"), 1);
    // Three more entries test the scan: a file with another unit's extension is left out, the
    // empty folder B still gets a submenu, and the link to A is not followed, or its files would
    // appear twice.
    zqtest::writeText (presets / "notes.midifxtp", "<MidiFX_Transpose/>");
    (presets / "B").createDirectory();
    ASSERT_TRUE ((presets / "A").createSymbolicLink (presets / "Link", true));

    // Folders come before the loose files, and a nested folder is not nested in the menu: Deep
    // stands beside A, not inside it. Preset ids run on from 1006 through all submenus in the
    // order shown.
    const juce::StringArray expected {
        "[Preset]",
        "  [A]",
        "    1006 .dot",
        "    1007 a1",
        "  [Deep]",
        "    1008 d1",
        "  [B]",
        "  1009 x",
        "  1010 y",
        "-",
        "1000 Save",
        "1001 Save as...",
        "-",
        "1002 Open Preset Folder",
        "1003 Set Preset Folder",
        "-",
        "1004 Initialize",
        "-",
        "1005 Delete This FX",
    };
    EXPECT_EQ (zqtest::menuLines (unitMenu (unit)).joinIntoString ("\n"), expected.joinIntoString ("\n"));
    ASSERT_EQ (unit.presetFiles.size(), 5);
    // The id minus 1006 is the index into this list, so 1008 stands for entry 2.
    EXPECT_EQ (unit.presetFiles[2], (presets / "A/Deep/d1.midifxharm").getFullPathName());

    // The item's id loads its entry; a loaded preset is ticked in its submenu.
    unit.handleMenuResult (1008);
    EXPECT_EQ (unit.currentPresetPath, unit.presetFiles[2]);
    // The star is how menuLines shows a ticked item. The menu is built anew because the tick is
    // set while building.
    EXPECT_TRUE (zqtest::menuLines (unitMenu (unit)).contains ("    1008 d1 *"));

    // Ids past the list load nothing.
    unit.handleMenuResult (1011);
    // With five files the last valid id is 1010, so 1011 is the first one past the list and leaves
    // the current preset alone.
    EXPECT_EQ (unit.currentPresetPath, unit.presetFiles[2]);

    // The menu the user sees and the files-only form list the same files.
    juce::PopupMenu filesOnly;
    // The files-only form starts with the folders themselves, without the enclosing "Preset"
    // submenu; the second flag leaves the presets out, so that menu starts at "Save".
    unit.buildUnitMenu (filesOnly, true, false);
    EXPECT_EQ (zqtest::menuLines (filesOnly)[0], "[A]");
    juce::PopupMenu withoutPresets;
    unit.buildUnitMenu (withoutPresets, false, true);
    EXPECT_EQ (zqtest::menuLines (withoutPresets)[0], "1000 Save");
}

TEST_F (UnitPresets, ScanOfADeepTreeStopsAtItsBounds)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    const auto presets = useFolder (r, unit, "deep");

    // A chain of folders far deeper than any preset collection.
    auto level = presets;
    // Each level holds one preset, so the number of files found equals the number of levels
    // scanned. The three levels past the limit must add nothing.
    for (int depth = 1; depth <= MidiFxPresetFiles::maxFolderDepth + 3; ++depth)
    {
        level = level.getChildFile ("L" + juce::String (depth));
        zqtest::writeText (level.getChildFile ("p" + juce::String (depth) + ".midifxtp"), "<MidiFX_Transpose/>");
    }

    unitMenu (unit);
    EXPECT_EQ (unit.presetFiles.size(), MidiFxPresetFiles::maxFolderDepth);

    // Folders past the count are left out too.
    const auto wide = useFolder (r, unit, "wide");
    // Twenty folders more than the limit. The zero padding makes the order by name the same as the
    // order by number.
    for (int i = 0; i < MidiFxPresetFiles::maxFolders + 20; ++i)
        wide.getChildFile ("F" + juce::String (i).paddedLeft ('0', 4)).createDirectory();
    zqtest::writeText (wide / "top.midifxtp", "<MidiFX_Transpose/>");

    int submenus = 0;
    // Lines for the folders start with two spaces and a bracket. The enclosing "[Preset]" line has
    // no indent and is not counted.
    for (const auto& line : zqtest::menuLines (unitMenu (unit)))
        submenus += line.startsWith ("  [") ? 1 : 0;
    EXPECT_EQ (submenus, MidiFxPresetFiles::maxFolders);
    // The loose file is still listed when the folder limit has been reached, and the list was
    // replaced, so nothing of the deep tree is left in it.
    EXPECT_EQ (unit.presetFiles, juce::StringArray ((wide / "top.midifxtp").getFullPathName()));
}

TEST_F (UnitPresets, MissingFolderListsNothingAndSaysSo)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    r.processor().midiFxPresetFolders.set (2, (folder / "gone").getFullPathName());
    // A leftover entry from an earlier scan. Building the menu has to clear it even though there
    // is no folder to scan, or an old id could still load a file.
    unit.presetFiles.add ("stale");

    EXPECT_EQ (zqtest::menuLines (unitMenu (unit))[0], "[Preset]");
    EXPECT_EQ (zqtest::menuLines (unitMenu (unit))[1], "-");
    EXPECT_TRUE (unit.presetFiles.isEmpty());

    // All three items need the folder. This one is not a default folder, so it is not created, and
    // a message appears in place of the chooser.
    for (int item : { (int) ZelMidiFxPanelBase::saveAsItem, (int) ZelMidiFxPanelBase::saveItem,
                      (int) ZelMidiFxPanelBase::openFolderItem })
    {
        unit.handleMenuResult (item);
        auto* message = r.h.find<ZelMessageWindow>();
        ASSERT_NE (message, nullptr) << item;
        EXPECT_EQ (message->getText(), "Preset folder not found");
        EXPECT_EQ (chooserDialog (r), nullptr);
        // The message has to be gone before the next item is tried, or find could return this one
        // and the check would pass without a new message.
        message->findParentComponentOfClass<juce::CallOutBox>()->dismiss();
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.h.find<ZelMessageWindow>() == nullptr; }));
    }

    // No folder at all: no preset submenu.
    r.processor().midiFxPresetFolders.set (2, {});
    // An empty path differs from a missing folder: above, the submenu stayed and was empty; here
    // it is left out and the menu starts at "Save".
    EXPECT_EQ (zqtest::menuLines (unitMenu (unit))[0], "1000 Save");
}

// A fresh install has its default folders in the settings but not on disk:
// a save makes the default folder and goes on to the chooser there, and the
// "Preset" submenu shows enabled, empty or not.
TEST_F (UnitPresets, SavingIntoADefaultFolderMakesIt)
{
    UnitsInRack r;
    for (auto* unit : std::initializer_list<ZelMidiFxPanelBase*> { &r.harmonizer, &r.transpose })
    {
        const juce::File defaultFolder (r.processor().midiFxPresetFolders[MidiFxPresetFiles::folderEntryOf (unit->unitType)]);
        // Must stay an assertion and stay ahead of the recursive delete: if the path is not the
        // expected default folder, the test ends before anything is removed.
        ASSERT_TRUE (defaultFolder.getFullPathName().contains ("Zelvane/Zel-Vantrel/"));
        defaultFolder.deleteRecursively();

        const auto menu = unitMenu (*unit);
        // This iterator stays on the top level, so its first item is the submenu itself.
        juce::PopupMenu::MenuItemIterator it (menu);
        ASSERT_TRUE (it.next());
        EXPECT_EQ (it.getItem().text, "Preset");
        EXPECT_NE (it.getItem().subMenu, nullptr);
        EXPECT_TRUE (it.getItem().isEnabled) << "an empty submenu is still enabled";

        unit->handleMenuResult (ZelMidiFxPanelBase::saveAsItem);
        EXPECT_TRUE (defaultFolder.isDirectory());
        EXPECT_EQ (r.h.find<ZelMessageWindow>(), nullptr);
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return chooserDialog (r) != nullptr; }, 3000));
        // Ends the dialog with 0, as a cancel does, so nothing is written. The wait after it keeps
        // this dialog from being taken for the next unit's.
        chooserDialog (r)->exitModalState (0);
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return chooserDialog (r) == nullptr; }, 3000));
    }
}

TEST_F (UnitPresets, ArrowsStepThroughTheFolder)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "step");
    // The shift tells the files apart: a holds 1, b holds 2 and c holds 3.
    const auto shift = [&r] { return (int) r.h.parameter ("fx_harm_pshift1"); };

    // An empty folder loads nothing.
    unit.stepPreset (true, {});
    unit.stepPreset (false, {});
    EXPECT_TRUE (unit.currentPresetPath.isEmpty());

    // One file: both arrows load it.
    writeHarmonizerPreset (presets / "a.midifxharm", 1);
    unit.stepPreset (false, {});
    EXPECT_EQ (shift(), 1);
    // Set back to 0, since the file was already loaded once and a second load would otherwise
    // leave no trace.
    r.h.setParameter ("fx_harm_pshift1", 0.0f);
    unit.stepPreset (true, {});
    EXPECT_EQ (shift(), 1);

    writeHarmonizerPreset (presets / "b.midifxharm", 2);
    writeHarmonizerPreset (presets / "c.midifxharm", 3);

    struct Case
    {
        const char* current; // the current preset's name; "" none, "gone" a file not listed
        const char* shown;   // the name the caller's display shows
        bool forward;
        int loads;
    };
    // Stepping wraps at both ends: back from a loads c, forward from c loads a. With no current
    // preset, forward takes the first and back the last, unless the shown name is in the list: "b"
    // forward loads c. A current preset that is not listed leads to the first file in both
    // directions.
    const Case cases[] = {
        { "", "", true, 1 },     { "", "", false, 3 },      { "a", "", false, 3 }, { "c", "", true, 1 },
        { "b", "", true, 3 },    { "b", "", false, 1 },     { "gone", "", true, 1 }, { "gone", "", false, 1 },
        { "", "b", true, 3 },    { "", "nothing", true, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.current) + " " + c.shown + (c.forward ? " >" : " <"));
        const juce::String current (c.current);
        // Set afresh for each case, because the load in the case before has already moved it.
        unit.currentPresetPath = current.isEmpty() ? juce::String() : (presets / (current + ".midifxharm")).getFullPathName();
        unit.stepPreset (c.forward, c.shown);
        EXPECT_EQ (shift(), c.loads);
        // Neighbouring cases can expect the same shift, so the path is what proves a load: for
        // "gone" it has to change to a. The letter is counted from 'a', so loads 3 gives 'a' + 2,
        // which is c.
        EXPECT_EQ (juce::File (unit.currentPresetPath).getFileNameWithoutExtension(),
                   juce::String::charToString ((juce::juce_wchar) ('a' + c.loads - 1)));
    }
}

TEST_F (UnitPresets, SaveAsksToOverwriteOnlyAListedPreset)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "save");
    writeHarmonizerPreset (presets / "x.midifxharm", 4);

    // No current preset: straight to the chooser, in the preset folder.
    unitMenu (unit);
    // The menu built just before fills presetFiles, the list that decides whether the current
    // preset counts as known.
    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    EXPECT_EQ (question (r), nullptr);
    ASSERT_NE (chooserDialog (r), nullptr);
    EXPECT_EQ (chooserDialog (r)->getName(), "save preset as...");
    EXPECT_EQ (r.h.find<juce::FileBrowserComponent>()->getRoot(), presets);
    // Dropping the chooser closes its dialog, so the later checks for no dialog do not find this
    // one.
    unit.fileChooser.reset();

    // A listed current preset: the question first.
    loadFromMenu (unit, "x");
    ASSERT_EQ (r.h.parameter ("fx_harm_pshift1"), 4.0f);
    // Changed after loading, so the text on disk shows whether a write took place: 4 is the old
    // file, 9 the overwritten one.
    r.h.setParameter ("fx_harm_pshift1", 9.0f);
    unitMenu (unit);
    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    ASSERT_NE (question (r), nullptr);
    EXPECT_EQ (chooserDialog (r), nullptr);
    answer (r, 0);
    EXPECT_EQ (juce::parseXML (presets / "x.midifxharm")->getIntAttribute ("fx_harm_pshift1"), 9);
    // The file made for this test had no presetname; the save takes it from the file's name.
    EXPECT_EQ (juce::parseXML (presets / "x.midifxharm")->getStringAttribute ("presetname"), "x");

    // Closed by a click outside: nothing written, no chooser.
    r.h.setParameter ("fx_harm_pshift1", 10.0f);
    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    ASSERT_NE (question (r), nullptr);
    question (r)->findParentComponentOfClass<juce::CallOutBox>()->dismiss();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return question (r) == nullptr; }));
    // Still 9 and not 10: closing the question counts as no answer, neither as overwrite nor as
    // save as new.
    EXPECT_EQ (juce::parseXML (presets / "x.midifxharm")->getIntAttribute ("fx_harm_pshift1"), 9);
    EXPECT_EQ (chooserDialog (r), nullptr);

    // "Save as new" opens the chooser instead.
    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    answer (r, 1);
    EXPECT_NE (chooserDialog (r), nullptr);
    unit.fileChooser.reset();

    // A current preset outside the folder's list is saved as a new one.
    unit.currentPresetPath = (folder / "elsewhere.midifxharm").getFullPathName();
    // The path is set by hand and its file does not exist. What counts is that it is missing from
    // the list, so no overwrite is offered.
    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    EXPECT_EQ (question (r), nullptr);
    EXPECT_NE (chooserDialog (r), nullptr);
}

TEST_F (UnitPresets, QuestionAndMessageAtTheMenuButton)
{
    UnitsInRack r;
    // The window sizes checked below hold for an editor of this size, so a change here has to show
    // first.
    ASSERT_EQ (r.h.editor().getBounds(), juce::Rectangle<int> (0, 0, 1140, 650));
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "question");
    writeHarmonizerPreset (presets / "x.midifxharm", 4);
    loadFromMenu (unit, "x");
    r.h.setParameter ("fx_harm_pshift1", 8.0f);

    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    auto* q = question (r);
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->getWidth(), 216);
    EXPECT_EQ (q->getHeight(), 114);

    // The buttons sit side by side under the question, inside the window, and
    // their text fits with room to spare at the size their look draws it.
    auto& overwrite = q->getOverwriteButton();
    auto& saveAsNew = q->getSaveAsNewButton();
    for (auto* b : { &overwrite, &saveAsNew })
    {
        SCOPED_TRACE (b->getButtonText());
        EXPECT_TRUE (q->getLocalBounds().contains (b->getBounds()));
        EXPECT_GT (b->getY(), q->getTextArea().getBottom());
        // Worked for a button 30 high: the inset is 3, which leaves 24, and the font is 0.7 * 24 =
        // 16.8 points. The text must then stay under 90 % of the width left between the insets.
        const int inset = (int) (0.1f * (float) b->getHeight());
        const auto font = LafDrawing::keywordFontByPoints ("SemiBold", 0.7f * (float) (b->getHeight() - 2 * inset));
        EXPECT_LT (font.getStringWidthFloat (b->getButtonText()), 0.9f * (float) (b->getWidth() - 2 * inset));
    }
    EXPECT_LT (overwrite.getRight(), saveAsNew.getX());
    EXPECT_EQ (overwrite.getY(), saveAsNew.getY());

    // A click on "Overwrite" answers 0: the preset is written.
    overwrite.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return question (r) == nullptr; }));
    // 8 replaces the 4 the file was written with, so the button's click reached the save and did
    // not just close the box.
    EXPECT_EQ (juce::parseXML (presets / "x.midifxharm")->getIntAttribute ("fx_harm_pshift1"), 8);

    // A click on "Save as new" answers 1: the chooser opens.
    unit.handleMenuResult (ZelMidiFxPanelBase::saveItem);
    ASSERT_NE (question (r), nullptr);
    question (r)->getSaveAsNewButton().triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return chooserDialog (r) != nullptr; }));
    unit.fileChooser.reset();

    // "Preset folder not found": 195 by 130 in this editor.
    r.processor().midiFxPresetFolders.set (2, (folder / "gone").getFullPathName());
    unit.handleMenuResult (ZelMidiFxPanelBase::openFolderItem);
    auto* message = r.h.find<ZelMessageWindow>();
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getWidth(), 195);
    EXPECT_EQ (message->getHeight(), 130);
}

TEST_F (UnitPresets, SaveAsAppendsTheExtensionAndAsksBeforeReplacing)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "saveas");

    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // The extension is added unless the name already ends in it, with upper and lower case told
    // apart: "Bass.MIDIFXHARM" gets a second one. Another extension such as ".txt" stays part of
    // the name, and the missing folder "sub" is created.
    const Case cases[] = { { "bass", "bass.midifxharm" },
                           { "bass2.midifxharm", "bass2.midifxharm" },
                           { "bass.txt", "bass.txt.midifxharm" },
                           { "Bass.MIDIFXHARM", "Bass.MIDIFXHARM.midifxharm" },
                           { "sub/pad", "sub/pad.midifxharm" } };

    for (const auto& c : cases)
    {
        unit.onSaveAsChosen (presets.getChildFile (c.chosen), false);
        EXPECT_TRUE (presets.getChildFile (c.written).existsAsFile()) << c.chosen;
    }

    EXPECT_TRUE (unit.currentPresetPath.isEmpty());

    // "bass.midifxharm" exists; the chooser was asked about "bass" only.
    const auto bass = presets / "bass.midifxharm";
    const auto before = bass.loadFileAsString();
    // Changed so that a write would alter the file; with the same values the comparison with the
    // old text would prove nothing.
    r.h.setParameter ("fx_harm_pshift2", -5.0f);
    unit.onSaveAsChosen (presets / "bass", false);
    EXPECT_EQ (bass.loadFileAsString(), before);
    ASSERT_NE (question (r), nullptr);

    // Closed without an answer: nothing written.
    question (r)->findParentComponentOfClass<juce::CallOutBox>()->dismiss();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return question (r) == nullptr; }));
    EXPECT_EQ (bass.loadFileAsString(), before);

    // A file the chooser confirmed, but not the one written: asked again.
    zqtest::writeText (presets / "bass", "a file without the extension");
    // The chooser confirmed "bass", but the write goes to "bass.midifxharm". Its confirmation does
    // not cover that file, so the unit has to ask itself.
    unit.onSaveAsChosen (presets / "bass", true);
    answer (r, 0);
    EXPECT_EQ (juce::parseXML (bass)->getIntAttribute ("fx_harm_pshift2"), -5);

    // The chooser confirmed the preset itself: written without a second question.
    r.h.setParameter ("fx_harm_pshift2", 6.0f);
    // Here the chosen name already has the extension, so the confirmed file is the written one and
    // the true is enough.
    unit.onSaveAsChosen (bass, true);
    EXPECT_EQ (question (r), nullptr);
    EXPECT_EQ (juce::parseXML (bass)->getIntAttribute ("fx_harm_pshift2"), 6);

    // No file chosen: nothing.
    unit.onSaveAsChosen ({}, false);
    // An empty File is what a cancelled JUCE chooser returns.
    EXPECT_EQ (question (r), nullptr);
}

#if JUCE_LINUX
TEST_F (UnitPresets, OverwriteThatFailsKeepsTheOldPreset)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "full");
    unit.onSaveAsChosen (presets / "keep", false);
    const auto file = presets / "keep.midifxharm";
    // Loading makes the file the current preset, which handleSaveChoice below writes to.
    loadFromMenu (unit, "keep");
    const auto before = file.loadFileAsString();
    // The preset must be well over the 300 bytes allowed below, or the write would fit and nothing
    // would fail.
    ASSERT_GT (before.length(), 600);

    // The disk takes only the first 300 bytes of any file.
    r.h.setParameter ("fx_harm_pshift1", 12.0f);
    rlimit old {};
    getrlimit (RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error instead, so this has to come before the limit is lowered.
    const auto oldHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The soft limit alone is lowered. The hard limit stays, which allows the old value to be set
    // again without special rights.
    small.rlim_cur = 300;
    setrlimit (RLIMIT_FSIZE, &small);
    unit.handleSaveChoice (0);
    // The limit applies to the whole process, so it is lifted before the checks, whose output may
    // itself go to a file. The signal handler follows once no write can hit the limit.
    setrlimit (RLIMIT_FSIZE, &old);
    std::signal (SIGXFSZ, oldHandler);

    // The old text must be intact to the last character. A save that wrote straight into the file
    // would have cut it at 300 bytes.
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (presets.getNumberOfChildFiles (juce::File::findFiles), 1) << "a temporary file was left behind";

    // With room it is replaced.
    unit.handleSaveChoice (0);
    EXPECT_EQ (juce::parseXML (file)->getIntAttribute ("fx_harm_pshift1"), 12);
}
#endif

TEST_F (UnitPresets, OnlyTheUnitsOwnDocumentsAreApplied)
{
    UnitsInRack r;
    auto& unit = r.harmonizer;
    const auto presets = useFolder (r, unit, "foreign");
    zqtest::writeText (presets / "other.midifxharm", "<MidiFX_Transpose fx_harm_pshift1=\"5\"/>");
    zqtest::writeText (presets / "broken.midifxharm", "fx_harm_pshift1=\"5\" is no document");
    zqtest::writeText (presets / "cut.midifxharm", "<MidiFX_Harmonizer fx_harm_pshift1=\"5\"");
    // This one is well formed and has the right root, but nests 5000 elements; the next has a
    // padding attribute that alone takes up maxPresetBytes, so the whole file is over the limit.
    zqtest::writeText (presets / "deep.midifxharm",
                       "<MidiFX_Harmonizer fx_harm_pshift1=\"5\">" + juce::String::repeatedString ("<a>", 5000)
                           + juce::String::repeatedString ("</a>", 5000) + "</MidiFX_Harmonizer>");
    zqtest::writeText (presets / "huge.midifxharm",
                       "<MidiFX_Harmonizer fx_harm_pshift1=\"5\" pad=\""
                           + juce::String::repeatedString ("x", (int) MidiFxPresetFiles::maxPresetBytes) + "\"/>");
    zqtest::writeText (presets / "odd.midifxharm",
                       "<MidiFX_Harmonizer fx_harm_pshift1=\"nan\" fx_harm_vel1=\"inf\" fx_harm_pshift2=\"99\"/>");

    for (const char* name : { "other", "broken", "cut", "deep", "huge" })
    {
        loadFromMenu (unit, name);
        // Each of these files carries a 5 for this parameter, so the 0 shows that nothing in it
        // was applied.
        EXPECT_EQ (r.h.parameter ("fx_harm_pshift1"), 0.0f) << name;
        // It becomes the current preset all the same.
        EXPECT_EQ (juce::File (unit.currentPresetPath).getFileNameWithoutExtension(), name);
    }

    // Numbers that are not finite are left out, others are clamped.
    loadFromMenu (unit, "odd");
    // The "nan" and "inf" leave their parameters at 0 and 1, and 99 is cut to the upper end, 36.
    // One bad number does not stop the rest of the document from being applied.
    EXPECT_EQ (r.h.parameter ("fx_harm_pshift1"), 0.0f);
    EXPECT_EQ (r.h.parameter ("fx_harm_vel1"), 1.0f);
    EXPECT_EQ (r.h.parameter ("fx_harm_pshift2"), 36.0f);
}

TEST_F (UnitPresets, FolderItemsInitialiseAndDelete)
{
    UnitsInRack r;
    auto& unit = r.transpose;
    const auto presets = useFolder (r, unit, "folders");

    // Set Preset Folder: the chooser starts above the folder; the answer is
    // stored and saved, and the next menu reads it.
    unit.handleMenuResult (ZelMidiFxPanelBase::setFolderItem);
    ASSERT_NE (chooserDialog (r), nullptr);
    EXPECT_EQ (chooserDialog (r)->getName(), "Select Preset Folder");
    unit.fileChooser.reset();

    const auto chosen = folder / "chosen";
    chosen.createDirectory();
    zqtest::writeText (chosen / "up.midifxtp", "<MidiFX_Transpose fx_tp=\"3\"/>");
    // Calls the handler with an answer directly, as no user is there to work the dialog.
    unit.onPresetFolderChosen (chosen);
    EXPECT_EQ (r.processor().midiFxPresetFolders[1], chosen.getFullPathName());
    // The key in the settings file counts from 1 and the list from 0, so entry 1 is stored as
    // midifx2 and entry 10, further down, as midifx11.
    EXPECT_EQ (zqtest::settingInFile ("presetLocation_midifx2"), chosen.getFullPathName());
    loadFromMenu (unit, "up");
    EXPECT_EQ (r.h.parameter ("fx_tp"), 3.0f);

    // The rack's folder is entry 10; index 9 stands for it.
    setMidiFxPresetFolder (r.h.editor(), 9, presets.getFullPathName());
    EXPECT_EQ (r.processor().midiFxPresetFolders[10], presets.getFullPathName());
    EXPECT_EQ (zqtest::settingInFile ("presetLocation_midifx11"), presets.getFullPathName());

    // Initialize keeps the current preset; Delete resets and leaves the rack.
    unit.handleMenuResult (ZelMidiFxPanelBase::initialiseItem);
    EXPECT_EQ (r.h.parameter ("fx_tp"), 0.0f);
    EXPECT_EQ (juce::File (unit.currentPresetPath).getFileName(), "up.midifxtp");

    // A value other than 0, so that the reset made by deleting can be seen.
    r.h.setParameter ("fx_tp", 4.0f);
    unit.handleMenuResult (ZelMidiFxPanelBase::deleteItem);
    EXPECT_EQ (r.typesInOrder(), (std::vector<int> { 2, 5 }));
    EXPECT_EQ (r.h.parameter ("fx_tp"), 0.0f);
    // The unit object is still there after its deletion from the rack; it has just lost its
    // parent.
    EXPECT_EQ (unit.getParentComponent(), nullptr);
}

TEST_F (UnitPresets, MenuOpensAtTheMenuButton)
{
    UnitsInRack r;
    r.catchMenus();
    useFolder (r, r.chance, "menu");
    r.chance.menuButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return r.shownMenu.has_value(); }));
    // Narrower and with lower items than the right-click menu, and placed at the menu button
    // instead of the minimise button.
    EXPECT_EQ (r.shownOptions->getMinimumWidth(), 57);
    EXPECT_EQ (r.shownOptions->getStandardItemHeight(), 26);
    EXPECT_EQ (r.shownOptions->getTargetComponent(), &r.chance.menuButton);
    // The folder is empty, so "Save" follows the "Preset" submenu and a separator as the third
    // line.
    EXPECT_EQ (zqtest::menuLines (*r.shownMenu)[2], "1000 Save");

    r.h.setParameter ("fx_chance_ch", 0.3f);
    r.answerMenu (ZelMidiFxPanelBase::initialiseItem);
    EXPECT_EQ (r.h.parameter ("fx_chance_ch"), 1.0f);
}

TEST_F (UnitPresets, ScalersNameTheLoadedPreset)
{
    // The two scalers show a loaded preset's name: the first in its title and
    // the MIDI FX state, the second in its preset name. Any unit's base does it
    // by type; the Harmonizer stands in for them here.
    UnitsInRack r;
    auto& unit = r.harmonizer;
    // The type has to change before useFolder, which picks the folder entry by it. The extension
    // stays the Harmonizer's, so the file below is still found.
    unit.unitType = 3;
    const auto presets = useFolder (r, unit, "scale");
    writeHarmonizerPreset (presets / "Warm.midifxharm", 2);

    loadFromMenu (unit, "Warm");
    EXPECT_EQ (unit.titleLabel.getText(), "Warm");
    EXPECT_EQ (r.processor().getMidiFxTree()["midifx_scalelabel"].toString(), "Warm");

    // The second scaler shares the Scale folder.
    unit.unitType = 9;
    // Puts the title back, so the last check can show that type 9 leaves it alone. The folder
    // needs no new setting, since type 9 reads entry 3 as well.
    unit.titleLabel.setText ("Harmonizer", juce::dontSendNotification);
    loadFromMenu (unit, "Warm");
    EXPECT_EQ (unit.presetNameValue.toString(), "Warm");
    EXPECT_EQ (unit.titleLabel.getText(), "Harmonizer");
}
