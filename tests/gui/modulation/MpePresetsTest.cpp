// The MPE envelope's presets: the ".zelmpe" file, Save As names, loading
// (also malformed and foreign files), stepping through the folder, the
// clipboard text and pasting.

#include "MpeTestSupport.h"

using namespace zqtest;

namespace
{
// Unit 1's MPE page, shown in the open window of an editor whose MPE preset
// folder is a scratch folder.
struct PresetFixture
{
    // The lambda captures this and reads folder, so it relies on folder being built before w.
    PresetFixture()
        : w ([this] (ZelQuintara2AudioProcessor& p) { p.mpePresetFolder = folder.get().getFullPathName(); })
    {
        // Only the current type's page is inside the window.
        w.h.setParameter ("mod_unit1_type", 3.0f);
    }

    // Looked up through the window on each call, not stored, because a test may close and reopen
    // the editor, after which a kept reference would still mean the earlier panel.
    ZelMod2_MpePanel& panel() { return w.mpe (0); }
    ZelMPE_EnvPointsControlField& field() { return panel().envPanel.pointsField; }

    juce::File write (const juce::String& name, const juce::String& text)
    {
        auto f = folder / name;
        // The name may hold folders, as "A/B/deep.zelmpe" does, so the missing ones are made
        // before the file is written.
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }

    // The numbers go into the file as the strings given, so "nan" or "1e999" reach the loader
    // unchanged. An empty presetName leaves the attribute out altogether instead of writing an
    // empty one.
    juce::File writePoints (const juce::String& name, std::initializer_list<std::tuple<const char*, const char*, const char*>> pts,
                            const juce::String& tag = "mpe1", const juce::String& presetName = "x")
    {
        auto xml = pointsXml (tag, pts);
        if (presetName.isNotEmpty())
            xml->setAttribute ("presetname", presetName);
        return write (name, xml->toString());
    }

    // Loads the file by its place in the rescanned folder.
    void load (const juce::File& file)
    {
        // The rescan has to come first, since it refreshes presetPaths and the file may have been
        // written a moment ago.
        panel().buildPresetMenu (true);
        const int i = panel().presetPaths.indexOf (file.getFullPathName());
        // A failed ASSERT returns from load alone; the calling test carries on with its next line.
        ASSERT_GE (i, 0) << file.getFullPathName();
        // A preset's menu id is firstPresetItem plus its index in presetPaths: with a, b and c in
        // the folder, b has index 1 and is chosen as firstPresetItem + 1.
        panel().handleMenuResult (ZelMPE_PresetMenuHandler::firstPresetItem + i, panel());
    }

    // Must stay above w: members are built in this order and destroyed in reverse, so the folder
    // exists before the editor is set up and outlives it.
    ScratchFolder folder;
    OpenModWindow w;
};
} // namespace

TEST (MpePresets, SavedFileFormat)
{
    PresetFixture f;
    f.field().readPointsTree (pointsXml ("mpe1", { { "0.25", "0.5", "1" }, { "0.75", "0.125", "0" } }).get());
    f.w.h.setParameter ("mod1_mpenv_frate", 0.37f);
    f.w.h.setParameter ("mod1_mpenv_sync", 1.0f);
    f.w.h.setParameter ("mod1_mpenv_srate", 9.0f);
    f.panel().onSaveAsChosen (f.folder / "Pad", false);

    const auto file = f.folder / "Pad.zelmpe";
    ASSERT_TRUE (file.existsAsFile());
    const auto text = file.loadFileAsString();
    // Checked on the raw text, because parsing would drop the declaration and the line ending
    // after it.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "mpe1");
    juce::StringArray names;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));
    // The arrays are compared element by element, so the order of the attributes is pinned along
    // with their names.
    EXPECT_EQ (names, juce::StringArray ({ "presetname", "loopspd_free", "loopspd_sync", "syncstate" }));
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Pad");
    EXPECT_EQ (xml->getStringAttribute ("loopspd_free"), "0.37");
    // The file holds the synced rate one higher than the parameter: 9 was set above and "10" is
    // written.
    EXPECT_EQ (xml->getStringAttribute ("loopspd_sync"), "10");
    EXPECT_EQ (xml->getStringAttribute ("syncstate"), "1");
    ASSERT_EQ (xml->getNumChildElements(), 2);
    // Point tags are numbered from one, so the child at index 1 is "poinst2".
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "poinst2");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("breakflag"), "0");

    // Pending messages are run before the button's text is read.
    pumpMessages (10);
    EXPECT_EQ (f.panel().presetBar.presetButton.getButtonText(), "Pad");
    EXPECT_EQ (f.panel().currentPresetPath, file.getFullPathName());

    // The clipboard text carries the points and the name alone.
    const auto clip = juce::parseXML (f.panel().getPresetXmlText ("Pad"));
    ASSERT_NE (clip, nullptr);
    EXPECT_EQ (clip->getNumAttributes(), 1);
    EXPECT_EQ (clip->getStringAttribute ("presetname"), "Pad");
    EXPECT_EQ (clip->getNumChildElements(), 2);
}

