#pragma once

#include <juce_core/juce_core.h>

// The application-data folders that the settings file lives in, per platform:
// JUCE's special locations, read on Linux as the XDG base directories say.
namespace PlatformFolders
{
    // The user's: %APPDATA% on Windows; $XDG_CONFIG_HOME or ~/.config on Linux.
    juce::File userApplicationData();

    // All users': %ProgramData% on Windows; the first of $XDG_CONFIG_DIRS or
    // /etc/xdg on Linux.
    juce::File commonApplicationData();

    // The user's documents: on Linux the XDG_DOCUMENTS_DIR of
    // user-dirs.dirs in the user's configuration folder above (when it names
    // a folder that exists), else ~/Documents; elsewhere JUCE's.
    juce::File userDocuments();
} // namespace PlatformFolders
