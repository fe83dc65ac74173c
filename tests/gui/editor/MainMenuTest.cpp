/*
 * Checks the main menu from both ends: the popup menu that ZelMainMenuHandler builds from a colour
 * mode, an item height and an editor width, and the commands an editor carries out for a menu id.
 * Tests of the menu's content flatten it into rows and compare those with literal tables. The
 * command tests open a HeadlessEditor, hand ids straight to handleMenuCommand without showing a
 * menu, and read the outcome from the processor, the child components, the settings file or the
 * pixels of a snapshot. Stored settings are cleared before an editor opens, so that one test's
 * choices do not reach the next.
 */
#include "EditorTestSupport.h"

#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/theme/ColourTheme.h"

using zqtest::HeadlessEditor;

namespace
{
// One menu entry, reduced to what the tests compare. The default for ticked lets separators and
// expected rows be written with two values.
struct Row
{
    juce::String text;
    int id;          // 0 for a separator, -1 for a submenu
    bool ticked = false;
};

// Flattens one level, in menu order, which the index by index comparisons rely on. A submenu
// becomes a single row with id -1, whatever its own item id is; its entries need a second call on
// the result of subMenuOf.
std::vector<Row> rowsOf (const juce::PopupMenu& menu)
{
    std::vector<Row> rows;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
            rows.push_back ({ "---", 0 });
        else
            rows.push_back ({ item.text, item.subMenu != nullptr ? -1 : item.itemID, item.isTicked });
    }

    return rows;
}

// The first entry with this text wins. Null means either that no entry matches or that the match
// has no submenu. The pointer belongs to the item inside the menu, so the menu has to outlive it.
const juce::PopupMenu* subMenuOf (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == text)
            return it.getItem().subMenu.get();
    return nullptr;
}
} // namespace

TEST (MainMenu, ItemsAndIdsInOrder)
{
    const auto menu = ZelMainMenuHandler::buildMainMenu (1);
    // The ids are written as plain numbers and not as MainMenuIds constants, so a change to an id
    // the menu hands out fails here.
    const std::vector<std::pair<juce::String, int>> expected {
        { "Initialize All Param Values", 100000003 }, { "---", 0 },
        { "Set Preset Folder Location", 100000006 }, { "Open Preset Folder", 100000007 }, { "---", 0 },
        { "Color Mode", -1 }, { "---", 0 },
        { "Resize", -1 }, { "---", 0 },
        { "Reset Window Size", 100000014 }, { "---", 0 },
        { "Visit Zelvane", 100000008 }, { "Go to Manual Page", 100000009 }, { "Bug Report", 100000010 }, { "---", 0 },
        { "About", 100000013 },
    };

    const auto rows = rowsOf (menu);
    // This has to stop the test on a mismatch: the loop below runs to rows.size() and indexes both
    // vectors, so a shorter expected table would be read past its end.
    ASSERT_EQ (rows.size(), expected.size());

    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ (rows[i].text, expected[i].first) << i;
        EXPECT_EQ (rows[i].id, expected[i].second) << i;
    }

    const auto* sizes = subMenuOf (menu, "Resize");
    ASSERT_NE (sizes, nullptr);
    const auto sizeRows = rowsOf (*sizes);
    ASSERT_EQ (sizeRows.size(), 16u);

    for (int i = 0; i < 16; ++i)
    {
        // Index 0 is "50%" with id 100000019 and index 15 is "200%" with id 100000034, which ends
        // just below the first colour mode id, 100000035.
        EXPECT_EQ (sizeRows[(size_t) i].text, juce::String (50 + 10 * i) + "%");
        EXPECT_EQ (sizeRows[(size_t) i].id, 100000019 + i);
        // The menu was built without an editor width, so there is no size to tick.
        EXPECT_FALSE (sizeRows[(size_t) i].ticked);
    }
}

