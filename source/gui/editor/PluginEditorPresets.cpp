// The editor's preset files: Save, Save As, loads from the menu, the arrows
// and drops.

#include "gui/editor/PluginEditor.h"

#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/midifx/PresetDialogs.h"

void ZelQuintara2AudioProcessorEditor::savePreset (bool asNew)
{
    auto& p = zelProcessor;

    if (asNew || p.currentPresetPath.isEmpty())
    {
        // The last Save As folder while it exists, else the preset folder,
        // made when missing (a fresh system has none yet): a chooser started
        // in a folder that does not exist opens somewhere else.
        const auto lastFolder = juce::File::isAbsolutePath (p.lastSaveAsFolder) ? juce::File (p.lastSaveAsFolder) : juce::File();
        const auto presetPath = p.presetFolderValue.toString();
        auto folder = juce::File::isAbsolutePath (presetPath) ? juce::File (presetPath) : juce::File();

        if (lastFolder.isDirectory())
            folder = lastFolder;
        else if (folder != juce::File() && ! folder.isDirectory())
            folder.createDirectory();

        saveChooser = makeSaveFileChooser ("Save preset as...", folder, {}, this);
        juce::Component::SafePointer<ZelQuintara2AudioProcessorEditor> self (this);
        saveChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                      | juce::FileBrowserComponent::warnAboutOverwriting,
                                  [self] (const juce::FileChooser& chooser)
                                  {
                                      if (self != nullptr)
                                          self->savePresetChosen (chooser);
                                  });
        focusChooserNameField (this);
        return;
    }

    if (! juce::File::isAbsolutePath (p.currentPresetPath))
        return;

    // Over the current preset: the menu bar has asked already.
    const juce::File current (p.currentPresetPath);
    writePreset ({ current.withFileExtension ("zip"), current.withFileExtension ("zelpreset").getFileName() });
}

void ZelQuintara2AudioProcessorEditor::savePresetChosen (const juce::FileChooser& chooser)
{
    const auto chosen = chooser.getResult();

    if (chosen.getFullPathName().isEmpty())
        return;

    // The chooser asked before replacing the file it returned, and only that.
    saveAsFile (chosen, chosen.existsAsFile());
}

bool ZelQuintara2AudioProcessorEditor::saveAsFile (const juce::File& chosen, bool chooserConfirmedArchive)
{
    const auto target = PresetArchive::targetForChosenFile (chosen);
    return saveToTarget (target, ! PresetArchive::mustAskBeforeReplacing (chosen, chooserConfirmedArchive, target.archive));
}

bool ZelQuintara2AudioProcessorEditor::saveToTarget (const PresetArchive::Target& target, bool confirmed)
{
    zelProcessor.lastSaveAsFolder = target.archive.getParentDirectory().getFullPathName();

    if (! confirmed)
    {
        askBeforeReplacing (target);
        return false;
    }

    if (! writePreset (target))
        return false;

    zelProcessor.setCurrentPresetPath (target.archive.getFullPathName());
    return true;
}

void ZelQuintara2AudioProcessorEditor::askBeforeReplacing (const PresetArchive::Target& target)
{
    juce::Component::SafePointer<ZelQuintara2AudioProcessorEditor> self (this);
    auto anchor = getLocalBounds().withSizeKeepingCentre (1, 1);

    if (mainPanel != nullptr)
        anchor = getLocalArea (&mainPanel->getMenuBar().saveAsButton, mainPanel->getMenuBar().saveAsButton.getLocalBounds());

    ZelOverWritePresetWndw::show (*this, anchor, [self, target] (int choice)
    {
        if (self == nullptr)
            return;

        if (choice == 0)
            self->saveToTarget (target, true);
        else
            self->savePreset (true);
    });
}

bool ZelQuintara2AudioProcessorEditor::writePreset (const PresetArchive::Target& target)
{
    auto& p = zelProcessor;
    const auto previousName = p.presetNameValue.getValue();
    p.setPresetName (juce::File (target.entryName).getFileNameWithoutExtension());

    if (PresetArchive::write (target.archive, target.entryName, p.createStateXml()))
        return true;

    p.presetNameValue = previousName;
    return false;
}

//==============================================================================
bool ZelQuintara2AudioProcessorEditor::loadPresetFile (const juce::File& file)
{
    const auto document = PresetArchive::read (file);

    if (document == nullptr)
        return false;

    zelProcessor.applyStateXml (document.get());
    return true;
}

void ZelQuintara2AudioProcessorEditor::loadPresetAtIndex (int id)
{
    juce::String path;
    const auto file = getPresetFileForId (id, path);

    // The current preset changes only with a load that worked: a Save
    // afterwards must not write over a file that was never a preset.
    if (file.existsAsFile() && loadPresetFile (file))
        zelProcessor.setCurrentPresetPath (path);
}

void ZelQuintara2AudioProcessorEditor::stepPreset (bool forward)
{
    const auto& current = zelProcessor.currentPresetPath;
    rebuildPresetList (zelProcessor.presetFolderValue.toString(), current);
    const int id = PresetArchive::stepId (presetList, current, forward);

    if (id >= 1 && id <= presetList.size())
        handleMenuCommand (id);
}

bool ZelQuintara2AudioProcessorEditor::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void ZelQuintara2AudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    const juce::File file (files[0]);

    // A dropped preset becomes the current one, so Save writes to it and not
    // to the preset loaded before.
    if (file.getFileExtension() == PresetArchive::archiveExtension && loadPresetFile (file))
        zelProcessor.setCurrentPresetPath (file.getFullPathName());
}
