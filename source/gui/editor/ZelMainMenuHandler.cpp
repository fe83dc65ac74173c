/*
 * Builds the main and preset menus, shows them asynchronously and reports the chosen id through
 * one virtual call. The main menu is made from fixed items plus the current mode and width. The
 * preset menu comes from a folder scan that appends to presetList in step with the menu items, so
 * an id maps back to a path until the next rebuild. A rebuild therefore has to come before any
 * lookup by id, and ids from an earlier menu no longer hold after it.
 */
#include "gui/editor/ZelMainMenuHandler.h"

#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/theme/ColourTheme.h"

namespace
{
// Colour-mode items in menu order; an item's id selects its mode.
constexpr int colourItemsInMenuOrder[] = { 100000035, 100000036, 100000037, 100000038, 100000039, 100000041,
                                           100000042, 100000040, 100000043, 100000044, 100000045, 100000046 };

// Lists one level only, without hidden entries. All results share a parent folder, so comparing
// full paths orders them by name.
juce::Array<juce::File> sortedChildren (const juce::File& folder, int whatToLookFor, const juce::String& pattern)
{
    auto found = folder.findChildFiles (whatToLookFor | juce::File::ignoreHiddenFiles, false, pattern);

    struct ByPathIgnoringCase
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
        }
    } order;

    // The second argument keeps entries that compare equal, such as names differing only in case,
    // in the order they were found.
    found.sort (order, true);
    return found;
}

// A main-menu item this build cannot carry out: drawn disabled like any
// other, with a tooltip (shown by the bottom bar's tip line) that says why.
class UnavailableMenuItem : public juce::PopupMenu::CustomComponent,
                            public juce::SettableTooltipClient
{
public:
    UnavailableMenuItem (const juce::String& itemText, const juce::String& why, int itemHeight)
        : juce::PopupMenu::CustomComponent (false), text (itemText), standardItemHeight (itemHeight)
    {
        setName (itemText);
        setTooltip (why);
    }

    void getIdealSize (int& idealWidth, int& idealHeight) override
    {
        // Measures through the look-and-feel with the menu's standard height, so the item lines up
        // with the ones the menu draws itself.
        getLookAndFeel().getIdealPopupMenuItemSize (text, false, standardItemHeight, idealWidth, idealHeight);
    }

    void paint (juce::Graphics& g) override
    {
        // The flags are separator, active, highlighted, ticked and submenu. With active and
        // highlighted both false, the item looks disabled and does not light up under the mouse.
        getLookAndFeel().drawPopupMenuItem (g, getLocalBounds(), false, false, false, false, false, text, {},
                                            nullptr, nullptr);
    }

private:
    juce::String text;
    int standardItemHeight;
};
} // namespace

ZelMainMenuHandler::ZelMainMenuHandler() = default;

const std::array<ZelMainMenuHandler::UnavailableItem, 3>& ZelMainMenuHandler::unavailableItems()
{
    using namespace MainMenuIds;
    static const std::array<UnavailableItem, 3> items {
        UnavailableItem { visitMaker, "Visit Zelvane", "Zelvane has no web site to open yet" },
        UnavailableItem { manualPage, "Go to Manual Page", "No manual is published yet" },
        UnavailableItem { bugReport, "Bug Report", "No bug-report page is published yet" }
    };
    return items;
}

juce::PopupMenu ZelMainMenuHandler::buildMainMenu (int colourMode, int standardItemHeight, int editorWidth)
{
    using namespace MainMenuIds;
    juce::PopupMenu colours;

    for (const int id : colourItemsInMenuOrder)
    {
        const int mode = ColourModes::modeForMenuItem (id);
        colours.addItem (id, ColourModes::nameOf (mode), true, mode == colourMode);
    }

    juce::PopupMenu sizes;

    // Labels rise in steps of ten from 50%: the id three after resizeFirst reads 80%. The tick
    // compares widths only, so the editor's height plays no part.
    for (int id = resizeFirst; id <= resizeLast; ++id)
        sizes.addItem (id, juce::String (50 + 10 * (id - resizeFirst)) + "%", true,
                       EditorGeometry::sizeForScale (EditorGeometry::scaleForResizeItem (id), true).x == editorWidth);

    juce::PopupMenu menu;
    menu.addItem (initialiseAll, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (setPresetFolder, "Set Preset Folder Location");
    menu.addItem (openPresetFolder, "Open Preset Folder");
    menu.addSeparator();
    menu.addSubMenu ("Color Mode", colours);
    menu.addSeparator();
    menu.addSubMenu ("Resize", sizes);
    menu.addSeparator();
    menu.addItem (resetWindowSize, "Reset Window Size");
    menu.addSeparator();

    for (const auto& unavailable : unavailableItems())
    {
        juce::PopupMenu::Item item (unavailable.text);
        item.itemID = unavailable.id;
        item.isEnabled = false;
        // The item holds its custom component by a reference-counted pointer, which takes over the
        // raw new and frees it with the last copy of the menu.
        item.customComponent = new UnavailableMenuItem (unavailable.text, unavailable.why, standardItemHeight);
        menu.addItem (std::move (item));
    }

    menu.addSeparator();
    menu.addItem (about, "About");
    return menu;
}

juce::PopupMenu::Options ZelMainMenuHandler::menuOptions (juce::Rectangle<int> area, juce::Component* target,
                                                          int maxColumns, juce::Point<int> at)
{
    const float w = (float) area.getWidth();
    // withTargetComponent also sets the target area to the component's screen bounds, so
    // withTargetScreenArea has to follow it to win. The zero-sized area opens the menu at the
    // given point. An area 1140 wide gives a minimum width of 228 and items 27 high.
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (0.2f * w))
        .withStandardItemHeight ((int) (0.024f * w))
        .withTargetComponent (target)
        .withTargetScreenArea ({ at.x, at.y, 0, 0 })
        .withMaximumNumColumns (maxColumns);
}

