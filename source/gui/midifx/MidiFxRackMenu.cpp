// The rack menu and rack presets: save, save as, open and set the preset
// folder, minimise or expand all units, initialise, and load a rack preset.

#include "gui/midifx/MidiFxMainPanel.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/midifx/PresetDialogs.h"

namespace
{
// The same property name is read from the panel's state tree and set on the preset's root, so a
// saved rack carries its unit order with it.
const juce::Identifier orderId ("midifx_order");

// Turns stored text into a File. Empty or relative text gives an empty File, because juce::File's
// constructor expects an absolute path.
juce::File fileOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

// Looks the folder up in the processor's settings on each call, so a folder set elsewhere since
// the last menu is picked up.
juce::String rackFolderSetting (ZelQuintara2AudioProcessorEditor& editor)
{
    return editor.getProcessor().midiFxPresetFolders[ZelMidiFX_MainPanel::rackFolderEntry];
}
} // namespace

void ZelMidiFX_MainPanel::showMenu (juce::Component& button)
{
    auto* editor = findParentEditor (this);

    // The menu is sized from the editor's width, so there is nothing to show without an editor or
    // before it has a size.
    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    buildMenu (menu);

    // Width and item height scale with E and are cut to whole pixels: E = 1200 gives 60 and 27.
    // The floors take over when E is small: E = 200 would give 10 and 4, so 16 and 6 are used.
    const float E = ControlMenus::editorWidthFor (*editor, button);
    const auto options = ControlMenus::atPoint (juce::PopupMenu::Options()
                                                    .withMinimumWidth (juce::jmax (16, (int) (E * 0.05f)))
                                                    .withStandardItemHeight (juce::jmax (6, (int) (E * 0.023f)))
                                                    .withMaximumNumColumns (16)
                                                    .withTargetComponent (&button),
                                                ControlMenus::pointerPosition());
    showPresetMenu (*this, button, menu, options, [this] (int result) { handleMenuResult (result); });
}

void ZelMidiFX_MainPanel::buildMenu (juce::PopupMenu& menu)
{
    // Refreshed before the submenu is added, since both the scan below and a later Save As work
    // from rackPresetFolder. Without an editor the previous value stays.
    if (auto* editor = findParentEditor (this))
        rackPresetFolder = rackFolderSetting (*editor);

    addPresetSubmenu (menu, rackPresetFolder,
                      [this] (juce::PopupMenu& presets) { scanRackPresetFolder (presets, rackPresetFolder); });
    addPresetFileCommands (menu, saveItem, saveAsItem, openFolderItem, setFolderItem);
    menu.addItem (minimiseAllItem, "Minimize All FX Panels");
    menu.addItem (expandAllItem, "Maximize All FX Panels");
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize");
}

void ZelMidiFX_MainPanel::scanRackPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath)
{
    // Keeps the scanned paths so that handleMenuResult can turn an item id back into a file: id
    // firstPresetItem + i stands for rackPresetFiles[i]. Each scan replaces the list, so an index
    // is good only until the next one.
    rackPresetFiles = MidiFxPresetFiles::scanFolder (fileOf (folderPath), rackPresetExtension, currentRackPresetPath,
                                                     firstPresetItem, menu);
}

void ZelMidiFX_MainPanel::handleMenuResult (int itemId)
{
    auto* editor = findParentEditor (this);

    switch (itemId)
    {
        case saveItem:
            // Overwriting is offered only when the current preset is in the list of the last scan.
            // A rack whose path was cleared, or whose file lies in another folder, goes to Save As
            // instead.
            if (rackPresetFiles.contains (currentRackPresetPath))
                confirmOverwrite (*rackContent, menuButton);
            else
                saveRackPreset (saveAsItem);
            break;

        case saveAsItem:
            saveRackPreset (saveAsItem);
            break;

        case openFolderItem:
        {
            const auto folder = editor != nullptr ? fileOf (rackFolderSetting (*editor)) : juce::File();

            if (folder.isDirectory())
                DesktopLauncher::openFolder (folder);
            else
                showPresetFolderNotFound();
            break;
        }

        case setFolderItem:
        {
            // The chooser starts in the parent of the present folder, not in the folder itself.
            const auto folder = editor != nullptr ? fileOf (rackFolderSetting (*editor)) : juce::File();
            launchFolderChooser (fileChooser, *this, folder.getParentDirectory(),
                                 [this] (const juce::File& chosen) { onPresetFolderChosen (chosen); });
            break;
        }

        case initialiseItem:
            rackContent->clearRack();
            // Forgetting the path keeps a later Save from writing the emptied rack over the preset
            // that was loaded before.
            currentRackPresetPath.clear();
            break;

        case minimiseAllItem:
            rackContent->minimiseAllUnits();
            break;

        case expandAllItem:
            rackContent->expandAllUnits();
            break;

        default:
            // Ids from firstPresetItem up are presets: firstPresetItem + 2 loads
            // rackPresetFiles[2]. Ids beyond the list do nothing.
            if (itemId >= firstPresetItem && itemId - firstPresetItem < rackPresetFiles.size())
                loadRackPresetFile (itemId - firstPresetItem);
            break;
    }
}

