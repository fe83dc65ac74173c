/*
 * Takes step-LFO presets through saving, loading, copying, pasting and the preset menu, in a
 * headless editor with a scratch folder. StepLfoPages opens the modulation window, brings up the
 * page of the unit a test asks for, and reads or fills that unit's parameters. Tests act through
 * the page's own menu and chooser handlers, then compare the preset values before and after. Tests
 * that use the clipboard put FakeClipboard in place before the editor exists. After a load or a
 * paste, settle must run before values are compared, as some of them arrive by message.
 */
#include "../controls/ControlsTestSupport.h"
#include "../../support/XmlNames.h"
#include "../editor/EditorTestSupport.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/editor/TextClipboard.h"
#include "gui/modulation/ModFloatingWndw.h"

using namespace zqtest;

namespace
{
// Stands in for the system clipboard.
struct FakeClipboard
{
    FakeClipboard()
    {
        // Both functions work on the text member, so a test can read what the page copied or plant
        // what it will paste.
        TextClipboard::replace ({ [this] (const juce::String& t) { text = t; }, [this] { return text; } });
    }
    // The installed functions hold this object's address, so they must be taken out before the
    // object is gone.
    ~FakeClipboard() { TextClipboard::replace ({}); }

    juce::String text;
};

// The editor with the modulation window open; the step-LFO preset folder is a
// fresh scratch folder.
struct StepLfoPages
{
    StepLfoPages()
    {
        h.editor().setSize (1140, 650);
        // The window has to be open from the start, because page asks its content which unit is
        // shown.
        seq().showModUnitWindow (0);
        h.processor().stepLfoPresetFolder = folder.get().getFullPathName();
    }

    ZelQuin2_SeqModeMainPanel& seq() { return *h.mainPanel().getSeqModePanel(); }
    // A unit's step-LFO page is in the editor only while the window shows
    // that unit with its type on "Step LFO", as when a user opens its menu.
    ZelMod_StepLfoPanel& page (int unit)
    {
        // The value 2 selects "Step LFO". It is written only when needed, so repeated calls for
        // the same unit leave its page alone.
        if (h.parameter ("mod_unit" + juce::String (unit + 1) + "_type") != 2.0f)
            h.setParameter ("mod_unit" + juce::String (unit + 1) + "_type", 2.0f);
        if (seq().getModulationWindowContent().getShownUnit() != unit)
            seq().showModUnitWindow (unit);
        pumpMessages (10);
        // Ask for the page again after switching units instead of keeping an old reference, since
        // a page is only there while its unit is shown.
        return seq().getModulationWindowContent().unitPanels[unit]->stepLfoPanel();
    }

