#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/SettingsStore.h"
#include "engine/MidiLearnHandler.h"

#include <array>
#include <atomic>
#include <map>
#include <utility>
#include <vector>

// What the plug-in keeps per user rather than per project: the settings file,
// window and colour settings, the note map, the learned-controller table and
// the preset folders; plus a few processor flags shared across threads.
class PluginSettingState : public ZelMidiLearnHandler
{
public:
    static constexpr int numControllers = 128;
    static constexpr int numMidiFxFolders = 11;

    PluginSettingState();
    ~PluginSettingState() override;

    // The user settings file: Zelvane/Zel-Quintara2.ini in the user's
    // application data (PlatformFolders).
    static juce::File getSettingsFile();
    // The same in all users' application data: read as a fallback for keys
    // the user file lacks; never written.
    static juce::File getAllUsersSettingsFile();

    // Reads both files through the checked reader. A user file that cannot be
    // read as settings is moved aside (its name with ".corrupt") and the
    // defaults are used; a path that is not a regular file is not opened.

    void loadSettings();
    void saveSettings();

    void markPresetModified();
    // JUCE's own dialog, inside the parent (the editor) when given one.
    void choosePresetFolder (juce::Component* parent = nullptr);
    void setPresetFolder (const juce::FileChooser& chooser);
    // Takes the folder when it exists; returns whether it was taken.
    bool acceptPresetFolder (const juce::File& folder);

    // Whether a preset can be saved into the folder: it exists, or it is one
    // of the default folders (never made at first start) and is made now. A
    // folder the user chose that has gone is not made again.
    bool providePresetFolder (const juce::File& folder) const;

    void setResizeCorner (bool shown);
    void setScaleFactor (float factor);
    float getScaleFactor() const noexcept { return scaleFactor; }
    bool getResizeCorner() const noexcept { return resizeCorner; }
    std::pair<int, int> getWindowSize() const noexcept;
    void setWindowSize (int width, int height);
    void setCurrentPresetPath (const juce::String& path) { currentPresetPath = path; }
    void setPresetName (const juce::String& name)
    {
        presetNameValue = name;
        presetNameChanged();
    }

    // Learned controllers: the ID texts live on the message thread, the audio
    // thread sees the matching parameter indices (-1 for none).
    void setCcMapEntry (int controller, const juce::String& parameterId);
    void replaceCcMap (const juce::StringArray& entries);
    const juce::StringArray& getCcMap() const noexcept { return ccMap; }
    int getCcParameterIndex (int controller) const noexcept;

    // Resolves a Parameter ID to its index; the processor knows the table.
    virtual int resolveParameterIndex (const juce::String&) const { return -1; }

    bool openGlEnabled = false;
    juce::String currentPresetPath;
    juce::String lastSaveAsFolder;
    juce::Value presetNameValue { juce::var ("Preset") };
    juce::Value presetFolderValue { juce::var (juce::String()) };
    juce::StringArray midiFxPresetFolders;
    juce::String stepLfoPresetFolder;
    juce::String mpePresetFolder;
    juce::String lastCcTableFile;
    int colourMode = 1;
    std::atomic<int> currentSnapshot { 0 };
    std::pair<int, int> windowSize { 1140, 650 };
    const std::pair<int, int> defaultWindowSize { 1140, 650 };
    std::atomic<bool> firstLoadPending { true };
    std::atomic<bool> applyingState { false };
    const juce::Identifier midiMapTreeType { "MidiMapState" };
    juce::ValueTree midiMapTree { midiMapTreeType };
    std::atomic<bool> ccLearnActive { false };
    juce::String ccLearnPendingId;
    std::atomic<int> ccLearnPendingIndex { -1 };

protected:
    // Told on the thread that changed the learned-controller table, or the
    // preset name here (the name's listeners hear of it by a message).
    virtual void ccMapChanged() {}
    virtual void presetNameChanged() {}

    juce::StringArray ccMap;
    std::array<std::atomic<int>, numControllers> ccParameterIndex {};

private:
    // Each key (every one different) and its text as this instance would
    // write it, in writing order.
    using SettingList = std::vector<std::pair<juce::String, juce::String>>;
    SettingList collectSettings() const;
    void applyLoadedSettings (const SettingsStore& file);
    juce::File defaultFolder (const juce::String& relative) const;
    void openFiles();

    float scaleFactor = 1.0f;
    bool resizeCorner = true;
    juce::File documentsFolder;
    std::unique_ptr<SettingsStore> allUsersFile;
    std::unique_ptr<SettingsStore> userFile;
    // What the file held for each key when this instance last read or wrote it,
    // so a save writes only this instance's own changes over another's.
    std::map<juce::String, juce::String> lastSynced;
    // Whether the file held every key when this instance last read or wrote it.
    bool fileHoldsEveryKey = false;
    std::unique_ptr<juce::FileChooser> folderChooser;

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
