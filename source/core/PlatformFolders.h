#pragma once

#include <juce_core/juce_core.h>

// The application-data folders that the settings file lives in, per platform:
// JUCE's special locations, read on Linux as the XDG base directories say.
// The render tool compiles this file too, to find the settings files its
// read-only commands leave as they were.
namespace PlatformFolders
{
    // The user's: %APPDATA% on Windows; $XDG_CONFIG_HOME or ~/.config on Linux.
    juce::File userApplicationData();

    // All users': %ProgramData% on Windows; the first of $XDG_CONFIG_DIRS or
    // /etc/xdg on Linux.
    juce::File commonApplicationData();

    // The settings file: Zelvane/Zel-Quintara2.ini in the user's application
    // data, and the same in all users' (read as a fallback, never written).
    juce::File settingsFile();
    juce::File allUsersSettingsFile();

    // The user's documents: on Linux the XDG_DOCUMENTS_DIR of
    // user-dirs.dirs in the user's configuration folder above (when it names
    // a folder that exists), else ~/Documents; elsewhere JUCE's.
    juce::File userDocuments();
} // namespace PlatformFolders
