// The effect units' menu and preset files: load, step, save and overwrite,
// open and set the preset folder, initialise and delete.

#include "gui/midifx/MidiFxPanelBase.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/midifx/MidiFxUnitRack.h"
#include "gui/midifx/PresetDialogs.h"
#include "midifx/MidiFxDataModelBase.h"

namespace
{
// Empty or relative text gives an empty File, as juce::File's constructor expects an absolute
// path.
juce::File folderOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// The unit's preset folder as the settings hold it now; empty outside an editor.
bool readFolderSetting (const juce::Component& unit, int unitType, juce::String& folder)
{
    auto* editor = findParentEditor (&unit);

    // The caller's string is left untouched here, so buildUnitMenu and stepPreset keep the folder
    // they had, while handleMenuResult keeps its empty one.
    if (editor == nullptr)
        return false;

    folder = editor->getProcessor().midiFxPresetFolders[MidiFxPresetFiles::folderEntryOf (unitType)];
    return true;
}
} // namespace

// Stores a preset folder for a unit or for the rack and saves the settings at once. The index is
// not always the entry written: 9, which the rack passes, goes to entry 10, and other indices go
// to their own.
void setMidiFxPresetFolder (ZelQuintara2AudioProcessorEditor& editor, int folderIndex, const juce::String& path)
{
    auto& settings = editor.getProcessor();
    settings.midiFxPresetFolders.set (folderIndex == 9 ? 10 : folderIndex, path);
    settings.saveSettings();
}

// Writes the label to the processor's MIDI effect tree. No undo manager is passed, so the change
// is not a step to undo. Without an editor or a valid tree nothing happens.
void setMidiFxScaleLabel (ZelMidiFX_MainPanel& mainPanel, const juce::String& text)
{
    if (auto* editor = findParentEditor (&mainPanel))
        if (auto& tree = editor->getProcessor().getMidiFxTree(); tree.isValid())
            tree.setProperty ("midifx_scalelabel", text, nullptr);
}

//==============================================================================
void ZelMidiFxPanelBase::showUnitMenu (juce::Component& at, bool filesOnly, bool withoutPresetSubmenu)
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    buildUnitMenu (menu, filesOnly, withoutPresetSubmenu);

    const float E = ControlMenus::editorWidthFor (*editor, at);
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (E * 0.05f))
                             .withStandardItemHeight ((int) (E * 0.023f))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (&at)
                             .withTargetScreenArea (at.getScreenBounds());
    showPresetMenu (*this, at, menu, options, [this] (int result) { handleMenuResult (result); });
}

// Fills the menu in one of three forms: the preset files alone, the commands with a preset
// submenu, or the commands without it. The flag withoutPresetSubmenu has no effect when filesOnly
// is set.
void ZelMidiFxPanelBase::buildUnitMenu (juce::PopupMenu& menu, bool filesOnly, bool withoutPresetSubmenu)
{
    // Read again for each menu, because the scan and a later Save As use presetFolder and the
    // setting may have changed meanwhile.
    readFolderSetting (*this, unitType, presetFolder);

    if (filesOnly)
    {
        scanPresetFolder (menu, presetFolder);
        return;
    }

    if (! withoutPresetSubmenu)
        addPresetSubmenu (menu, presetFolder, [this] (juce::PopupMenu& presets) { scanPresetFolder (presets, presetFolder); });

    addPresetFileCommands (menu, saveItem, saveAsItem, openFolderItem, setFolderItem);
    menu.addItem (initialiseItem, "Initialize");
    menu.addSeparator();
    menu.addItem (deleteItem, "Delete This FX");
}

void ZelMidiFxPanelBase::scanPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath)
{
    // The list and the item ids belong together: presetFiles[i] is shown as id firstPresetItem +
    // i. Stepping relies on the same list.
    presetFiles = MidiFxPresetFiles::scanFolder (folderOf (folderPath), presetExtension, currentPresetPath,
                                                 firstPresetItem, menu);
}

void ZelMidiFxPanelBase::handleMenuResult (int itemId)
{
    switch (itemId)
    {
        case saveItem:
            // Asks before overwriting when the last scan listed the current preset; any other
            // path, or none, leads to Save As.
            if (presetFiles.contains (currentPresetPath))
                confirmOverwrite (*this, menuButton);
            else
                savePreset (saveAsItem);
            break;

        case saveAsItem:
            savePreset (saveAsItem);
            break;

        case openFolderItem:
        {
            juce::String folder;
            readFolderSetting (*this, unitType, folder);

            if (folderOf (folder).isDirectory())
                DesktopLauncher::openFolder (folderOf (folder));
            else
                showPresetFolderNotFound (*this, menuButton);
            break;
        }

        case setFolderItem:
        {
            juce::String folder;
            readFolderSetting (*this, unitType, folder);
            // Opens in the parent of the present folder. The choice arrives later, through
            // onPresetFolderChosen.
            launchFolderChooser (fileChooser, *this, folderOf (folder).getParentDirectory(),
                                 [this] (const juce::File& chosen) { onPresetFolderChosen (chosen); });
            break;
        }

        case initialiseItem:
            resetToDefaults();
            break;

        case deleteItem:
            // The rack resets the unit as it takes it out, in one step to undo.
            if (auto* rack = findRack())
                rack->removeUnit (unitType);
            break;

        default:
            // Undoes the numbering of the scan: firstPresetItem + 4 loads presetFiles[4]. Ids
            // outside the list are ignored.
            if (itemId >= firstPresetItem && itemId - firstPresetItem < presetFiles.size())
                loadPresetFile (itemId - firstPresetItem);
            break;
    }
}