    juce::String id (int unit, const juce::String& suffix, int step = 0)
    {
        // Units count from 0 here and from 1 in the IDs, and step 0 means no step number. Unit 0
        // with "_slfo_vl" and step 3 gives "mod1_slfo_vl3", and with "_slfo_spd" it gives
        // "mod1_slfo_spd".
        return "mod" + juce::String (unit + 1) + suffix + (step > 0 ? juce::String (step) : juce::String());
    }
    float param (int unit, const juce::String& suffix, int step = 0) { return h.parameter (id (unit, suffix, step)); }
    void set (int unit, const juce::String& suffix, int step, float plain)
    {
        // The caller passes the value in the parameter's own range, while the host call takes 0 to
        // 1, so it is converted first. The ID must exist, as the pointer is not checked.
        auto* p = h.processor().getValueTreeState().getParameter (id (unit, suffix, step));
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Every parameter a preset carries, for one unit.
    std::vector<float> presetValues (int unit)
    {
        // The order is fixed, six settings of 16 steps and then five single values, 101 in all, so
        // two results can be compared directly. The palette's "_slfo_wave" is left out, as presets
        // do not carry it.
        std::vector<float> v;
        for (auto* suffix : { "_slfo_vl", "_slfo_w", "_slfo_lk", "_slfo_m1_r", "_slfo_m2_r", "_slfo_on" })
            for (int k = 1; k <= 16; ++k)
                v.push_back (param (unit, suffix, k));
        for (auto* suffix : { "_slfo_spd", "_slfo_start", "_slfo_size", "_slfo_stepratemode", "_slfo_swg" })
            v.push_back (param (unit, suffix));
        return v;
    }

    // A recognisable page on a unit.
    void fill (int unit)
    {
        // The values follow formulas so that later checks can be worked out by hand. Step 3 gets
        // wave 15 % 13 = 2, step 8 gets level 8 / 16 = 0.5, every fourth step is locked and every
        // third is off.
        for (int k = 1; k <= 16; ++k)
        {
            set (unit, "_slfo_vl", k, (float) k / 16.0f);
            set (unit, "_slfo_w", k, (float) ((k * 5) % 13));
            set (unit, "_slfo_lk", k, k % 4 == 0 ? 1.0f : 0.0f);
            set (unit, "_slfo_m1_r", k, (float) (k + 5));
            set (unit, "_slfo_m2_r", k, 1.0f - (float) k / 20.0f);
            set (unit, "_slfo_on", k, k % 3 == 0 ? 0.0f : 1.0f);
        }
        set (unit, "_slfo_spd", 0, 3.0f);
        set (unit, "_slfo_start", 0, 2.0f);
        set (unit, "_slfo_size", 0, 5.0f);
        set (unit, "_slfo_stepratemode", 0, 1.0f);
        set (unit, "_slfo_swg", 0, 0.8f);
    }

    // The wave sliders take a read tree's waves asynchronously.
    void settle() { pumpMessages (40); }

    // Declared before the editor, so it is created first and destroyed last. The folder is still
    // there while the editor shuts down.
    ScratchFolder folder;
    HeadlessEditor h;
};
} // namespace

TEST (StepLfoPresets, SaveAsWritesTheFileThatLoadsBack)
{
    StepLfoPages f;
    auto& page = f.page (0);
    f.fill (0);
    const auto saved = f.presetValues (0);

    // The chosen name has no extension, and the page adds ".zelmrvk" itself.
    page.onSaveAsChosen (f.folder / "bass", false);
    const auto file = f.folder / "bass.zelmrvk";
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (page.presetName.toString(), "bass");
    EXPECT_EQ (page.currentPresetPath, file.getFullPathName());
    EXPECT_EQ (page.lastSaveFolder, f.folder.get().getFullPathName());

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("<morvik presetname=\"bass\">\r\n"));
    const auto xml = juce::parseXML (text);
    // The lines below read through this pointer, so a text that does not parse must end the test
    // here.
    ASSERT_NE (xml, nullptr);
    const char* const children[] = { "stepwave", "steplock", "steprate", "steponoff", "numbsliders" };
    ASSERT_EQ (xml->getNumChildElements(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (xml->getChildElement (i)->getTagName(), children[i]);

    const auto& wave = *xml->getChildElement (0);
    // Level and wave alternate step by step in the attributes, rather than all levels coming
    // first.
    EXPECT_EQ (attributeNames (wave)[0], "wf_step1");
    EXPECT_EQ (attributeNames (wave)[1], "wf_wave1");
    EXPECT_EQ (attributeNames (wave)[2], "wf_step2");
    EXPECT_EQ (wave.getStringAttribute ("wf_wave3"), "2");
    EXPECT_EQ (wave.getStringAttribute ("wf_step8"), "0.5");
    EXPECT_EQ (xml->getChildElement (1)->getStringAttribute ("lock_step4"), "1");
    // The rate is stored as a menu item counted from 1: step 1 holds 1 + 5 = 6, and the file says
    // 7. The speed further down is stored unshifted, so 3 stays 3.
    EXPECT_EQ (xml->getChildElement (2)->getStringAttribute ("rate_mode1_step1"), "7");
    EXPECT_EQ (xml->getChildElement (3)->getStringAttribute ("onoff_step3"), "0");
    const auto& strip = *xml->getChildElement (4);
    EXPECT_EQ (attributeNames (strip), juce::StringArray ({ "spd", "start", "size", "stepratemode", "swing" }));
    EXPECT_EQ (strip.getStringAttribute ("spd"), "3");
    EXPECT_EQ (strip.getStringAttribute ("stepratemode"), "1");

    // Changed, then loaded from the menu: everything comes back, with the name.
    for (int k = 1; k <= 16; ++k)
        f.set (0, "_slfo_vl", k, 0.0f);
    f.set (0, "_slfo_swg", 0, 0.1f);
    // With the name emptied, "bass" can only come back from the file.
    page.presetName = "";
    // The menu must be built before its result is handled, because building it fills presetPaths
    // and the result picks a path from that list.
    page.buildPresetMenu();
    ASSERT_EQ (page.presetPaths, juce::StringArray (file.getFullPathName()));
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::firstPresetItem);
    f.settle();
    EXPECT_EQ (f.presetValues (0), saved);
    EXPECT_EQ (page.presetName.toString(), "bass");

    // Save answers the overwrite question with the file rewritten in place, without its name.
    f.set (0, "_slfo_vl", 1, 0.25f);
    page.handleSaveChoice (0);
    const auto rewritten = juce::parseXML (file);
    ASSERT_NE (rewritten, nullptr);
    EXPECT_FALSE (rewritten->hasAttribute ("presetname"));
    EXPECT_EQ (rewritten->getChildElement (0)->getStringAttribute ("wf_step1"), "0.25");
    // Just the preset itself may be in the folder, so a helper file left over from the rewrite
    // would be noticed.
    EXPECT_EQ (f.folder.get().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size(), 1);
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::firstPresetItem);
    // The rewritten file has no name attribute, so loading it empties the page's name instead of
    // falling back to the file name.
    EXPECT_EQ (page.presetName.toString(), "");

