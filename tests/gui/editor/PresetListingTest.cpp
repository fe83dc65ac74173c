/*
 * These tests build small folder trees on disk, have the menu handler list them as a popup menu,
 * and compare the result with the expected rows. The nested menu is first flattened into rows of
 * path, id and tick, so that order and nesting can be checked in one pass. Lookups by id depend on
 * the list left by the latest rebuild, so each test rebuilds before it asks for a path.
 */
#include "EditorTestSupport.h"

using zqtest::ScratchFolder;

namespace
{
struct Item
{
    juce::String path; // submenus joined with "/"
    int id;
    bool ticked;
};

// Walks the menu depth first: a submenu adds its own row, with id 0 and a trailing slash, before
// its children. The growing prefix turns "D" inside "Inner" inside "Deep" into "Deep/Inner/D".
void collect (const juce::PopupMenu& menu, const juce::String& prefix, std::vector<Item>& out)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();

        if (item.subMenu != nullptr)
        {
            out.push_back ({ prefix + item.text + "/", 0, false });
            collect (*item.subMenu, prefix + item.text + "/", out);
        }
        else
            out.push_back ({ prefix + item.text, item.itemID, item.isTicked });
    }
}

std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> out;
    collect (menu, {}, out);
    return out;
}

// The parent folder has to exist before the file can be written, so names such as
// "Deep/Inner/D.zip" work without further setup.
void touch (const juce::File& f)
{
    f.getParentDirectory().createDirectory();
    f.replaceWithText ("x");
}
} // namespace

TEST (PresetListing, SubfoldersFirstThenFilesSortedIgnoringCase)
{
    ScratchFolder d;
    // Covers what the listing leaves out (dot names, other extensions) and that only the last
    // ".zip" is dropped: "x.zip.zip" shows as "x.zip".
    for (const auto* name : { "b.zip", "A.zip", "Sub/C.zip", "x.zip.zip", "notes.txt", ".hidden.zip",
                              "a2.zip", "Deep/Inner/D.zip", "Deep/E.zip", "Empty/", ".Hidden/F.zip" })
    {
        if (juce::String (name).endsWith ("/"))
            (d / name).createDirectory();
        else
            touch (d / name);
    }

    ZelMainMenuHandler handler;
    const auto current = (d / "b.zip").getFullPathName();
    const auto items = itemsOf (handler.rebuildPresetList (d.get().getFullPathName(), current));

    // Depth first: a folder holding folders lists them, and its files after them.
    const std::vector<std::pair<juce::String, int>> expected {
        { "Deep/", 0 }, { "Deep/Inner/", 0 }, { "Deep/Inner/D", 1 }, { "Deep/E", 2 },
        { "Empty/", 0 },
        { "Sub/", 0 },  { "Sub/C", 3 },
        { "A", 4 },     { "a2", 5 }, { "b", 6 }, { "x.zip", 7 },
    };

    // Stops here on a mismatch, since the loop below indexes both lists by the same position.
    ASSERT_EQ (items.size(), expected.size());

    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].path, expected[i].first) << i;
        EXPECT_EQ (items[i].id, expected[i].second) << i;
        EXPECT_EQ (items[i].ticked, items[i].path == "b") << i;
    }

    // Ids are positions in the list of paths.
    const auto& list = handler.getPresetList();
    // Ids start at 1, so id 6 ("b") is list[5].
    ASSERT_EQ (list.size(), 7);
    EXPECT_EQ (list[0], (d / "Deep/Inner/D.zip").getFullPathName());
    EXPECT_EQ (list[5], current);

    juce::String path = "unchanged";
    EXPECT_EQ (handler.getPresetFileForId (4, path), d / "A.zip");
    EXPECT_EQ (path, (d / "A.zip").getFullPathName());

    // The successful lookup overwrote the path, so it is reset to show that failed lookups leave
    // it alone. With seven files, 0 and 8 lie just outside the valid ids.
    path = "unchanged";
    for (const int id : { 0, 8, -1 })
        EXPECT_EQ (handler.getPresetFileForId (id, path), juce::File());
    (d / "A.zip").deleteFile();
    // Id 4 is still in the list, but its file is now gone from disk.
    EXPECT_EQ (handler.getPresetFileForId (4, path), juce::File());
    EXPECT_EQ (path, "unchanged");
}

TEST (PresetListing, TicksOnlyAnExactPathOnce)
{
    ScratchFolder d;
    touch (d / "Lead.zip");

    ZelMainMenuHandler handler;
    auto ticked = [&] (const juce::String& current)
    {
        int n = 0;
        for (const auto& item : itemsOf (handler.rebuildPresetList (d.get().getFullPathName(), current)))
            n += item.ticked ? 1 : 0;
        return n;
    };

    EXPECT_EQ (ticked ((d / "Lead.zip").getFullPathName()), 1);
    EXPECT_EQ (ticked ((d / "lead.zip").getFullPathName()), 0);
    EXPECT_EQ (ticked (""), 0);
}

TEST (PresetListing, MissingFolderGivesAnEmptyMenuAndLinksAreNotFollowed)
{
    ZelMainMenuHandler handler;
    EXPECT_EQ (handler.rebuildPresetList ("/no/such/folder", {}).getNumItems(), 0);
    EXPECT_EQ (handler.rebuildPresetList ("", {}).getNumItems(), 0);
    EXPECT_TRUE (handler.getPresetList().isEmpty());

    // A link back to an ancestor would list for ever.
    ScratchFolder d;
    touch (d / "Sub/A.zip");
    ASSERT_TRUE (d.get().createSymbolicLink (d / "Sub/Loop", true));
    const auto items = itemsOf (handler.rebuildPresetList (d.get().getFullPathName(), {}));
    // The two rows are "Sub/" and "Sub/A"; "Loop" adds none.
    ASSERT_EQ (items.size(), 2u);
    EXPECT_EQ (items[1].path, "Sub/A");
}
