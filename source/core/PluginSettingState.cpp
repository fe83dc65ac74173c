/*
 * Holds one plug-in instance's settings (folders, window, scale, colour mode, note map, learned
 * controllers) and keeps them in step with a settings file that other instances share.
 * loadSettings puts the file's values into the members and records the result in lastSynced.
 * Setters such as setScaleFactor change a member and call saveSettings, which reads the file again
 * and writes only what differs from lastSynced or is missing. loadSettings has to run before the
 * first save: with lastSynced empty, every value would count as this instance's own change and
 * overwrite the file's.
 */
#include "core/PluginSettingState.h"

#include "core/IdIndexMap.h"
#include "core/NumberText.h"
#include "core/PlatformFolders.h"

#include <algorithm>
#include <cmath>

namespace
{
// The position is part of the file format: midiFxKey numbers the entries from 1, so "Octave" is
// stored under presetLocation_midifx1. Reordering the names would give saved folders to other
// entries.
const char* const midiFxFolderNames[PluginSettingState::numMidiFxFolders] = {
    "Octave", "Transpose", "Harmonizer", "Scale", "Velocity", "Note Chance",
    "Note Echo", "Midi Ctrl", "Midi CC", "Rack", "Scale"
};

// Applied both when the file is read and when the settings are collected for writing; the member
// itself may lie outside the range in between.
constexpr float minScaleFactor = 0.4f;
constexpr float maxScaleFactor = 8.0f;
constexpr int numColourModes = 12;

// Numbered from 1 in the file: controller 0 is "midimap1", controller 74 is "midimap75". The
// digits keep these keys apart from midimap_tp, midimap_snap and midimap_trig.
juce::String ccKey (int controller) { return "midimap" + juce::String (controller + 1); }
juce::String midiFxKey (int entry) { return "presetLocation_midifx" + juce::String (entry + 1); }

// Every settings file of this process goes through one lock, so two instances
// never interleave their read-merge-write of the shared file.
juce::CriticalSection& settingsFileLock()
{
    // A function-local static is built on first use, and C++ makes that safe when two threads get
    // here together. It orders the instances within this process only.
    static juce::CriticalSection lock;
    return lock;
}

// A file that could not be read is not lost without a word: it says where it went.
void reportUnreadable (const SettingsStore& file, SettingsStore::Loaded loaded, const juce::File& path)
{
    // The three results handled here are logged; for another result nothing is written.
    if (loaded == SettingsStore::Loaded::setAside)
        juce::Logger::writeToLog ("Zel-Quintara2: the settings file " + path.getFullPathName() + " could not be read ("
                                  + file.problem() + "); it was moved to " + file.setAsidePath().getFullPathName()
                                  + " and the default settings are used");
    else if (loaded == SettingsStore::Loaded::kept)
        juce::Logger::writeToLog ("Zel-Quintara2: the settings file " + path.getFullPathName() + " could not be read ("
                                  + file.problem() + "); the default settings are used and it is left as it is");
    else if (loaded == SettingsStore::Loaded::notRegular)
        juce::Logger::writeToLog ("Zel-Quintara2: " + path.getFullPathName()
                                  + " is not a regular file; it is not read or written, and the default settings are used");
}

// A folder text from the file is used only when it names an absolute path here.
bool isUsableFolderText (const juce::String& text)
{
    // A path saved on another system fails here: "C:\Presets" is not absolute on Linux. Whether
    // the folder exists is not asked.
    return juce::File::isAbsolutePath (text);
}

} // namespace

PluginSettingState::PluginSettingState()
{
    // Has to come first, because defaultFolder builds the paths below from it.
    documentsFolder = PlatformFolders::userDocuments();

    for (auto* name : midiFxFolderNames)
        midiFxPresetFolders.add (defaultFolder (juce::String ("Zelvane/Zel-Vantrel/") + name).getFullPathName());

    stepLfoPresetFolder = defaultFolder ("Zelvane/Zel-Morvik").getFullPathName();
    mpePresetFolder = defaultFolder ("Zelvane/Zel-Tarquel").getFullPathName();

    // The same three defaults stand in applyLoadedSettings and collectSettings; change them
    // together.
    midiMapTree.setProperty ("midimap_tp", 60, nullptr);
    midiMapTree.setProperty ("midimap_snap", 36, nullptr);
    midiMapTree.setProperty ("midimap_trig", 48, nullptr);

    for (int i = 0; i < numControllers; ++i)
    {
        // Every controller gets an empty slot now, because StringArray::set appends when the index
        // is past the end: on an empty list, an entry for controller 74 would land at 0.
        ccMap.add ({});
        ccParameterIndex[(size_t) i].store (-1);
    }
}