    // The extension is added to any other name.
    page.onSaveAsChosen (f.folder / "a.txt", false);
    // Only the preset extension is recognised. The ".txt" counts as part of the name, and so shows
    // up in the preset name too.
    EXPECT_TRUE ((f.folder / "a.txt.zelmrvk").existsAsFile());
    EXPECT_EQ (page.presetName.toString(), "a.txt");
}

TEST (StepLfoPresets, SaveNeverDestroysThePresetItReplaces)
{
    StepLfoPages f;
    auto& page = f.page (0);

    // A target that cannot be replaced (a folder in its place) stays as it was.
    const auto blocked = f.folder / "held.zelmrvk";
    // A folder with something in it cannot be replaced by a file, which forces the save to fail at
    // its last step.
    blocked.createDirectory();
    blocked.getChildFile ("inside.txt").replaceWithText ("keep");
    page.currentPresetPath = blocked.getFullPathName();
    EXPECT_FALSE (page.overwriteCurrentPreset());
    EXPECT_EQ (blocked.getChildFile ("inside.txt").loadFileAsString(), "keep");
    // The failed save must not leave a second entry beside the blocked one.
    EXPECT_EQ (f.folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Without a current file Save is Save as, and without any folder that does nothing.
    page.currentPresetPath = {};
    f.h.processor().stepLfoPresetFolder = {};
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::saveItem);
    EXPECT_EQ (page.currentPresetPath, "");
}

TEST (StepLfoPresets, ClipboardCopiesOnePageIntoAnotherUnit)
{
    // Created before the editor and so destroyed after it, which keeps the clipboard functions in
    // place as long as a page could use them.
    FakeClipboard clipboard;
    StepLfoPages f;
    f.fill (0);
    // The two units get different palette waves, so a paste that carried the selection along would
    // be seen.
    f.set (0, "_slfo_wave", 0, 3.0f);
    f.set (1, "_slfo_wave", 0, 5.0f);
    f.page (0).presetName = "lead";

    f.page (0).handleMenuResult (ZelStepLfo_PresetMenuHandler::copyItem);
    const auto copied = juce::parseXML (clipboard.text);
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (copied->getTagName(), "steplfo");
    EXPECT_EQ (copied->getStringAttribute ("presetname"), "lead");
    EXPECT_TRUE (clipboard.text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));

    // Asking for the second unit moves the window there. The copied text has to outlast that, as
    // the first page is no longer shown.
    f.page (1).handleMenuResult (ZelStepLfo_PresetMenuHandler::pasteItem);
    f.settle();
    EXPECT_EQ (f.presetValues (1), f.presetValues (0));
    EXPECT_EQ (f.page (1).presetName.toString(), "lead");
    // The palette's selection is not part of a preset.
    EXPECT_EQ (f.param (1, "_slfo_wave"), 5.0f);
    // The source had "_slfo_stepratemode" at 1, and the row itself must have switched, not just
    // the parameter.
    EXPECT_EQ (f.page (1).ratePanel.rateMode, 1);

    // A preset file's text (root "morvik") pastes the same way.
    f.page (2).onSaveAsChosen (f.folder / "plain", false);
    clipboard.text = (f.folder / "plain.zelmrvk").loadFileAsString();
    f.page (0).handleMenuResult (ZelStepLfo_PresetMenuHandler::pasteItem);
    f.settle();
    EXPECT_EQ (f.presetValues (0), f.presetValues (2));
    EXPECT_EQ (f.page (0).presetName.toString(), "plain");
}