TEST (MpePresets, SaveAsNames)
{
    struct Case { const char* typed; const char* written; const char* shown; };
    // The extension counts in either case and stays as typed, but is cut from the shown name. A
    // different ending such as ".txt" is part of the name and gets ".zelmpe" added after it.
    const Case cases[] = {
        { "bass", "bass.zelmpe", "bass" },
        { "Lead.ZELMPE", "Lead.ZELMPE", "Lead" },
        { "bass.txt", "bass.txt.zelmpe", "bass.txt" },
    };

    for (const auto& c : cases)
    {
        // A new fixture for each case, so no file or name is left from the one before.
        PresetFixture f;
        f.panel().onSaveAsChosen (f.folder / c.typed, false);
        EXPECT_TRUE ((f.folder / c.written).existsAsFile()) << c.typed;
        EXPECT_EQ (f.panel().presetNameValue.toString(), c.shown);
    }

    // Nothing chosen: nothing written.
    PresetFixture f;
    f.panel().onSaveAsChosen ({}, false);
    EXPECT_EQ (f.folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (MpePresets, OverwriteReplacesThePresetInPlace)
{
    PresetFixture f;
    f.panel().onSaveAsChosen (f.folder / "Keys", false);
    // Three points replace the single default one that was saved, so the count of 3 below can come
    // from the second write alone.
    f.field().readPointsTree (pointsXml ("mpe1", { { "0.1", "0.1", "1" }, { "0.2", "0.2", "1" }, { "0.3", "0.3", "0" } }).get());

    EXPECT_TRUE (f.panel().overwriteCurrentPreset());
    const auto xml = juce::parseXML (f.folder / "Keys.zelmpe");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 3);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Keys");
    EXPECT_EQ (f.folder.get().getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing left beside it";
}

TEST (MpePresets, LoadTakesPointsAndNameButNotSpeedOrSync)
{
    PresetFixture f;
    // Saved from unit 3 with Sync on; the root's tag does not matter.
    auto xml = pointsXml ("mpe3", { { "0", "0.5", "1" }, { "0.5", "0.1", "0" }, { "1", "0.5", "1" } });
    xml->setAttribute ("presetname", "Wobble");
    xml->setAttribute ("loopspd_free", "0.9");
    xml->setAttribute ("loopspd_sync", "10");
    xml->setAttribute ("syncstate", "1");
    const auto file = f.write ("Wobble.zelmpe", xml->toString());

    f.load (file);
    EXPECT_EQ (f.field().points.size(), 3);
    EXPECT_EQ (f.panel().presetNameValue.toString(), "Wobble");
    EXPECT_EQ (f.panel().currentPresetPath, file.getFullPathName());
    // The file says Sync on and a free speed of 0.9; the parameters still read 0 and 0.5, which
    // this test never set.
    EXPECT_EQ (f.w.h.parameter ("mod1_mpenv_sync"), 0.0f);
    EXPECT_EQ (f.w.h.parameter ("mod1_mpenv_frate"), 0.5f);
    pumpMessages (10);
    EXPECT_EQ (f.panel().presetBar.presetButton.getButtonText(), "Wobble");

    // Without a name: the points load, the name empties, the button keeps the last one.
    f.load (f.writePoints ("Nameless.zelmpe", { { "0.4", "0.4", "1" } }, "mpe1", {}));
    EXPECT_EQ (f.field().points.size(), 1);
    EXPECT_EQ (f.panel().presetNameValue.toString(), "");
    pumpMessages (10);
    EXPECT_EQ (f.panel().presetBar.presetButton.getButtonText(), "Wobble");
}

TEST (MpePresets, MalformedOrForeignFilesChangeNothing)
{
    // The cut file holds one whole point and a name but no closing root tag, and neither may be
    // taken from it. The step LFO file is well-formed XML, so it has to be refused for its
    // content.
    const std::pair<const char*, const char*> files[] = {
        { "text.zelmpe", "not xml at all" },
        { "cut.zelmpe", "<mpe1 presetname=\"cut\"><poinst1 xfactor=\"0.5\" yfactor=\"0.5\" breakflag=\"1\"/>" },
        { "steplfo.zelmpe", "<steplfo><stepwave wf_step1=\"0.5\"/></steplfo>" },
        { "empty.zelmpe", "" },
    };

    for (auto [name, text] : files)
    {
        PresetFixture f;
        // Two points, unlike the single default one, so a reset to the default would show up as a
        // change too.
        f.field().readPointsTree (pointsXml ("mpe1", { { "0.2", "0.2", "1" }, { "0.8", "0.8", "1" } }).get());
        const auto before = f.field().getPointList();
        f.load (f.write (name, text));
        EXPECT_EQ (f.field().getPointList(), before) << name;
        EXPECT_EQ (f.panel().presetNameValue.toString(), "") << name;
    }

    // A preset without points loads the default point; outside numbers are clamped.
    PresetFixture f;
    f.load (f.write ("none.zelmpe", "<mpe2 presetname=\"none\"/>"));
    EXPECT_EQ (f.field().getPointList(), MpeEnvelopePoints::PointList { MpeEnvelopePoints::defaultPoint() });
    f.load (f.writePoints ("wild.zelmpe", { { "nan", "1e999", "1" }, { "-3", "inf", "0" } }));
    // Comparisons with NaN are false, so this range check also fails for a coordinate that is no
    // number.
    for (const auto& p : f.field().getPointList())
        EXPECT_TRUE (p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f);
    // Draws the clamped points once; nothing is compared, the drawing just has to get through.
    f.field().createComponentSnapshot (f.field().getLocalBounds());
}

TEST (MpePresets, ArrowsStepThroughTheFolderAndWrap)
{
    PresetFixture f;
    for (auto name : { "a", "b", "c" })
        f.writePoints (juce::String (name) + ".zelmpe", { { "0.5", "0.5", "1" } }, "mpe1", name);

    auto& bar = f.panel().presetBar;
    auto name = [&] { return f.panel().presetNameValue.toString(); };

    // No current preset and no menu shown yet: the arrows do nothing.
    f.panel().buttonClicked (&bar.nextButton);
    EXPECT_EQ (name(), "");

    // Loading also scans the folder, which gives the arrows their list. From b, next goes to c,
    // then wraps to a; previous wraps back to c.
    f.load (f.folder / "b.zelmpe");
    f.panel().buttonClicked (&bar.nextButton);
    EXPECT_EQ (name(), "c");
    f.panel().buttonClicked (&bar.nextButton);
    EXPECT_EQ (name(), "a");
    f.panel().buttonClicked (&bar.previousButton);
    EXPECT_EQ (name(), "c");

    // A current preset from outside the folder steps to the first or the last.
    ScratchFolder elsewhere;
    f.panel().onSaveAsChosen (elsewhere / "outside", false);
    f.panel().buttonClicked (&bar.nextButton);
    EXPECT_EQ (name(), "a");
    // The step before made "a" the current preset, so the outside file is made current again
    // before the other arrow is tried.
    f.panel().onSaveAsChosen (elsewhere / "outside.zelmpe", true);
    f.panel().buttonClicked (&bar.previousButton);
    EXPECT_EQ (name(), "c");
}

TEST (MpePresets, MenuListsSubfoldersAsSubmenus)
{
    PresetFixture f;
    f.writePoints ("top.zelmpe", { { "0", "1", "1" } });
    f.writePoints ("A/B/deep.zelmpe", { { "0", "1", "1" } });
    (f.folder / "Empty").createDirectory();

    const auto menu = f.panel().buildPresetMenu (true);
    juce::StringArray topLevel;
    // By default the iterator doesn't enter submenus, so deep.zelmpe is not among the texts it
    // collects.
    juce::PopupMenu::MenuItemIterator it (menu);
    while (it.next())
        topLevel.add (it.getItem().text + (it.getItem().subMenu != nullptr ? "/" : ""));

    // Folders are not nested: B lies inside A on disk but gets its own submenu beside it, and a
    // folder without presets is listed as well. The empty strings are the separators.
    EXPECT_EQ (topLevel, juce::StringArray ({ "Save", "Save as...", "Copy to Clipboard", "Paste From Clipboard", "",
                                              "A/", "B/", "Empty/", "top", "", "Open Preset Folder", "Set Preset Folder" }));
    juce::StringArray expectedPaths;
    // Files in subfolders come before those at the top. The order matters because an index in this
    // list is what a preset's menu id is made from.
    expectedPaths.add ((f.folder / "A/B/deep.zelmpe").getFullPathName());
    expectedPaths.add ((f.folder / "top.zelmpe").getFullPathName());
    EXPECT_EQ (f.panel().presetPaths, expectedPaths);
}

TEST (MpePresets, PasteTakesPointsOnlyFromEnvelopeText)
{
    PresetFixture f;
    // Set by hand so that the end of the test can tell that a paste leaves the name alone.
    f.panel().presetNameValue = "Mine";
    f.field().readPointsTree (pointsXml ("mpe1", { { "0.2", "0.2", "1" }, { "0.8", "0.8", "1" } }).get());
    const auto before = f.field().getPointList();

    for (auto text : { "no xml", "<a/>", "<steplfo><stepwave/><steprate/></steplfo>", "<mpe1><poinst1 xfactor=\"0.5\"" })
    {
        EXPECT_FALSE (f.panel().pastePresetText (text)) << text;
        EXPECT_EQ (f.field().getPointList(), before) << text;
    }

    auto copied = pointsXml ("mpe4", { { "0.1", "0.9", "0" }, { "0.3", "0.1", "1" }, { "0.9", "0.5", "1" } });
    copied->setAttribute ("presetname", "Other");

    // Pasted bytes that are not UTF-8 (an overlong "/", a cut sequence at the
    // end) are refused as a file's are.
    for (const char* bad : { "Oth\xc0\xaf" "er", "Other\xf0" })
    {
        // In the first bad string the literal is split after \xaf because the "e" that follows is
        // a hex digit and would otherwise be read as part of the escape.
        auto bytes = copied->toString().toStdString();
        // The first "Other" in the text is the presetname value, so the points stay intact and the
        // bad bytes alone can cause the refusal.
        bytes.replace (bytes.find ("Other"), 5, bad);
        EXPECT_FALSE (f.panel().pastePresetText (juce::String::fromUTF8 (bytes.data(), (int) bytes.size()))) << bad;
        EXPECT_EQ (f.field().getPointList(), before) << bad;
    }

    // The same document with its bytes unaltered is accepted, although its root is tagged for unit
    // 4 and this is unit 1's page.
    EXPECT_TRUE (f.panel().pastePresetText (copied->toString()));
    EXPECT_EQ (f.field().points.size(), 3);
    EXPECT_EQ (f.panel().presetNameValue.toString(), "Mine");
}

TEST (MpePresets, PanelStateTravelsInThePointsTree)
{
    PresetFixture f;
    f.panel().onSaveAsChosen (f.folder / "Saved", false);
    // Copies the panel's name and path into the points tree, which the processor's modulation data
    // holds.
    f.panel().writePanelState();

    auto& tree = f.w.mpeData (0).mpePointsTree;
    EXPECT_EQ (tree["presetname"].toString(), "Saved");
    EXPECT_EQ (tree["loadedpresetpath"].toString(), (f.folder / "Saved.zelmpe").getFullPathName());
    EXPECT_EQ (tree.getNumChildren(), 1);

    // Reopened, the editor shows the points but starts without a name.
    f.w.h.close();
    f.w.h.open();
    // Fetched again because the editor was closed in between. The one point comes back, while the
    // name "Saved" written to the tree earlier is not shown.
    auto& again = f.w.mpe (0);
    EXPECT_EQ (again.presetNameValue.toString(), "");
    EXPECT_EQ (again.presetBar.presetButton.getButtonText(), "Preset");
    EXPECT_EQ (again.envPanel.pointsField.points.size(), 1);
}