PluginSettingState::~PluginSettingState()
{
    // The chooser's callback captures this, so the chooser goes before the members the callback
    // would use.
    folderChooser.reset();

    const juce::ScopedLock sl (settingsFileLock());
    // The user's file holds a plain pointer to the all-users file as its fallback, so it is
    // destroyed first.
    userFile.reset();
    allUsersFile.reset();
}

juce::File PluginSettingState::getSettingsFile()
{
    return PlatformFolders::settingsFile();
}

juce::File PluginSettingState::getAllUsersSettingsFile()
{
    return PlatformFolders::allUsersSettingsFile();
}

juce::File PluginSettingState::defaultFolder (const juce::String& relative) const
{
    return documentsFolder.getChildFile (relative);
}

// Opens both files once; later calls return at once. The callers, loadSettings and saveSettings,
// hold settingsFileLock.
void PluginSettingState::openFiles()
{
    if (userFile != nullptr)
        return;

    allUsersFile = std::make_unique<SettingsStore> (getAllUsersSettingsFile());
    reportUnreadable (*allUsersFile, allUsersFile->reload (false), getAllUsersSettingsFile());

    userFile = std::make_unique<SettingsStore> (getSettingsFile());
    reportUnreadable (*userFile, userFile->reload (true), getSettingsFile());
    userFile->setFallback (allUsersFile.get());
}

void PluginSettingState::loadSettings()
{
    const juce::ScopedLock sl (settingsFileLock());
    openFiles();
    applyLoadedSettings (*userFile);

    // What is recorded is the value after checking, not the file's text. A window_scalefactor of
    // 20 is applied and recorded as 8, so it does not count as a change and the file keeps 20
    // until the user picks another scale.
    lastSynced.clear();
    fileHoldsEveryKey = true;
    for (auto& [key, value] : collectSettings())
    {
        lastSynced[key] = value;
        // One missing key turns this false, so the next saveSettings cannot return early and adds
        // the key.
        fileHoldsEveryKey = fileHoldsEveryKey && userFile->containsKey (key);
    }
}

void PluginSettingState::applyLoadedSettings (const SettingsStore& file)
{
    const auto presetDefault = defaultFolder ("Zelvane/Zel-Quintara2").getFullPathName();
    const auto preset = file.getValue ("presetLocation", presetDefault);

    // Present but empty leaves the folder empty; a path that is not absolute
    // here (another system's, a relative one) falls back to the default.
    if (preset.isNotEmpty())
        presetFolderValue = isUsableFolderText (preset) ? preset : presetDefault;

    openGlEnabled = file.getBoolValue ("openglonoff", false);

    const auto width = file.getIntValue ("window_width", defaultWindowSize.first);
    const auto height = file.getIntValue ("window_height", defaultWindowSize.second);

    auto scale = (float) file.getDoubleValue ("window_scalefactor", 1.0);
    // jlimit passes NaN through, since its comparisons with NaN are false, so NaN is caught before
    // it.
    scaleFactor = std::isnan (scale) ? minScaleFactor : juce::jlimit (minScaleFactor, maxScaleFactor, scale);

    resizeCorner = file.getBoolValue ("resize_rightcorner", true);

    // A size with either side at 0 or below is ignored whole, and the window size stays as it was.
    if (width > 0 && height > 0)
        setWindowSize (width, height);

    midiMapTree.setProperty ("midimap_tp", file.getIntValue ("midimap_tp", 60), nullptr);
    midiMapTree.setProperty ("midimap_snap", file.getIntValue ("midimap_snap", 36), nullptr);
    midiMapTree.setProperty ("midimap_trig", file.getIntValue ("midimap_trig", 48), nullptr);

    juce::StringArray learned;

    for (int c = 0; c < numControllers; ++c)
        learned.add (file.getValue (ccKey (c), {}));

    // Each entry is resolved to a parameter index here, so the parameters must exist before the
    // settings are loaded; the processor's constructor creates them first.
    replaceCcMap (learned);

    // The present folder serves as the default, so a missing key keeps what the constructor set.
    // Unlike presetLocation, an empty text does not clear the folder.
    auto loadFolder = [&file] (const juce::String& key, juce::String& folder)
    {
        const auto text = file.getValue (key, folder);

        if (text.isNotEmpty() && isUsableFolderText (text))
            folder = text;
    };

    loadFolder ("presetLocation_steplfo", stepLfoPresetFolder);
    loadFolder ("presetLocation_mpe", mpePresetFolder);

    for (int n = 0; n < numMidiFxFolders; ++n)
    {
        // Worked on as a copy and set back, because StringArray's index operator gives only a
        // const reference.
        auto folder = midiFxPresetFolders[n];
        loadFolder (midiFxKey (n), folder);
        midiFxPresetFolders.set (n, folder);
    }

    const auto mode = file.getIntValue ("colormode", 1);
    // Modes run from 0 to 11; 12 or -1 becomes 1 rather than the nearest valid mode.
    colourMode = juce::isPositiveAndBelow (mode, numColourModes) ? mode : 1;
}