void ZelMidiFX_MainPanel::onPresetFolderChosen (const juce::File& folder)
{
    const auto path = folder.getFullPathName();

    // An empty path means that no folder was chosen, and the setting stays as it is.
    if (path.isEmpty())
        return;

    rackPresetFolder = path;

    if (auto* editor = findParentEditor (this))
        setMidiFxPresetFolder (*editor, 9, path);
}

//==============================================================================
void ZelMidiFX_MainPanel::saveRackPreset (int mode)
{
    // Save with a known path writes at once and returns, even when the path is not absolute and
    // nothing is written. Save As, or Save without a current preset, goes on to the chooser.
    if (mode == saveItem && currentRackPresetPath.isNotEmpty())
    {
        // Written beside the preset, which it replaces only once complete.
        if (auto file = fileOf (currentRackPresetPath); file != juce::File())
            writeRackPresetTo (file);
        return;
    }

    const auto folder = fileOf (rackPresetFolder);
    auto* editor = findParentEditor (this);

    // The chooser opens only once the processor has accepted the folder; otherwise the user is
    // told that it was not found.
    if (editor == nullptr || ! editor->getProcessor().providePresetFolder (folder))
    {
        showPresetFolderNotFound();
        return;
    }

    launchSaveAsChooser (fileChooser, *this, folder, rackPresetExtension,
                         [this] (const juce::File& chosen, bool confirmed) { onSaveAsChosen (chosen, confirmed); });
}

void ZelMidiFX_MainPanel::onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    const auto target = MidiFxPresetFiles::saveAsTarget (chosen, rackPresetExtension, true);

    // Both paths are handed over because the chooser's confirmation concerns the chosen file,
    // while the preset is written to target. The last callback opens the chooser again.
    writeOrAskToReplace (
        *this, menuButton, chosen, chooserConfirmedChosen, target,
        [this, target]
        {
            // Set inside the write callback, so a Save As that is given up leaves the current
            // preset as it was.
            currentRackPresetPath = target.getFullPathName();
            writeRackPresetTo (target);
        },
        [this] { saveRackPreset (saveAsItem); });
}

// Builds the preset document: a MidiFxRack root with the state of each active unit below it, then
// the order property and the preset's name. Units that are not active are left out.
std::unique_ptr<juce::XmlElement> ZelMidiFX_MainPanel::createRackPresetXml (const juce::String& presetName)
{
    juce::ValueTree rack ("MidiFxRack");

    for (auto* unit : rackContent->activeUnits)
        unit->appendStateTo (rack);

    // The order has to be stored before the next line reads it from stateTree, or the preset could
    // carry an older one.
    rackContent->writeOrder();
    rack.setProperty (orderId, stateTree.getProperty (orderId).toString(), nullptr);

    auto xml = rack.createXml();
    if (xml != nullptr)
        xml->setAttribute ("presetname", presetName);
    return xml;
}

// Names the preset after the file without its extension. Returns false when there is no document
// or the file could not be written.
bool ZelMidiFX_MainPanel::writeRackPresetTo (const juce::File& file)
{
    const auto document = createRackPresetXml (file.getFileNameWithoutExtension());
    return document != nullptr && PresetArchive::writeDocumentFile (file, *document);
}

void ZelMidiFX_MainPanel::loadRackPresetFile (int index)
{
    if (! juce::isPositiveAndBelow (index, rackPresetFiles.size()))
        return;

    const auto file = fileOf (rackPresetFiles[index]);

    // The file may have gone since the scan; the current preset then stays as it was.
    if (! file.existsAsFile())
        return;

    currentRackPresetPath = file.getFullPathName();

    // Only a rack preset document is applied; anything else loads nothing.
    if (const auto document = MidiFxPresetFiles::readPreset (file, "MidiFxRack"))
        rackContent->loadRackPreset (juce::ValueTree::fromXml (*document));
}

void ZelMidiFX_MainPanel::showPresetFolderNotFound()
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    // The panel's height is measured in the editor's coordinates, and the message gets 30% and 10%
    // of it: H = 400 gives 120 and 40. The leading :: is needed because this member hides the free
    // function of the same name.
    const int H = editor->getLocalArea (this, getLocalBounds()).getHeight();
    ::showPresetFolderNotFound (*this, menuButton, { (int) ((float) H * 0.3f), (int) ((float) H * 0.1f) });
}
