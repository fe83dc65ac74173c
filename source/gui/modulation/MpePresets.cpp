/*
 * Saves, loads, copies and pastes MPE envelope presets, and runs the bar and menu that offer them.
 * A menu choice goes through handleMenuResult, which either opens a dialog that answers later or
 * works on the envelope's points at once. presetPaths is refilled by a folder scan and turns menu
 * ids and step positions into files, so an index is meaningful only against the latest scan.
 * currentPresetPath decides what Save overwrites, while presetNameValue holds the preset's name.
 * Files and clipboard text share createDocument for writing, and loading and pasting both check
 * for an envelope before the points change.
 */
#include "gui/modulation/MpePresets.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/DesktopLauncher.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/PresetArchive.h"
#include "gui/editor/TextClipboard.h"
#include "gui/editor/ZelMessageWindow.h"
#include "gui/midifx/MidiFxPresetFiles.h"
#include "gui/midifx/PresetDialogs.h"
#include "gui/modulation/MpePanel.h"

namespace
{
// juce::File expects an absolute path, so an empty or relative string becomes an empty File
// instead. That File is neither a directory nor an existing file, which lets callers reject it
// with their ordinary checks.
juce::File folderOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

//==============================================================================
ZelMPE_PresetPanel::ZelMPE_PresetPanel()
{
    struct Spec
    {
        juce::TextButton* button;
        const char* id;
        const char* tooltip;
        int edges;
    };

    const Spec specs[] = {
        { &previousButton, "<", "Arrow: Preset change arrow left", juce::Button::ConnectedOnRight },
        { &presetButton, "preset", "Preset Menu:", juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight },
        { &nextButton, ">", "Arrow: Preset change arrow right", juce::Button::ConnectedOnLeft },
    };

    for (const auto& s : specs)
    {
        s.button->setComponentID (s.id);
        s.button->setName ("Preset Buttons");
        s.button->setTooltip (s.tooltip);
        // Connected edges tell the look which sides touch a neighbour. They match layoutChildren,
        // which leaves no gap between the three buttons.
        s.button->setConnectedEdges (s.edges);
        s.button->setLookAndFeel (&buttonLook.get());
        s.button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*s.button);
    }

    // The bar holds no pointer to its panel and looks it up at click time, so a bar outside a
    // ZelMod2_MpePanel ignores the click.
    presetButton.onClick = [this]
    {
        if (auto* panel = findParentComponentOfClass<ZelMod2_MpePanel>())
            panel->showPresetMenu (presetButton);
    };
}

// referTo makes nameValue share the source of the given Value, so a later assignment through
// either one reaches valueChanged. The listener goes on the member because JUCE keeps listeners
// per Value object, not per source.
void ZelMPE_PresetPanel::setPresetNameValue (const juce::Value& name)
{
    nameValue.referTo (name);
    nameValue.addListener (this);
}

// The arrows have no onClick of their own, so a listener added here is what makes them act. The
// preset button reports to it as well, on top of opening its menu.
void ZelMPE_PresetPanel::addButtonListener (juce::Button::Listener* listener)
{
    for (auto* b : { &previousButton, &presetButton, &nextButton })
        b->addListener (listener);
}

void ZelMPE_PresetPanel::valueChanged (juce::Value&)
{
    // An emptied name leaves the last one shown.
    const auto text = nameValue.toString();
    if (text.isNotEmpty())
        presetButton.setButtonText (text);
}

void ZelMPE_PresetPanel::updateColours()
{
    // The on and off pairs are mirror images: main colour on the background entry when off, the
    // reverse when on. paint fills the bar with the same theme entry, so the margins match the
    // unpressed buttons.
    for (auto* b : { &previousButton, &presetButton, &nextButton })
    {
        b->setColour (juce::TextButton::buttonOnColourId, mainColour);
        b->setColour (juce::TextButton::buttonColourId, (*theme)[457]);
        b->setColour (juce::TextButton::textColourOnId, (*theme)[457]);
        b->setColour (juce::TextButton::textColourOffId, mainColour);
    }
    repaint();
}

void ZelMPE_PresetPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[457]);
}