// Every value becomes text, so saveSettings can compare it with lastSynced by string equality. A
// value formatted in another way would look like a change and be written.
PluginSettingState::SettingList PluginSettingState::collectSettings() const
{
    SettingList s;
    s.reserve (160);
    auto add = [&s] (const juce::String& key, const juce::String& value) { s.emplace_back (key, value); };
    const auto size = getWindowSize();
    const auto scale = std::isnan (scaleFactor) ? minScaleFactor : juce::jlimit (minScaleFactor, maxScaleFactor, scaleFactor);

    add ("presetLocation", presetFolderValue.toString());
    add ("openglonoff", juce::var (openGlEnabled).toString());
    add ("window_width", juce::String (size.first));
    add ("window_height", juce::String (size.second));
    add ("window_scalefactor", juce::var ((double) scale).toString());
    add ("resize_rightcorner", juce::var (resizeCorner).toString());
    add ("colorMode", juce::String (colourMode));
    add ("midimap_tp", juce::String (NumberText::intOf (midiMapTree.getProperty ("midimap_tp", 60))));
    add ("midimap_snap", juce::String (NumberText::intOf (midiMapTree.getProperty ("midimap_snap", 36))));
    add ("midimap_trig", juce::String (NumberText::intOf (midiMapTree.getProperty ("midimap_trig", 48))));
    add ("presetLocation_steplfo", stepLfoPresetFolder);
    add ("presetLocation_mpe", mpePresetFolder);

    for (int n = 0; n < numMidiFxFolders; ++n)
        add (midiFxKey (n), midiFxPresetFolders[n]);

    add ("colormode", juce::String (colourMode));

    for (int c = 0; c < numControllers; ++c)
        add (ccKey (c), ccMap[c]);

    return s;
}

void PluginSettingState::saveSettings()
{
    const juce::ScopedLock sl (settingsFileLock());
    openFiles();

    const auto current = collectSettings();

    // Nothing of this instance's own to write, and the file is as this
    // instance last saw it, with every key: the merge below would write nothing.
    const auto unchanged = [this] (const std::pair<juce::String, juce::String>& setting)
    {
        const auto synced = lastSynced.find (setting.first);
        return synced != lastSynced.end() && synced->second == setting.second;
    };

    // The cheap flag is tested first, then the file, then each setting.
    if (fileHoldsEveryKey && userFile->unchangedSinceSeen() && std::all_of (current.begin(), current.end(), unchanged))
        return;

    // Another instance may have written since: take the file as it is now and
    // put back only what this instance changed (and any key the file lacks).
    if (const auto loaded = userFile->reload (true); loaded == SettingsStore::Loaded::setAside)
        reportUnreadable (*userFile, loaded, getSettingsFile());

    IdIndexMap keysInFile;
    keysInFile.assign (userFile->getAllKeys());

    for (auto& [key, value] : current)
    {
        const auto synced = lastSynced.find (key);
        // Example: two instances load colormode 1 and the other one saves 3. If this one changes
        // only the scale, its colormode is still the recorded 1, so the file keeps 3 and only the
        // scale is written.
        const bool ownChange = synced == lastSynced.end() || synced->second != value;

        if (ownChange || ! keysInFile.contains (key))
            userFile->setValue (key, value);
    }

    fileHoldsEveryKey = userFile->saveIfNeeded();

    // After a failed save lastSynced stays as it was and the flag is false, so the next call tries
    // the same changes again.
    if (fileHoldsEveryKey)
        for (auto& [key, value] : current)
            lastSynced[key] = value;
}