TEST (MainMenu, WebItemsAreDisabledAndSayWhy)
{
    // Nothing is published for them: no item may open a page that does not exist.
    const auto menu = ZelMainMenuHandler::buildMainMenu (1, 27);
    int found = 0;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        // Picks the three web items by their id range. If the ids moved, the loop would check
        // nothing and still pass, which is why the matches are counted and compared with 3
        // afterwards.
        if (item.itemID < MainMenuIds::visitMaker || item.itemID > MainMenuIds::bugReport)
            continue;

        SCOPED_TRACE (item.text.toStdString());
        ++found;
        EXPECT_FALSE (item.isEnabled);
        // The reason reaches the user as a tooltip, so the item's custom component must also be a
        // TooltipClient. A failed cast gives null and ends the test before the tooltip is read.
        auto* tip = dynamic_cast<juce::TooltipClient*> (item.customComponent.get());
        ASSERT_NE (tip, nullptr);
        EXPECT_TRUE (tip->getTooltip().containsIgnoreCase ("no ")) << tip->getTooltip();

        // Drawn at the menu's item height like its neighbours.
        int w = 0, h = 0;
        item.customComponent->getIdealSize (w, h);
        EXPECT_EQ (h, 27);
        EXPECT_GT (w, 0);
    }

    EXPECT_EQ (found, 3);

    // A stray id of theirs does nothing (no preset is loaded, no window shown).
    zqtest::clearSettingsFile();
    // This test does not use the fixture, so it clears the settings itself, and does so before the
    // editor exists.
    HeadlessEditor h;
    const auto name = h.processor().presetNameValue.toString();
    for (int id = MainMenuIds::visitMaker; id <= MainMenuIds::bugReport; ++id)
        h.editor().handleMenuCommand (id);
    EXPECT_EQ (h.editor().getMessageWindow(), nullptr);
    EXPECT_EQ (h.processor().presetNameValue.toString(), name);
}

TEST (MainMenu, ColourModeItemsTickTheCurrentMode)
{
    // Text, id and mode follow three separate orders. Black stands second, has id 100000036 and
    // selects mode 4; Dark Yellow is listed after Purple although its id, 100000040, is lower.
    const std::vector<std::tuple<juce::String, int, int>> expected {
        { "Default", 100000035, 1 }, { "Black", 100000036, 4 },       { "Red", 100000037, 0 },
        { "Grey", 100000038, 3 },    { "Blue", 100000039, 2 },        { "Green", 100000041, 6 },
        { "Purple", 100000042, 7 },  { "Dark Yellow", 100000040, 5 }, { "Dark Red", 100000043, 8 },
        { "Dark Blue", 100000044, 9 }, { "Dark Green", 100000045, 10 }, { "Brown", 100000046, 11 },
    };

    // The twelve rows carry twelve different modes, 0 to 11, so in each pass exactly one row is
    // expected to be ticked.
    for (int mode = 0; mode < 12; ++mode)
    {
        const auto menu = ZelMainMenuHandler::buildMainMenu (mode);
        const auto rows = rowsOf (*subMenuOf (menu, "Color Mode"));
        ASSERT_EQ (rows.size(), expected.size());

        for (size_t i = 0; i < rows.size(); ++i)
        {
            // The table is indexed by the distance from the first colour id: Blue, 100000039,
            // reads entry 4, which must hold mode 2.
            const auto& [text, id, itemMode] = expected[i];
            EXPECT_EQ (rows[i].text, text);
            EXPECT_EQ (rows[i].id, id);
            EXPECT_EQ (rows[i].ticked, itemMode == mode) << text << " in mode " << mode;
            // The id selects its mode through the editor's table.
            EXPECT_EQ (ZelQuintara2AudioProcessorEditor::colourModeTable[(size_t) (id - 100000035)], itemMode);
        }
    }
}

TEST (MainMenu, SizesComeFromTheEditorWidth)
{
    // For an editor 1140 wide the minimum width is a fifth, 1140 / 5 = 228. The 16 comes back as
    // the column limit, and the point 10, 20 becomes an empty target area at that spot.
    const auto options = ZelMainMenuHandler::menuOptions ({ 0, 0, 1140, 650 }, nullptr, 16, { 10, 20 });
    EXPECT_EQ (options.getMinimumWidth(), 228);
    EXPECT_EQ (options.getStandardItemHeight(), 27);
    EXPECT_EQ (options.getMaximumNumColumns(), 16);
    EXPECT_EQ (options.getTargetScreenArea(), juce::Rectangle<int> (10, 20, 0, 0));
}