void ZelMPE_PresetPanel::layoutChildren()
{
    // The arrows get fixed shares of the width and the preset button takes what remains between
    // them. At 210 by 24 the margins are 6 and 2 and an arrow is 25 by 20, so the arrows start at
    // 6 and 179 and the preset button spans 31 to 179. The jmax calls keep sizes from going
    // negative in a tiny bar.
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    const int mx = juce::jmax (1, (int) (0.03f * (float) W)), my = juce::jmax (1, (int) (0.1f * (float) H));
    const int bw = juce::jmax (0, (int) (0.12f * (float) W)), bh = juce::jmax (0, H - 2 * my);

    previousArea = { mx, my, bw, bh };
    nextArea = { W - mx - bw, my, bw, bh };
    presetArea = { previousArea.getRight(), my, juce::jmax (0, nextArea.getX() - previousArea.getRight()), bh };

    previousButton.setBounds (previousArea);
    nextButton.setBounds (nextArea);
    presetButton.setBounds (presetArea);
}

//==============================================================================
ZelMPE_PresetMenuHandler::ZelMPE_PresetMenuHandler (ZelMod2_MpePanel& owner, ModMpeData& data, int unitIndex)
    : envPanel (data, unitIndex), ownerPanel (&owner)
{
}

ZelMPE_PresetMenuHandler::~ZelMPE_PresetMenuHandler() = default;

juce::String ZelMPE_PresetMenuHandler::presetFolder() const
{
    if (auto* editor = findParentEditor (ownerPanel))
        return editor->getProcessor().mpePresetFolder;
    return {};
}

void ZelMPE_PresetMenuHandler::showPresetMenu (juce::Button& target)
{
    // The menu is rebuilt for each opening, so presetPaths matches the ids it shows. Item sizes
    // follow the panel: at 410 by 205 the minimum width is 30 and the item height 19.
    const auto menu = buildPresetMenu (true);
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth ((int) (0.075f * (float) ownerPanel->getWidth()))
                             .withStandardItemHeight ((int) (0.093f * (float) ownerPanel->getHeight()))
                             .withMaximumNumColumns (16)
                             .withTargetComponent (&target)
                             .withTargetScreenArea (target.getScreenBounds());
    // The result may arrive after the panel has gone, hence the safe pointer. A result of 0 means
    // the menu was dismissed without a choice.
    juce::Component::SafePointer<ZelMod2_MpePanel> panel (ownerPanel);
    ControlMenus::show (menu, options, [panel] (int result)
                        {
                            if (panel != nullptr && result > 0)
                                panel->handleMenuResult (result, *panel);
                        });
    target.setState (juce::Button::buttonNormal);
}

// With withEditItems false the first four items are still added but disabled.
// findAdjacentPresetIndex builds the menu that way and throws it away, as it needs only the rescan
// that fills presetPaths.
juce::PopupMenu ZelMPE_PresetMenuHandler::buildPresetMenu (bool withEditItems)
{
    juce::PopupMenu menu;
    menu.addItem (saveItem, "Save", withEditItems);
    menu.addItem (saveAsItem, "Save as...", withEditItems);
    menu.addItem (copyItem, "Copy to Clipboard", withEditItems);
    menu.addItem (pasteItem, "Paste From Clipboard", withEditItems);
    menu.addSeparator();

    const auto folder = presetFolder();
    if (folder.isNotEmpty())
        scanPresetFolder (menu, folder);

    menu.addSeparator();
    menu.addItem (openFolderItem, "Open Preset Folder");
    menu.addItem (setFolderItem, "Set Preset Folder");
    return menu;
}

void ZelMPE_PresetMenuHandler::scanPresetFolder (juce::PopupMenu& menu, const juce::String& folderPath)
{
    // Preset ids start at firstPresetItem, and handleMenuResult subtracts it again to index
    // presetPaths. List and menu therefore have to come from the same scan.
    presetPaths = MidiFxPresetFiles::scanFolder (folderOf (folderPath), presetExtension, {}, firstPresetItem, menu);
}

