#include "FuzzSupport.h"

#include "core/PluginSettingState.h"
#include "core/SettingsStore.h"

// The settings file as every instance reads it while it is constructed: the
// store's keys, written and read back unchanged, and the settings the
// processor takes from it.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = zqfuzz::writeScratchFile (data, size, "settings.xml");
    std::vector<std::pair<juce::String, juce::String>> read; // keys are case-sensitive

    {
        SettingsStore store (file);

        if (store.reload (true) != SettingsStore::Loaded::read)
            return 0;

        for (const auto& key : store.getAllKeys())
            read.emplace_back (key, store.getValue (key));

        // Every key written again, then the file read back as it was.
        store.setValue ("fuzz-written", store.getValue ("fuzz-written") + "1");
        zqfuzz::check (store.saveIfNeeded(), "a settings file that was read could not be written");
    }

    SettingsStore again (file);
    zqfuzz::check (again.reload (false) == SettingsStore::Loaded::read, "the written settings file does not read: " + again.problem());

    for (const auto& [key, value] : read)
        zqfuzz::check (key == "fuzz-written" || again.getValue (key) == value, "key " + key + " changed in a round trip");

    // The processor's settings from the same bytes, in the user's place.
    auto settings = PluginSettingState::getSettingsFile();
    settings.getParentDirectory().createDirectory();
    settings.replaceWithData (data, size);
    PluginSettingState state;
    state.loadSettings();
    settings.deleteFile();
    return 0;
}