// Starts each test from cleared settings. ColourModeRecolours, for one, leaves a "colormode" entry
// in the file that a later editor would open with.
class MainMenuCommands : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};

TEST_F (MainMenuCommands, ResizeItemsTickTheEditorsSize)
{
    HeadlessEditor h;
    // Builds a new menu for the editor's current width on each call. It collects the ticked rows
    // instead of stopping at the first, so comparing with a one-element vector also shows that no
    // second size is ticked.
    auto tickedSizes = [&]
    {
        const auto menu = ZelMainMenuHandler::buildMainMenu (1, 0, h.editor().getWidth());
        std::vector<juce::String> ticked;
        for (const auto& row : rowsOf (*subMenuOf (menu, "Resize")))
            if (row.ticked)
                ticked.push_back (row.text);
        return ticked;
    };

    // With the bottom area shown and hidden: the heights differ, the widths do not.
    for (const bool bottom : { true, false })
    {
        h.editor().setBottomPanelShown (bottom);

        for (int id = MainMenuIds::resizeFirst; id <= MainMenuIds::resizeLast; ++id)
        {
            h.editor().handleMenuCommand (id);
            // The id's distance from resizeFirst gives the size in steps of ten: resizeFirst + 3
            // is 50 + 30, so "80%".
            const auto text = juce::String (50 + 10 * (id - MainMenuIds::resizeFirst)) + "%";
            EXPECT_EQ (tickedSizes(), std::vector<juce::String> { text }) << "bottom " << bottom;
        }
    }

    // A width the host chose is none of the sizes.
    h.editor().setSize (1234, 704);
    // With 1140 as the width at 100 %, 1234 lies between that and the 1254 of 110 %. The menu must
    // not round it to the nearer size.
    EXPECT_TRUE (tickedSizes().empty());
}

TEST_F (MainMenuCommands, ColourModeRecolours)
{
    HeadlessEditor h;
    // With cleared settings the editor opens in mode 1. The checks below depend on the start
    // differing from mode 4.
    EXPECT_EQ (h.mainPanel().colourMode, 1);
    const auto before = h.snapshot();

    h.editor().handleMenuCommand (100000036); // Black
    // One command has to arrive in several places: the processor, the main panel and the menu bar
    // it contains, the background's colour and the settings file, where the mode is stored as
    // text.
    EXPECT_EQ (h.processor().colourMode, 4);
    EXPECT_EQ (h.mainPanel().colourMode, 4);
    EXPECT_EQ (h.menuBar().colourMode, 4);
    EXPECT_EQ (h.mainPanel().getBackground().getColour(), (*h.mainPanel().theme).forMode (1, 4));
    EXPECT_EQ (zqtest::settingInFile ("colormode"), "4");

    // The window looks different: the ground of the content changed colour.
    const auto after = h.snapshot();
    // A point just inside the sequencer panel's corner, converted to the editor's coordinates
    // because the snapshots show the whole editor. Taking it from the live layout keeps the probe
    // on the panel if the panel moves.
    const auto probe = h.editor().getLocalArea (h.mainPanel().getSeqModePanel(), juce::Rectangle<int> (2, 2, 1, 1)).getPosition();
    EXPECT_NE (before.getPixelAt (probe.x, probe.y), after.getPixelAt (probe.x, probe.y));
    EXPECT_EQ (after.getPixelAt (probe.x, probe.y), (*h.mainPanel().theme).forMode (1, 4));

    // The next editor opens in the stored mode.
    h.close();
    h.open();
    EXPECT_EQ (h.mainPanel().colourMode, 4);
}

TEST_F (MainMenuCommands, InitializeResetsParametersAndTheCurrentPreset)
{
    HeadlessEditor h;
    // The parameter, the path and the name are first moved away from their initial state.
    // Otherwise the checks would pass even if the command did nothing.
    h.setParameter ("seq_shuffle", 0.4f);
    h.processor().setCurrentPresetPath ("/somewhere/Lead.zip");
    h.processor().setPresetName ("Lead");

    h.editor().handleMenuCommand (MainMenuIds::initialiseAll);
    auto* shuffle = h.processor().getValueTreeState().getParameter ("seq_shuffle");
    EXPECT_FLOAT_EQ (shuffle->getValue(), shuffle->getDefaultValue());
    EXPECT_EQ (h.processor().presetNameValue.toString(), "init*");
    EXPECT_TRUE (h.processor().currentPresetPath.isEmpty());
    // The processor's values are read directly after the command, but the button may catch up only
    // when messages are dispatched, so its text is waited for.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.menuBar().presetButton.getButtonText() == "init*"; }));
}