void ZelMPE_PresetMenuHandler::handleMenuResult (int itemId, ZelMod2_MpePanel& owner)
{
    switch (itemId)
    {
        case saveItem:
        case saveAsItem:
            savePreset (itemId, owner);
            break;

        case copyItem:
            TextClipboard::copy (getPresetXmlText (presetNameValue.toString()));
            break;

        case pasteItem:
            pastePresetText (TextClipboard::paste());
            break;

        case openFolderItem:
        {
            const auto folder = folderOf (presetFolder());
            if (folder.isDirectory())
                DesktopLauncher::openFolder (folder);
            else
                showFolderNotFound();
            break;
        }

        case setFolderItem:
        {
            // The chooser opens one level above the present folder, so that folder is itself among
            // the choices.
            launchFolderChooser (fileChooser, owner, folderOf (presetFolder()).getParentDirectory(),
                                 [this] (const juce::File& chosen) { onPresetFolderChosen (chosen); });
            break;
        }

        default:
            // Id 1006 is index 0. With three presets 1008 is the last id accepted, and anything
            // beyond it is ignored.
            if (itemId >= firstPresetItem && itemId - firstPresetItem < presetPaths.size())
                loadPresetFile (itemId - firstPresetItem);
            break;
    }
}

void ZelMPE_PresetMenuHandler::savePreset (int itemId, ZelMod2_MpePanel& owner)
{
    // Save rewrites in place only when a preset path is known. Without one it falls through to the
    // Save as route, so a first Save asks for a name.
    if (itemId == saveItem && currentPresetPath.isNotEmpty())
    {
        askToOverwrite ([this] { overwriteCurrentPreset(); });
        return;
    }

    const auto folder = folderOf (presetFolder());

    if (presetFolder().isEmpty())
    {
        showFolderNotFound();
        return;
    }

    launchSaveAsChooser (fileChooser, owner, folder, presetExtension,
                         [this] (const juce::File& chosen, bool confirmed) { onSaveAsChosen (chosen, confirmed); });
}

bool ZelMPE_PresetMenuHandler::overwriteCurrentPreset()
{
    // The dialog's answer comes later, so the path is tested here again, at the time of writing.
    // The name stored is taken from the file, not from presetNameValue.
    if (! juce::File::isAbsolutePath (currentPresetPath))
        return false;

    const juce::File file (currentPresetPath);
    return writePresetFile (file, file.getFileNameWithoutExtension());
}

void ZelMPE_PresetMenuHandler::onSaveAsChosen (const juce::File& chosen, bool chooserConfirmedChosen)
{
    if (chosen.getFullPathName().isEmpty())
        return;

    // The extension is appended, not substituted, so a dot in the name survives: "Lead.v2" becomes
    // "Lead.v2.zelmpe", while "Lead.zelmpe" stays as it is.
    const auto target = chosen.hasFileExtension (presetExtension) ? chosen
                                                                  : juce::File (chosen.getFullPathName() + presetExtension);

    // The target is captured by value because the overwrite question is answered after this method
    // has returned. Path and name change only when the save goes ahead, so Cancel keeps the
    // previous preset current.
    auto save = [this, target]
    {
        currentPresetPath = target.getFullPathName();
        presetNameValue = target.getFileNameWithoutExtension();
        writePresetFile (target, presetNameValue.toString());
    };

    // A name typed without the extension may point at a preset the chooser never asked about.
    if (PresetArchive::mustAskBeforeReplacing (chosen, chooserConfirmedChosen, target))
        askToOverwrite (save);
    else
        save();
}

void ZelMPE_PresetMenuHandler::onPresetFolderChosen (const juce::File& folder)
{
    const auto path = folder.getFullPathName();

    if (path.isEmpty())
        return;

    if (auto* editor = findParentEditor (ownerPanel))
    {
        auto& settings = editor->getProcessor();
        // The processor holds the folder for presetFolder to read, and saveSettings follows the
        // assignment so that it sees the new path.
        settings.mpePresetFolder = path;
        settings.saveSettings();
    }
}

// A bad index or a file that vanished since the scan returns an empty File and leaves path and
// currentPresetPath untouched. On success the file becomes the current preset, the one Save will
// overwrite.
juce::File ZelMPE_PresetMenuHandler::getPresetFileAt (int index, juce::String& path)
{
    if (! juce::isPositiveAndBelow (index, presetPaths.size()))
        return {};

    const auto file = folderOf (presetPaths[index]);

    if (! file.existsAsFile())
        return {};

    path = file.getFullPathName();
    currentPresetPath = path;
    return file;
}