TEST (StepLfoPresets, TextThatIsNoStepLfoPresetChangesNothing)
{
    FakeClipboard clipboard;
    StepLfoPages f;
    f.fill (0);
    auto& page = f.page (0);
    page.presetName = "kept";
    const auto before = f.presetValues (0);

    // The entries range from empty and plain text through an unclosed root, a foreign root and
    // sections without values to a document type with an entity. The last one would hold a usable
    // level if the entity were expanded.
    const char* const texts[] = {
        "",
        "not xml at all",
        "<steplfo><stepwave wf_step1=\"0.5\"/>",
        "<steplfo/>",
        "<mpe1><poinst1 x=\"0\" y=\"0\"/><poinst2 x=\"1\" y=\"1\"/></mpe1>",
        "<steplfo><numbsliders spd=\"1\"/></steplfo>",
        "<steplfo><stepwave/><steprate/></steplfo>",
        "<!DOCTYPE steplfo [<!ENTITY e \"1\">]><steplfo><stepwave wf_step1=\"&e;\"/></steplfo>",
    };
    for (auto* text : texts)
    {
        clipboard.text = text;
        page.handleMenuResult (ZelStepLfo_PresetMenuHandler::pasteItem);
        f.settle();
        // All texts go to the same page, so a value changed by one of them would also fail the
        // rounds after it.
        EXPECT_EQ (f.presetValues (0), before) << text;
        EXPECT_EQ (page.presetName.toString(), "kept") << text;
    }

    // A copied preset whose bytes are not UTF-8 (an overlong "/" in its name)
    // is refused as such a file is.
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::copyItem);
    auto bytes = clipboard.text.toStdString();
    // Without this check a failed search would hand npos to replace, which throws.
    ASSERT_NE (bytes.find ("\"kept\""), std::string::npos);
    // Six characters are replaced, the quotes included. The second hex escape ends before "p",
    // which is no hex digit, so the name continues as written.
    bytes.replace (bytes.find ("\"kept\""), 6, "\"ke\xc0\xafpt\"");
    clipboard.text = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::pasteItem);
    f.settle();
    EXPECT_EQ (page.presetName.toString(), "kept");

    // The same from a listed file: the path is taken, nothing else changes.
    (f.folder / "junk.zelmrvk").replaceWithText ("<morvik><foo/></morvik>");
    // The list has to be rebuilt to include the new file, which is the only preset there and so
    // gets the first ID.
    page.buildPresetMenu();
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::firstPresetItem);
    EXPECT_EQ (f.presetValues (0), before);
    EXPECT_EQ (page.currentPresetPath, (f.folder / "junk.zelmrvk").getFullPathName());
    // An ID past the listed presets does nothing.
    page.handleMenuResult (ZelStepLfo_PresetMenuHandler::firstPresetItem + 1);
    EXPECT_EQ (f.presetValues (0), before);
}