TEST_F (MainMenuCommands, AboutCoversTheEditorAndAClickHidesIt)
{
    HeadlessEditor h;
    h.editor().handleMenuCommand (MainMenuIds::about);
    auto* about = dynamic_cast<ZelMessageWindow*> (h.editor().getMessageWindow());
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getParentComponent(), &h.editor());
    // The window spans the whole editor, so a click anywhere in the editor's area lands on it.
    EXPECT_EQ (about->getBounds(), h.editor().getLocalBounds());
    EXPECT_TRUE (about->isVisible());
    EXPECT_TRUE (about->getText().startsWith ("Zel-Quintara2\n"));
    // Name, version, maker and year.
    for (const auto* part : { "Version 1.4.61", "Zelvane", "2026", "VST is a trademark" })
        EXPECT_TRUE (about->getText().contains (part)) << part;

    // Opaque black around the box, which holds the text: nothing of the
    // editor shows through, and no shadow shades the black.
    const auto shot = h.snapshot();
    const auto box = about->getBoxArea();
    // The points lie at the left edge of the editor, just left of the box, just below it and off
    // its lower right corner, where a drop shadow would be seen first.
    for (const auto at : { juce::Point<int> (3, h.editor().getHeight() / 2), juce::Point<int> (box.getX() - 2, box.getCentreY()),
                           juce::Point<int> (box.getCentreX(), box.getBottom() + 2), juce::Point<int> (box.getRight() + 3, box.getBottom() + 3) })
        EXPECT_EQ (shot.getPixelAt (at.x, at.y), juce::Colour (0xff000000)) << at.toString();
    EXPECT_EQ (shot.getPixelAt (box.getX() + 2, box.getY() + 2), juce::Colour (0xff202020));
    int inked = 0;
    const auto text = about->getTextArea();
    // Samples every second pixel in both directions. The box colour 0x20 has a brightness of about
    // 0.13, so anything above 0.5 can only come from the lighter text.
    for (int y = text.getY(); y < text.getBottom(); y += 2)
        for (int x = text.getX(); x < text.getRight(); x += 2)
            inked += shot.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    EXPECT_GT (inked, 0) << "the text is drawn";

    zqtest::pressOn (*about);
    EXPECT_FALSE (about->isVisible());
    // Index 0 is the back of the child order. The click hides the window and sends it behind its
    // siblings, but leaves it a child of the editor.
    EXPECT_EQ (h.editor().getIndexOfChildComponent (about), 0);

    // Another About replaces the window.
    h.editor().handleMenuCommand (MainMenuIds::about);
    // The window is fetched again because the second command replaces it, and the pointer from
    // before must not be used any more.
    EXPECT_TRUE (h.editor().getMessageWindow()->isVisible());
}

TEST_F (MainMenuCommands, MissingPresetFolderIsReportedAtTheMenuButton)
{
    HeadlessEditor h;
    h.processor().presetFolderValue = "/no/such/folder";
    h.editor().handleMenuCommand (MainMenuIds::openPresetFolder);

    auto* box = h.find<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    // The message sits inside the call-out, so the search starts from the box and not from the
    // editor.
    auto* message = HeadlessEditor::findIn<ZelMessageWindow> (*box, {});
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getText(), "Preset folder not found");
    EXPECT_EQ (message->getWidth(), 195);
    EXPECT_EQ (message->getHeight(), 130);
    // The message fills the call-out as a dialog of its own colour, with no
    // black ground and a text that reads at its size.
    EXPECT_EQ (message->getBoxArea(), message->getLocalBounds());
    EXPECT_GT (message->getTextArea().getHeight(), message->getHeight() / 2);
    const auto drawn = message->createComponentSnapshot (message->getLocalBounds());
    // The shared pointer gives the one theme instance in use by the process, and the snapshot is
    // of the message alone, so pixel 2, 2 is its own ground and not something behind it.
    juce::SharedResourcePointer<ColourTheme> theme;
    EXPECT_EQ (drawn.getPixelAt (2, 2), (*theme)[650]);

    // A click in the box closes it.
    zqtest::pressOn (*message);
    // The call-out disappears only after messages have run, so its absence is waited for. Neither
    // box nor message may be touched after this.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));
}