void ZelMPE_PresetMenuHandler::loadPresetFile (int index)
{
    juce::String path;
    const auto file = getPresetFileAt (index, path);

    if (file == juce::File())
        return;

    const auto document = MidiFxPresetFiles::readPreset (file, {});

    // Both checks come before the first change to the panel, so an unreadable file or another kind
    // of document leaves points and name as they were.
    if (document == nullptr || ! MpeEnvelopePoints::isEnvelopeDocument (*document))
        return;

    envPanel.pointsField.readPointsTree (document.get());
    presetNameValue = document->getStringAttribute ("presetname");
}

// Stepping wraps at both ends: with three presets, next from 2 gives 0 and previous from 0 gives
// 2. A path no longer in the folder has index -1, so next gives 0 and previous gives the last one.
// An empty folder also gives 0, which getPresetFileAt then refuses.
int ZelMPE_PresetMenuHandler::findAdjacentPresetIndex (bool next, const juce::String& currentPath)
{
    if (currentPath.isEmpty())
        return 0;

    buildPresetMenu (false);
    const int n = presetPaths.size();

    if (n == 0)
        return 0;

    const int c = presetPaths.indexOf (currentPath);

    if (next)
        return c + 1 > n - 1 ? 0 : c + 1;

    return c - 1 < 0 ? n - 1 : c - 1;
}

// Clipboard text is made with withLoopSpeed false and files with true, so the three speed
// attributes come from the live controls for files alone.
std::unique_ptr<juce::XmlElement> ZelMPE_PresetMenuHandler::createDocument (const juce::String& name, bool withLoopSpeed)
{
    auto xml = envPanel.createPresetXml (name);

    if (withLoopSpeed)
    {
        // After "presetname", before the points: the file's attribute order.
        xml->setAttribute ("loopspd_free", juce::String (loopSpeedSlider.getValue()));
        xml->setAttribute ("loopspd_sync", juce::String (loopSpeedBox.getSelectedId()));
        xml->setAttribute ("syncstate", syncButton.getToggleState() ? "1" : "0");
    }

    return xml;
}

juce::String ZelMPE_PresetMenuHandler::getPresetXmlText (const juce::String& presetName)
{
    return PresetArchive::documentText (*createDocument (presetName, false));
}

bool ZelMPE_PresetMenuHandler::pastePresetText (const juce::String& text)
{
    const auto document = MidiFxPresetFiles::readPresetText (text, {});

    // Text from anywhere else (another page's preset, a note) leaves the points alone.
    if (document == nullptr || ! MpeEnvelopePoints::isEnvelopeDocument (*document))
        return false;

    // Only the points are replaced. Name and current path stay, so a Save after a paste offers to
    // overwrite the preset that was current before it.
    envPanel.pointsField.readPointsTree (document.get());
    return true;
}

bool ZelMPE_PresetMenuHandler::writePresetFile (const juce::File& file, const juce::String& name)
{
    // Written beside the file, which it replaces only once complete.
    return PresetArchive::writeDocumentFile (file, *createDocument (name, true));
}

void ZelMPE_PresetMenuHandler::askToOverwrite (std::function<void()> onOk)
{
    // onOk captures this handler, which is a base of the panel, so a live panel means the capture
    // is still valid. Result 1 is the OK button; Cancel and a closed box change nothing.
    juce::Component::SafePointer<ZelMod2_MpePanel> panel (ownerPanel);
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::QuestionIcon)
                             .withTitle ({})
                             .withMessage ("Overwrite existing file?")
                             .withButton ("OK")
                             .withButton ("Cancel")
                             .withAssociatedComponent (ownerPanel);
    juce::AlertWindow::showAsync (options, [panel, onOk] (int result)
                                  {
                                      if (panel != nullptr && result == 1)
                                          onOk();
                                  });
}

void ZelMPE_PresetMenuHandler::showFolderNotFound()
{
    showPresetFolderNotFound (*ownerPanel, presetBar.presetButton);
}
