#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Building and deleting a processor reads and writes the settings file: keep
// that in a scratch folder, never the user's own.
inline void useScratchSettingsFolder()
{
    static const bool done = []
    {
        auto scratch = juce::File::createTempFile ("zq-bench-home");
        scratch.createDirectory();
        setenv ("HOME", scratch.getFullPathName().toRawUTF8(), 1);
        setenv ("XDG_CONFIG_HOME", scratch.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        return true;
    }();
    juce::ignoreUnused (done);
}