// Loads one entry of presetFiles, for the menu as well as for stepping. A bad index or a vanished
// file changes nothing, not even the current path.
void ZelMidiFxPanelBase::loadPresetFile (int index)
{
    if (! juce::isPositiveAndBelow (index, presetFiles.size()))
        return;

    const auto file = folderOf (presetFiles[index]);

    if (! file.existsAsFile())
        return;

    currentPresetPath = file.getFullPathName();

    // Only this unit's own documents are applied.
    const auto rootTag = dataModel != nullptr ? dataModel->state.getType().toString() : juce::String();
    // The type of the model's state tree serves as the expected root tag, so a preset saved by
    // another kind of unit is not applied here.
    const auto document = MidiFxPresetFiles::readPreset (file, rootTag);

    if (document == nullptr)
        return;

    restoreState (juce::ValueTree::fromXml (*document));

    const auto name = file.getFileNameWithoutExtension();

    // Two unit types also show the preset's name. Type 3 puts it in its title and stores it as the
    // scale label; type 9 keeps it in presetNameValue. This follows restoreState, so the file's
    // name wins over a title restored from the preset.
    if (unitType == 3)
    {
        titleLabel.setText (name, juce::dontSendNotification);

        if (auto* mainPanel = findParentComponentOfClass<ZelMidiFX_MainPanel>())
            setMidiFxScaleLabel (*mainPanel, name);
    }
    else if (unitType == 9)
    {
        presetNameValue = name;
    }
}

// Loads the next or previous preset without a menu. The folder is scanned afresh, so files added
// or removed since the last scan are taken into account.
void ZelMidiFxPanelBase::stepPreset (bool forward, const juce::String& presetName)
{
    readFolderSetting (*this, unitType, presetFolder);

    if (presetFolder.isNotEmpty())
    {
        // The scan fills a menu as it goes; only presetFiles is wanted here, and the menu is
        // thrown away.
        juce::PopupMenu unused;
        scanPresetFolder (unused, presetFolder);
    }

    // Without a current path the shown name gives the starting point: "Soft" matches the first
    // listed file called Soft, whatever its extension. If none matches, the path stays empty.
    if (currentPresetPath.isEmpty() && presetName.isNotEmpty())
        for (const auto& path : presetFiles)
            if (juce::File (path).getFileNameWithoutExtension() == presetName)
            {
                currentPresetPath = path;
                break;
            }

    // The id counts from 1, so 3 loads presetFiles[2], and 0 or less means there is nothing to
    // step to.
    const int id = PresetArchive::stepId (presetFiles, currentPresetPath, forward);

    if (id > 0)
        loadPresetFile (id - 1);
}

//==============================================================================
void ZelMidiFxPanelBase::handleSaveChoice (int choice)
{
    // Choice 0 writes over the current preset and 1 asks for a new file. Other values save
    // nothing.
    if (choice == 0)
        savePreset (saveItem);
    else if (choice == 1)
        savePreset (saveAsItem);
}

// The document carries the file's name without extension. False means that no document was made or
// that writing failed.
bool ZelMidiFxPanelBase::writePresetTo (const juce::File& file)
{
    const auto document = createPresetXml (file.getFileNameWithoutExtension());
    return document != nullptr && PresetArchive::writeDocumentFile (file, *document);
}

void ZelMidiFxPanelBase::savePreset (int mode)
{
    // Save with a current path ends here, whether or not the path was absolute. Without one it
    // falls through to the chooser, as Save As does.
    if (mode == saveItem && currentPresetPath.isNotEmpty())
    {
        // Written beside the preset, which it replaces only once complete.
        if (juce::File::isAbsolutePath (currentPresetPath))
            writePresetTo (juce::File (currentPresetPath));

        return;
    }

    const auto folder = folderOf (presetFolder);
    auto* editor = findParentEditor (this);

    if (editor == nullptr || ! editor->getProcessor().providePresetFolder (folder))
    {
        showPresetFolderNotFound (*this, menuButton);
        return;
    }

    launchSaveAsChooser (fileChooser, *this, folder, presetExtension,
                         [this] (const juce::File& chosen, bool confirmed) { onSaveAsChosen (chosen, confirmed); });
}

void ZelMidiFxPanelBase::onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    const auto target = MidiFxPresetFiles::saveAsTarget (chosen, presetExtension);

    // The write callback holds its own copy of target, as it may run after this function has
    // returned. The second callback starts Save As over.
    writeOrAskToReplace (
        *this, menuButton, chosen, chooserConfirmedChosen, target, [this, target] { writePresetTo (target); },
        [this] { savePreset (saveAsItem); });
}

void ZelMidiFxPanelBase::onPresetFolderChosen (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return;

    // Only the setting is changed. The member presetFolder catches up when the next menu is built
    // or a preset is stepped.
    if (auto* editor = findParentEditor (this))
        setMidiFxPresetFolder (*editor, MidiFxPresetFiles::folderEntryOf (unitType), folder.getFullPathName());
}