void PluginSettingState::markPresetModified()
{
    auto name = presetNameValue.toString();

    // An asterisk anywhere in the name counts as the mark, so repeated edits add no second one:
    // "Bass" becomes "Bass*" and stays so. An empty name becomes "Preset*".
    if (name.containsChar ('*'))
        return;

    if (name.isEmpty())
        name = "Preset";

    presetNameValue = name + "*";
    presetNameChanged();
}

void PluginSettingState::choosePresetFolder (juce::Component* parent)
{
    const auto current = presetFolderValue.toString();
    // Starts one level up, so that the current folder itself can be picked in the list.
    const auto start = juce::File::isAbsolutePath (current) ? juce::File (current).getParentDirectory() : juce::File();

    folderChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder of Zel-Quintara2", start, juce::String(),
                                                         false, false, parent);
    // launchAsync returns before the user has chosen, so the chooser has to live on in a member; a
    // local one would be gone with its dialog.
    folderChooser->launchAsync (juce::FileBrowserComponent::canSelectDirectories,
                                [this] (const juce::FileChooser& chooser) { setPresetFolder (chooser); });
}

void PluginSettingState::setPresetFolder (const juce::FileChooser& chooser)
{
    // After a cancel the result is an empty File, which acceptPresetFolder refuses, leaving the
    // folder unchanged.
    acceptPresetFolder (chooser.getResult());
}

// Tells whether the folder can be used, creating it if it is missing and one of the default
// folders. A missing folder of the user's own choice, perhaps on a drive not connected, is not
// created.
bool PluginSettingState::providePresetFolder (const juce::File& folder) const
{
    if (folder == juce::File() || folder.isDirectory())
        return folder != juce::File();

    bool isDefault = folder == defaultFolder ("Zelvane/Zel-Quintara2") || folder == defaultFolder ("Zelvane/Zel-Morvik")
                     || folder == defaultFolder ("Zelvane/Zel-Tarquel");

    for (auto* name : midiFxFolderNames)
        isDefault = isDefault || folder == defaultFolder (juce::String ("Zelvane/Zel-Vantrel/") + name);

    return isDefault && folder.createDirectory().wasOk() && folder.isDirectory();
}

bool PluginSettingState::acceptPresetFolder (const juce::File& folder)
{
    const auto path = folder.getFullPathName();

    if (path.isEmpty() || ! folder.isDirectory())
        return false;

    presetFolderValue = path;
    saveSettings();
    return true;
}

void PluginSettingState::setResizeCorner (bool shown)
{
    if (shown == resizeCorner)
        return;

    resizeCorner = shown;
    saveSettings();
}

void PluginSettingState::setScaleFactor (float factor)
{
    // NaN compares unequal, so it counts as a change.
    if (factor == scaleFactor)
        return;

    // Stored as given; collectSettings limits it for the file, so 10 stays 10 here and is saved as
    // 8.
    scaleFactor = factor;
    saveSettings();
}

std::pair<int, int> PluginSettingState::getWindowSize() const noexcept
{
    // Width and height are replaced together: { 800, 0 } gives the whole default size, not 800
    // with a default height.
    return windowSize.first > 0 && windowSize.second > 0 ? windowSize : defaultWindowSize;
}

void PluginSettingState::setWindowSize (int width, int height)
{
    if (width != windowSize.first)
        windowSize = { width, height };
}

void PluginSettingState::setCcMapEntry (int controller, const juce::String& parameterId)
{
    if (! juce::isPositiveAndBelow (controller, numControllers))
        return;

    ccMap.set (controller, parameterId);
    // The index shadows the text in ccMap, with -1 for no parameter, and both must change
    // together. Being atomic, it can be read on another thread without touching the strings.
    ccParameterIndex[(size_t) controller].store (parameterId.isEmpty() ? -1 : resolveParameterIndex (parameterId));
    ccMapChanged();
}

void PluginSettingState::replaceCcMap (const juce::StringArray& entries)
{
    // StringArray gives an empty string past its end, so a shorter list clears the remaining
    // controllers.
    for (int c = 0; c < numControllers; ++c)
        setCcMapEntry (c, entries[c]);
}

int PluginSettingState::getCcParameterIndex (int controller) const noexcept
{
    return juce::isPositiveAndBelow (controller, numControllers) ? ccParameterIndex[(size_t) controller].load() : -1;
}