void ZelMainMenuHandler::showMenu (juce::PopupMenu menu, juce::Rectangle<int> area, juce::Component* target,
                                   int maxColumns)
{
    if (target == nullptr)
        return;

    const auto at = juce::Desktop::getMousePosition();
    // The menu may close long after this call returns, so the callback checks a pointer that turns
    // null when the target is deleted. A result of 0 means the menu was dismissed.
    juce::Component::SafePointer<juce::Component> alive (target);

    menu.showMenuAsync (menuOptions (area, target, maxColumns, at),
                        [this, alive] (int result)
                        {
                            // The handler is the editor: gone with its target.
                            if (alive != nullptr && result > 0)
                                handleMenuCommand (result);
                        });
}

void ZelMainMenuHandler::showMainMenu (juce::Rectangle<int> area, int colourMode, juce::Component* target)
{
    // These options are built only to read the item height from them, so that the custom-drawn
    // items use the same value as the menu shown below. The position is irrelevant here.
    showMenu (buildMainMenu (colourMode, menuOptions (area, target, 16, {}).getStandardItemHeight(), area.getWidth()),
              area, target, 16);
}

void ZelMainMenuHandler::showPresetMenu (juce::Rectangle<int> area, const juce::String& presetFolderPath,
                                         const juce::String& currentPresetPath, juce::Component* target)
{
    // With both paths empty nothing opens, and presetList stays as the last rebuild left it.
    if (target == nullptr || (presetFolderPath.isEmpty() && currentPresetPath.isEmpty()))
        return;

    auto menu = rebuildPresetList (presetFolderPath, currentPresetPath);

    // An empty menu would not open at all.
    if (menu.getNumItems() == 0)
        menu.addSectionHeader ("No presets saved yet");

    showMenu (std::move (menu), area, target, 8);
}

juce::PopupMenu ZelMainMenuHandler::rebuildPresetList (const juce::String& presetFolderPath,
                                                       const juce::String& currentPresetPath)
{
    // Clearing the list restarts ids at 1, and clearing the flag allows one new tick.
    presetList.clear();
    currentPresetFound = false;
    juce::PopupMenu menu;

    // juce::File expects an absolute path, so an empty or relative string is filtered out before a
    // File is made from it.
    const bool folderUsable = juce::File::isAbsolutePath (presetFolderPath);
    if (folderUsable)
        listPresetFiles (menu, juce::File (presetFolderPath), currentPresetPath);

    if (! juce::File::isAbsolutePath (currentPresetPath))
        return menu;

    const juce::File current (currentPresetPath);
    const auto currentFolder = current.getParentDirectory();
    // A preset directly in the folder or at any depth below it counts as covered by the scan. With
    // the folder /P, /P/A/x.zip adds nothing, while /Q/y.zip adds the header "Q" and the presets
    // directly in /Q.
    const bool insideFolder = folderUsable
                              && (currentFolder == juce::File (presetFolderPath) || currentFolder.isAChildOf (juce::File (presetFolderPath)));

    if (! insideFolder && current.existsAsFile())
    {
        if (menu.getNumItems() > 0)
            menu.addSeparator();
        menu.addSectionHeader (currentFolder.getFileName());
        addPresetFolderToMenu (currentFolder, menu, currentPresetPath);
    }

    return menu;
}

void ZelMainMenuHandler::listPresetFiles (juce::PopupMenu& menu, const juce::File& folder,
                                          const juce::String& currentPresetPath)
{
    for (const auto& sub : sortedChildren (folder, juce::File::findDirectories, "*"))
    {
        // A link back up the tree would list forever.
        if (sub.isSymbolicLink())
            continue;

        juce::PopupMenu subMenu;

        // Both branches end with the files of sub itself; the recursive one puts its sub-folders
        // first. A folder without presets still adds an entry, so the menu then does not count as
        // empty.
        if (! sortedChildren (sub, juce::File::findDirectories, "*").isEmpty())
            listPresetFiles (subMenu, sub, currentPresetPath);
        else
            addPresetFolderToMenu (sub, subMenu, currentPresetPath);

        menu.addSubMenu (sub.getFileName(), subMenu, true);
    }

    // Running last gives the folder's own files the highest ids: a sub-folder with two presets
    // takes 1 and 2, and a file beside it takes 3.
    addPresetFolderToMenu (folder, menu, currentPresetPath);
}

void ZelMainMenuHandler::addPresetFolderToMenu (const juce::File& folder, juce::PopupMenu& menu,
                                                const juce::String& currentPresetPath)
{
    for (const auto& file : sortedChildren (folder, juce::File::findFiles, filePattern))
    {
        const auto path = file.getFullPathName();
        // Only the first exact, case-sensitive match is ticked, even if the same path is listed
        // again.
        const bool ticked = ! currentPresetFound && path == currentPresetPath;
        currentPresetFound = currentPresetFound || ticked;
        // The id is taken before the path is appended, which makes it the path's index + 1. With
        // four paths listed, the next item gets id 5 and its path lands at index 4, where
        // getPresetFileForId looks for it.
        menu.addItem (presetList.size() + 1, file.getFileNameWithoutExtension(), true, ticked);
        presetList.add (path);
    }
}

juce::File ZelMainMenuHandler::getPresetFileForId (int id, juce::String& outPath) const
{
    if (id < 1 || id > presetList.size())
        return {};

    const auto& path = presetList[id - 1];
    const juce::File file (path);

    // The file may have been deleted since the scan. On this and the range failure above, outPath
    // is left untouched.
    if (! file.existsAsFile())
        return {};

    outPath = path;
    return file;
}
