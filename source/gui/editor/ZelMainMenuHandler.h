#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The main menu and the preset menu of the menu bar: builds them, lists the
// preset folder into the preset menu and a list of files, and hands every
// chosen id to handleMenuCommand, which the editor carries out.
// Message thread only.
class ZelMainMenuHandler
{
public:
    ZelMainMenuHandler();
    virtual ~ZelMainMenuHandler() = default;

    virtual void handleMenuCommand (int /*id*/) {}

    // The main menu with the colour-mode item of the given mode ticked, and
    // the "Resize" item of the editor's width; the item height sizes the
    // items drawn here rather than by the menu.
    static juce::PopupMenu buildMainMenu (int colourMode, int standardItemHeight = 0, int editorWidth = 0);

    // Shown at the mouse pointer; the result arrives later through
    // handleMenuCommand (nothing for a dismissed menu or a missing target).
    void showMainMenu (juce::Rectangle<int> area, int colourMode, juce::Component* target);
    void showPresetMenu (juce::Rectangle<int> area, const juce::String& presetFolderPath,
                         const juce::String& currentPresetPath, juce::Component* target);

    // Clears the preset list and lists the folder into a new menu. A current
    // preset saved outside that folder brings its own folder's presets after
    // a header, so the menu and the arrows reach presets wherever they were
    // saved.
    juce::PopupMenu rebuildPresetList (const juce::String& presetFolderPath, const juce::String& currentPresetPath);

    // Sub-folders first (each a submenu, files of nested folders depth first),
    // then the folder's own files; ids are positions in the preset list + 1.
    void listPresetFiles (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPresetPath);
    void addPresetFolderToMenu (const juce::File& folder, juce::PopupMenu& menu, const juce::String& currentPresetPath);

    // The listed file of a preset-menu id, when it still exists as a file.
    juce::File getPresetFileForId (int id, juce::String& outPath) const;
    const juce::StringArray& getPresetList() const noexcept { return presetList; }

    // Options shared by both menus: sizes from the width of the given area.
    static juce::PopupMenu::Options menuOptions (juce::Rectangle<int> area, juce::Component* target, int maxColumns,
                                                 juce::Point<int> at);

    // The web items (the maker's site, the manual, the contact page): nothing
    // is published to open, so each is shown disabled with its reason as the tooltip.
    struct UnavailableItem
    {
        int id;
        const char* text;
        const char* why;
    };
    static const std::array<UnavailableItem, 3>& unavailableItems();

protected:
    juce::StringArray presetList;
    const juce::String filePattern { "*.zip" };
    bool currentPresetFound = false;

private:
    void showMenu (juce::PopupMenu menu, juce::Rectangle<int> area, juce::Component* target, int maxColumns);

    JUCE_DECLARE_NON_COPYABLE (ZelMainMenuHandler)
};
