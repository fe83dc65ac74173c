// The rack menu and rack presets: save, save as, open and set the preset
// folder, minimise or expand all units, initialise, and load a rack preset.

#include "gui/midifx/MidiFxMainPanel.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/midifx/PresetDialogs.h"

namespace
{
const juce::Identifier orderId ("midifx_order");

juce::File fileOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

juce::String rackFolderSetting (ZelQuintara2AudioProcessorEditor& editor)
{
    return editor.getProcessor().midiFxPresetFolders[ZelMidiFX_MainPanel::rackFolderEntry];
}
} // namespace

void ZelMidiFX_MainPanel::showMenu (juce::Component& button)
{
    auto* editor = findParentEditor (this);

    if (editor == nullptr || editor->getWidth() <= 0 || editor->getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    buildMenu (menu);

    const float E = ControlMenus::editorWidthFor (*editor, button);
    const auto options = ControlMenus::atPoint (juce::PopupMenu::Options()
                                                    .withMinimumWidth (juce::jmax (16, (int) (E * 0.05f)))
                                                    .withStandardItemHeight (juce::jmax (6, (int) (E * 0.023f)))
                                                    .withMaximumNumColumns (16)
                                                    .withTargetComponent (&button),
                                                ControlMenus::pointerPosition());
    juce::Component::SafePointer<ZelMidiFX_MainPanel> self (this);
    ControlMenus::show (menu, options, [self] (int result)
                        {
                            if (self != nullptr && result > 0)
                                self->handleMenuResult (result);
                        });

    if (auto* b = dynamic_cast<juce::Button*> (&button))
        b->setState (juce::Button::buttonNormal);
}

void ZelMidiFX_MainPanel::buildMenu (juce::PopupMenu& menu)
{
    if (auto* editor = findParentEditor (this))
        rackPresetFolder = rackFolderSetting (*editor);

    if (rackPresetFolder.isNotEmpty())
    {
        juce::PopupMenu presets;
        scanRackPresetFolder (presets, rackPresetFolder);
        menu.addSubMenu ("Preset", presets, true);
    }

    menu.addSeparator();
    menu.addItem (saveItem, "Save");
    menu.addItem (saveAsItem, "Save as...");
    menu.addSeparator();
    menu.addItem (openFolderItem, "Open Preset Folder");
    menu.addItem (setFolderItem, "Set Preset Folder");
    menu.addSeparator();
    menu.addItem (minimiseAllItem, "Minimize All FX Panels");
    menu.addItem (expandAllItem, "Maximize All FX Panels");
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize");
}

void ZelMidiFX_MainPanel::scanRackPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath)
{
    rackPresetFiles = MidiFxPresetFiles::scanFolder (fileOf (folderPath), rackPresetExtension, currentRackPresetPath,
                                                     firstPresetItem, menu);
}

void ZelMidiFX_MainPanel::handleMenuResult (int itemId)
{
    auto* editor = findParentEditor (this);

    switch (itemId)
    {
        case saveItem:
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
            const auto folder = editor != nullptr ? fileOf (rackFolderSetting (*editor)) : juce::File();
            fileChooser = makeFileChooser ("Select Preset Folder", folder.getParentDirectory(), editor);
            juce::Component::SafePointer<ZelMidiFX_MainPanel> self (this);
            fileChooser->launchAsync (juce::FileBrowserComponent::openMode
                                          | juce::FileBrowserComponent::canSelectDirectories,
                                      [self] (const juce::FileChooser& chooser)
                                      {
                                          if (self != nullptr)
                                              self->onPresetFolderChosen (chooser.getResult());
                                      });
            break;
        }

        case initialiseItem:
            rackContent->clearRack();
            currentRackPresetPath.clear();
            break;

        case minimiseAllItem:
            rackContent->minimiseAllUnits();
            break;

        case expandAllItem:
            rackContent->expandAllUnits();
            break;

        default:
            if (itemId >= firstPresetItem && itemId - firstPresetItem < rackPresetFiles.size())
                loadRackPresetFile (itemId - firstPresetItem);
            break;
    }
}

void ZelMidiFX_MainPanel::onPresetFolderChosen (const juce::File& folder)
{
    const auto path = folder.getFullPathName();

    if (path.isEmpty())
        return;

    rackPresetFolder = path;

    if (auto* editor = findParentEditor (this))
        setMidiFxPresetFolder (*editor, 9, path);
}

//==============================================================================
void ZelMidiFX_MainPanel::saveRackPreset (int mode)
{
    if (mode == saveItem && currentRackPresetPath.isNotEmpty())
    {
        // Written beside the preset, which it replaces only once complete.
        if (auto file = fileOf (currentRackPresetPath); file != juce::File())
            writeRackPresetTo (file);
        return;
    }

    const auto folder = fileOf (rackPresetFolder);

    if (! folder.isDirectory())
    {
        showPresetFolderNotFound();
        return;
    }

    fileChooser = makeSaveFileChooser ("save preset as...", folder, "*" + rackPresetExtension, findParentEditor (this));
    juce::Component::SafePointer<ZelMidiFX_MainPanel> self (this);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [self] (const juce::FileChooser& chooser)
                              {
                                  const auto chosen = chooser.getResult();

                                  // The chooser asked before replacing the file it returned, and only that.
                                  if (self != nullptr)
                                      self->onSaveAsChosen (chosen, chosen.existsAsFile());
                              });
}

void ZelMidiFX_MainPanel::onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    const auto target = MidiFxPresetFiles::saveAsTarget (chosen, rackPresetExtension, true);

    auto save = [this, target]
    {
        currentRackPresetPath = target.getFullPathName();
        writeRackPresetTo (target);
    };

    if (! PresetArchive::mustAskBeforeReplacing (chosen, chooserConfirmedChosen, target))
    {
        save();
        return;
    }

    auto* editor = findParentEditor (this);

    if (editor == nullptr)
        return;

    juce::Component::SafePointer<ZelMidiFX_MainPanel> self (this);
    ZelOverWritePresetWndw::show (*editor, editor->getLocalArea (&menuButton, menuButton.getLocalBounds()),
                                  [self, target] (int choice)
                                  {
                                      if (self == nullptr)
                                          return;

                                      if (choice == 0)
                                      {
                                          self->currentRackPresetPath = target.getFullPathName();
                                          self->writeRackPresetTo (target);
                                      }
                                      else
                                      {
                                          self->saveRackPreset (saveAsItem);
                                      }
                                  });
}

std::unique_ptr<juce::XmlElement> ZelMidiFX_MainPanel::createRackPresetXml (const juce::String& presetName)
{
    juce::ValueTree rack ("MidiFxRack");

    for (auto* unit : rackContent->activeUnits)
        unit->appendStateTo (rack);

    rackContent->writeOrder();
    rack.setProperty (orderId, stateTree.getProperty (orderId).toString(), nullptr);

    auto xml = rack.createXml();
    if (xml != nullptr)
        xml->setAttribute ("presetname", presetName);
    return xml;
}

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

    const int H = editor->getLocalArea (this, getLocalBounds()).getHeight();
    ::showPresetFolderNotFound (*this, menuButton, { (int) ((float) H * 0.3f), (int) ((float) H * 0.1f) });
}