TEST (StepLfoPresets, OutsideNumbersAreClampedAndMissingOnesFallBack)
{
    FakeClipboard clipboard;
    StepLfoPages f;
    // Filled first, so that a fallback differs from what was there: step 4 was locked and step 3
    // was off, and neither is named in the text below.
    f.fill (0);
    clipboard.text = "<steplfo presetname=\"odd\">"
                     "<stepwave wf_step1=\"nan\" wf_step2=\"1e30\" wf_wave3=\"inf\" wf_wave4=\"3.0\" wf_wave5=\"99\""
                     " wf_step6=\"abc\" wf_wave6=\"-4\"/>"
                     "<steplock lock_step2=\"1\"/>"
                     "<steprate rate_mode1_step1=\"1e9\" rate_mode2_step1=\"-inf\" rate_mode1_step2=\"-3\"/>"
                     "<steponoff onoff_step2=\"0\"/>"
                     "<numbsliders start=\"nan\" size=\"40\" stepratemode=\"0\"/>"
                     "</steplfo>";
    f.page (0).handleMenuResult (ZelStepLfo_PresetMenuHandler::pasteItem);
    f.settle();

    struct Case { const char* suffix; int step; float expected; };
    // Finite numbers are limited to the range: 1e30 becomes level 1, wave 99 becomes 12 and a size
    // of 40 becomes 15. Non-finite ones take the fallback instead: the infinite wave gives 0 and
    // not 12, and the mode-2 rate of minus infinity gives 0.5 and not 0. Text that is no number
    // counts as 0, as the level of step 6 shows.
    const Case cases[] = {
        { "_slfo_vl", 1, 0.0f },   { "_slfo_vl", 2, 1.0f },    { "_slfo_vl", 6, 0.0f },  { "_slfo_vl", 9, 0.0f },
        { "_slfo_w", 3, 0.0f },    { "_slfo_w", 4, 3.0f },     { "_slfo_w", 5, 12.0f },  { "_slfo_w", 6, 0.0f },
        { "_slfo_lk", 2, 1.0f },   { "_slfo_lk", 4, 0.0f },
        { "_slfo_m1_r", 1, 25.0f }, { "_slfo_m2_r", 1, 0.5f }, { "_slfo_m1_r", 2, 0.0f }, { "_slfo_m1_r", 9, 0.0f },
        { "_slfo_m2_r", 9, 0.5f },
        { "_slfo_on", 2, 0.0f },   { "_slfo_on", 3, 1.0f },
        // Missing "spd" selects "1/8" and missing "swing" is 0, not the parameter defaults.
        { "_slfo_spd", 0, 6.0f },  { "_slfo_swg", 0, 0.0f },   { "_slfo_start", 0, 0.0f }, { "_slfo_size", 0, 15.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (f.param (0, c.suffix, c.step), c.expected) << c.suffix << c.step;

    // Each slot draws the wave its parameter holds.
    EXPECT_EQ (f.page (0).stepPanel.levelSliders[3].getTextValueSuffix(), "3");
    EXPECT_EQ (f.page (0).stepPanel.levelSliders[4].getTextValueSuffix(), "12");
    EXPECT_EQ (f.page (0).controlPanel.speedMenu.getText(), "1/8");
}

TEST (StepLfoPresets, MenuListsTheFolderAndEverySubfolderAtTheTop)
{
    StepLfoPages f;
    auto& page = f.page (0);
    (f.folder / "A/X").createDirectory();
    // The presets lie at three depths, and "d.txt" must not be listed.
    for (auto* name : { "A/a1.zelmrvk", "A/X/x1.zelmrvk", "b.zelmrvk", "c.zelmrvk", "d.txt" })
        (f.folder / name).replaceWithText ("<morvik/>");

    // Has to exist before the menu is shown, as it catches the menu and its options.
    MenuCapture capture;
    f.page (0).setBounds (0, 0, 1000, 400);
    page.showPresetMenu();
    ASSERT_TRUE (capture.opened());
    EXPECT_EQ (capture.options.getMinimumWidth(), 120);
    EXPECT_EQ (capture.options.getStandardItemHeight(), 36);

    std::vector<std::pair<int, juce::String>> top;
    // Separators are recorded with ID -1. Submenus have ID 0, because only the presets inside them
    // can be chosen.
    for (const auto& item : capture.items())
        top.push_back ({ item.separator ? -1 : item.id, item.text });
    const std::vector<std::pair<int, juce::String>> expected = {
        { 1000, "Save" }, { 1001, "Save as..." }, { 1002, "Copy to Clipboard" }, { 1003, "Paste From Clipboard" },
        { -1, "" },       { 0, "A" },           { 0, "X" },                  { 1008, "b" },
        { 1009, "c" },    { -1, "" },           { 1004, "Open Preset Folder" }, { 1005, "Set Preset Folder" },
    };
    // Folder X lies inside A but gets its own submenu beside it. The IDs count through the
    // submenus first: a1 and x1 take 1006 and 1007, so b starts at 1008.
    EXPECT_EQ (top, expected);
    ASSERT_EQ (page.presetPaths.size(), 4);
    // The paths follow the order of the IDs, so an ID minus the first preset ID is the index into
    // this list.
    EXPECT_EQ (page.presetPaths[0], (f.folder / "A/a1.zelmrvk").getFullPathName());
    EXPECT_EQ (page.presetPaths[1], (f.folder / "A/X/x1.zelmrvk").getFullPathName());

    // Without a preset folder one separator stands between the two groups.
    f.h.processor().stepLfoPresetFolder = {};
    juce::StringArray texts;
    const auto menu = page.buildPresetMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? "-" : it.getItem().text);
    EXPECT_EQ (texts.joinIntoString ("|"),
               "Save|Save as...|Copy to Clipboard|Paste From Clipboard|-|Open Preset Folder|Set Preset Folder");
    // The earlier paths must be gone, or an ID from the old menu could still load a file.
    EXPECT_TRUE (page.presetPaths.isEmpty());
}

TEST (StepLfoPresets, SetPresetFolderIsSavedInTheSettings)
{
    StepLfoPages f;
    const auto chosen = f.folder / "mine";
    chosen.createDirectory();
    // The folder is chosen on the fourth unit's page but kept in the processor, so it is not tied
    // to one unit.
    f.page (3).onFolderChosen (chosen);
    EXPECT_EQ (f.h.processor().stepLfoPresetFolder, chosen.getFullPathName());
    EXPECT_EQ (settingInFile ("presetLocation_steplfo"), chosen.getFullPathName());

    // An empty answer changes nothing.
    f.page (3).onFolderChosen (juce::File());
    EXPECT_EQ (f.h.processor().stepLfoPresetFolder, chosen.getFullPathName());
}
