/*
 * Saves, loads, copies and pastes the step-LFO page as one XML document, and runs the menu that
 * offers this. Saving and copying share createPresetXml, which gathers the five editors' trees in
 * a fixed order; loading and pasting share applyPreset, which hands them back by position.
 * Building the menu also fills presetPaths, which a later menu result indexes, so the two must
 * stay in step. currentPresetPath remembers the file Save would overwrite.
 */
#include "gui/modulation/StepLfoPresets.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/TextClipboard.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/midifx/PresetDialogs.h"
#include "gui/modulation/StepLfoPanel.h"

namespace
{
// The editors' trees in the order a preset holds them.
const char* const childTypes[] = { "stepwave", "steplock", "steprate", "steponoff", "numbsliders" };
constexpr int numChildren = (int) std::size (childTypes);

juce::File fileOf (const juce::String& path)
{
    // An empty or relative path becomes an empty File, which callers can test for; juce::File
    // expects an absolute path.
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

// Stores the pointer and nothing more, since the page passes itself in before its own members
// exist.
ZelStepLfo_PresetMenuHandler::ZelStepLfo_PresetMenuHandler (ZelMod_StepLfoPanel& page) : owner (&page) {}

ZelStepLfo_PresetMenuHandler::~ZelStepLfo_PresetMenuHandler() = default;

juce::String ZelStepLfo_PresetMenuHandler::getPresetFolder() const
{
    // The folder belongs to the processor and is reached through the parent editor, so it is empty
    // while the page sits outside one.
    auto* editor = findParentEditor (owner);
    return editor != nullptr ? editor->getProcessor().stepLfoPresetFolder : juce::String();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ZelStepLfo_PresetMenuHandler::createPresetXml (const juce::String& rootType,
                                                                                bool withName)
{
    // Brings the trees up to date with the controls; the copies below would otherwise carry old
    // values.
    stepPanel.writeStateTree();
    lockPanel.writeStateTree();
    ratePanel.writeStateTree();
    onOffPanel.writeStateTree();
    controlPanel.writeStateTree();

    juce::ValueTree root (rootType);

    // This order must match childTypes and the indices in applyPreset. Copies are appended because
    // a ValueTree can have only one parent, and the panels keep their own trees.
    for (auto* tree : { &stepPanel.getStateTree(), &lockPanel.getStateTree(), &ratePanel.getStateTree(),
                        &onOffPanel.getStateTree(), &controlPanel.getStateTree() })
        root.appendChild (tree->createCopy(), nullptr);

    auto xml = root.createXml();

    if (withName)
        xml->setAttribute ("presetname", presetName.toString());

    return xml;
}

// Checks the children by position and ignores the root's tag, so clipboard and file documents both
// pass. A shorter document is accepted if it starts correctly: "stepwave" then "steplock" passes,
// "steplock" alone does not. Children past the fifth are not examined.
bool ZelStepLfo_PresetMenuHandler::isStepLfoPreset (const juce::XmlElement& document)
{
    const int n = document.getNumChildElements();

    if (n == 0)
        return false;

    for (int i = 0; i < juce::jmin (n, numChildren); ++i)
        if (! document.getChildElement (i)->hasTagName (childTypes[i]))
            return false;

    return true;
}

bool ZelStepLfo_PresetMenuHandler::applyPreset (const juce::XmlElement& document)
{
    // Checked before any panel is touched, so a refused document leaves the page unchanged.
    if (! isStepLfoPreset (document))
        return false;

    const auto tree = juce::ValueTree::fromXml (document);
    const auto child = [&tree] (int i) { return tree.getChild (i); };

    // Editors without a child in a short preset keep their present state.
    if (tree.getNumChildren() > 0) stepPanel.readStateTree (child (0));
    if (tree.getNumChildren() > 1) lockPanel.readStateTree (child (1));
    if (tree.getNumChildren() > 2) ratePanel.readStateTree (child (2));
    if (tree.getNumChildren() > 3) onOffPanel.readStateTree (child (3));
    if (tree.getNumChildren() > 4) controlPanel.readStateTree (child (4));

    // A document without this attribute yields an empty name.
    presetName = document.getStringAttribute ("presetname");
    return true;
}

//==============================================================================
void ZelStepLfo_PresetMenuHandler::copyToClipboard()
{
    TextClipboard::copy (createPresetXml (clipboardRootTag, true)->toString());
}

void ZelStepLfo_PresetMenuHandler::pasteFromClipboard()
{
    const auto document = MidiFxPresetFiles::readPresetText (TextClipboard::paste(), {});

    // Text that gives no document, or one that applyPreset refuses, changes nothing.
    // currentPresetPath is left alone too, so Save still points at the file it did before the
    // paste.
    if (document != nullptr)
        applyPreset (*document);
}

void ZelStepLfo_PresetMenuHandler::loadPresetFile (int index)
{
    // The index refers to the list made by the latest buildPresetMenu.
    if (! juce::isPositiveAndBelow (index, presetPaths.size()))
        return;

    const auto file = fileOf (presetPaths[index]);

    if (file == juce::File() || file.isDirectory())
        return;

    currentPresetPath = file.getFullPathName();

    if (const auto document = MidiFxPresetFiles::readPreset (file, {}))
        applyPreset (*document);
}

bool ZelStepLfo_PresetMenuHandler::writePresetFile (const juce::File& target, bool withName)
{
    // Written beside the target, which it replaces only once complete.
    return PresetArchive::writeDocumentFile (target, *createPresetXml (fileRootTag, withName));
}

void ZelStepLfo_PresetMenuHandler::savePreset (int itemId)
{
    // Save asks before overwriting a known file; with no current path it falls through and acts as
    // Save as.
    if (itemId == saveItem && currentPresetPath.isNotEmpty())
    {
        confirmOverwrite (*owner, controlPanel.presetButton);
        return;
    }

    // The folder of the last save wins over the preset folder in the settings. With neither there
    // is nowhere to start, so the hook is called and no chooser opens.
    const auto folder = lastSaveFolder.isNotEmpty() ? lastSaveFolder : getPresetFolder();

    if (folder.isEmpty())
    {
        presetStateHook();
        return;
    }

    launchSaveAsChooser (fileChooser, *owner, fileOf (folder), presetExtension,
                         [this] (const juce::File& chosen, bool confirmed) { onSaveAsChosen (chosen, confirmed); });
}

bool ZelStepLfo_PresetMenuHandler::overwriteCurrentPreset()
{
    // Returns false both when there is no absolute current path and when the write fails.
    const auto file = fileOf (currentPresetPath);
    return file != juce::File() && writePresetFile (file, false);
}

void ZelStepLfo_PresetMenuHandler::onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen)
{
    // An empty path means that nothing was chosen, so the current preset stays as it was.
    if (chosen.getFullPathName().isEmpty())
        return;

    const auto target = MidiFxPresetFiles::saveAsTarget (chosen, presetExtension);

    // Captures target by value because it may run after this method has returned, once a question
    // about replacing has been answered.
    auto write = [this, target]
    {
        currentPresetPath = target.getFullPathName();
        lastSaveFolder = target.getParentDirectory().getFullPathName();
        // Must be set before the write, since createPresetXml stores presetName in the document.
        presetName = target.getFileNameWithoutExtension();
        writePresetFile (target, true);
    };

    // The appended extension names a file nobody was asked about.
    writeOrAskToReplace (*owner, controlPanel.presetButton, chosen, chooserConfirmedChosen, target, write,
                         [this] { savePreset (saveAsItem); });
}

//==============================================================================
void ZelStepLfo_PresetMenuHandler::openPresetFolder()
{
    const auto folder = fileOf (getPresetFolder());

    // An unset folder becomes an empty File, which is no directory, so it ends in the same message
    // as a missing one.
    if (folder.isDirectory())
        DesktopLauncher::openFolder (folder);
    else
        showPresetFolderNotFound (*owner, controlPanel.presetButton);
}

void ZelStepLfo_PresetMenuHandler::setPresetFolder()
{
    launchFolderChooser (fileChooser, *owner, fileOf (getPresetFolder()),
                         [this] (const juce::File& chosen) { onFolderChosen (chosen); });
}

void ZelStepLfo_PresetMenuHandler::onFolderChosen (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return;

    // The choice is stored in the processor and saved at once; with no parent editor it is
    // dropped.
    if (auto* editor = findParentEditor (owner))
    {
        auto& settings = editor->getProcessor();
        settings.stepLfoPresetFolder = folder.getFullPathName();
        settings.saveSettings();
    }
}

//==============================================================================
juce::PopupMenu ZelStepLfo_PresetMenuHandler::buildPresetMenu()
{
    juce::PopupMenu menu;
    menu.addItem (saveItem, "Save");
    menu.addItem (saveAsItem, "Save as...");
    menu.addItem (copyItem, "Copy to Clipboard");
    menu.addItem (pasteItem, "Paste From Clipboard");
    menu.addSeparator();

    // Cleared first, so that without a folder no paths from an earlier menu remain.
    presetPaths.clear();
    const auto folder = getPresetFolder();

    // Preset items are numbered from firstPresetItem, and handleMenuResult subtracts it again:
    // firstPresetItem + 2 loads presetPaths[2].
    if (folder.isNotEmpty())
        presetPaths = MidiFxPresetFiles::scanFolder (fileOf (folder), presetExtension, {}, firstPresetItem, menu);

    menu.addSeparator();
    menu.addItem (openFolderItem, "Open Preset Folder");
    menu.addItem (setFolderItem, "Set Preset Folder");
    return menu;
}

void ZelStepLfo_PresetMenuHandler::showPresetMenu()
{
    if (findParentEditor (owner) == nullptr)
        return;

    auto menu = buildPresetMenu();
    menu.setLookAndFeel (&owner->getLookAndFeel());

    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (0.12 * owner->getWidth()))
                             .withStandardItemHeight ((int) (0.09 * owner->getHeight()))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (owner)
                             .withTargetScreenArea (owner->getScreenBounds());
    // The result may arrive after the page has been deleted, so the callback holds a SafePointer,
    // which then reads as null. A result of 0 means the menu was dismissed.
    juce::Component::SafePointer<ZelMod_StepLfoPanel> page (owner);
    ControlMenus::show (menu, options, [page] (int result)
                        {
                            if (page != nullptr && result > 0)
                                page->handleMenuResult (result);
                        });
}

void ZelStepLfo_PresetMenuHandler::handleMenuResult (int itemId)
{
    switch (itemId)
    {
        case saveItem:
        case saveAsItem:     savePreset (itemId); break;
        case copyItem:       copyToClipboard(); break;
        case pasteItem:      pasteFromClipboard(); break;
        case openFolderItem: openPresetFolder(); break;
        case setFolderItem:  setPresetFolder(); break;
        default:
            // The upper bound drops ids beyond the scanned list.
            if (itemId >= firstPresetItem && itemId - firstPresetItem < presetPaths.size())
                loadPresetFile (itemId - firstPresetItem);
            break;
    }
}