// "Open Preset Folder" hands the folder to xdg-open as one argument: a name
// with shell syntax in it is a name, never a command.
TEST_F (MainMenuCommands, OpenPresetFolderRunsNoShell)
{
    EXPECT_EQ (DesktopLauncher::openCommand ("/a b/$(x)"), juce::StringArray ({ "xdg-open", "/a b/$(x)" }));

    zqtest::ScratchFolder scratch;
    const auto bin = scratch / "bin";
    bin.createDirectory();
    const auto record = scratch / "opened.txt";
    const auto fake = bin.getChildFile ("xdg-open");
    fake.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record.getFullPathName() + ".part'\n"
                          "mv '" + record.getFullPathName() + ".part' '" + record.getFullPathName() + "'\n",
                          false, false, "\n");
    fake.setExecutePermission (true);

    // The folder's name holds quotes, a $(touch ...) and backticks. Had a shell expanded it, the
    // marker file would exist afterwards. The marker's path brings slashes with it, so this is a
    // nested path and createDirectory makes the levels in between.
    const auto marker = scratch / "ran";
    const auto folder = scratch / ("presets \"$(touch " + marker.getFullPathName() + ")\" `touch " + marker.getFullPathName() + "`");
    ASSERT_TRUE (folder.createDirectory());

    // juce::String copies the text. That matters because setenv may invalidate the pointer getenv
    // returned.
    const juce::String oldPath (std::getenv ("PATH"));
    setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    {
        HeadlessEditor h;
        h.processor().presetFolderValue = folder.getFullPathName();
        h.editor().handleMenuCommand (MainMenuIds::openPresetFolder);
        EXPECT_EQ (h.find<juce::CallOutBox>(), nullptr);
        // Waiting inside the block lets the script finish before PATH is put back and the record
        // is read.
        EXPECT_TRUE (zqtest::pumpUntil ([&] { return record.existsAsFile(); }));
    }

    setenv ("PATH", oldPath.toRawUTF8(), 1);

    juce::StringArray lines;
    lines.addLines (record.loadFileAsString());
    // One argument, and it is the folder's name character for character: no splitting at spaces
    // and no expansion.
    EXPECT_EQ (lines[0], "1");
    EXPECT_EQ (lines[1], folder.getFullPathName());
    EXPECT_FALSE (marker.exists());
}

TEST_F (MainMenuCommands, EveryChooserOfTheEditorOpensInsideIt)
{
    HeadlessEditor h;
    zqtest::ScratchFolder folder;
    // The folder "presets" is not created here, so the choosers also have to open when their
    // starting folder is missing.
    h.processor().presetFolderValue = (folder / "presets").getFullPathName();

    struct Case
    {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        { "Set Preset Folder", [&] { h.editor().handleMenuCommand (MainMenuIds::setPresetFolder); } },
        { "Save As", [&] { h.editor().handleMenuCommand (MainMenuIds::saveAsNew); } },
    };

    for (const auto& c : cases)
    {
        c.open();
        auto* dialog = h.find<juce::FileChooserDialogBox>();
        ASSERT_NE (dialog, nullptr) << c.what;
        EXPECT_FALSE (dialog->isOnDesktop()) << c.what;
        // The dialog need not be a direct child, so its bounds are converted to the editor's
        // coordinates before they are compared.
        EXPECT_TRUE (h.editor().getLocalBounds().contains (h.editor().getLocalArea (dialog, dialog->getLocalBounds())))
            << c.what;

        // Ends the dialog with result 0, then waits until it is gone. Without the wait the next
        // case could find this dialog and pass without opening its own.
        dialog->exitModalState (0);
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::FileChooserDialogBox>() == nullptr; })) << c.what;
    }
}
