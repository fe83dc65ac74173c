#include "core/PlatformFolders.h"

#include <cstdlib>

namespace PlatformFolders
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// JUCE reads ~/.config/user-dirs.dirs for these, never the environment that
// the XDG base directories are defined by.
juce::File xdgFolder (const char* variable, const char* fallback)
{
    const juce::String value (juce::CharPointer_UTF8 (std::getenv (variable)));

    // XDG variables may hold a colon-separated list; the first entry is the user's.
    const auto first = value.upToFirstOccurrenceOf (":", false, false);

    if (juce::File::isAbsolutePath (first))
        return juce::File (first);

    return juce::File (fallback);
}
} // namespace

juce::File userApplicationData() { return xdgFolder ("XDG_CONFIG_HOME", "~/.config"); }
juce::File commonApplicationData() { return xdgFolder ("XDG_CONFIG_DIRS", "/etc/xdg"); }
#else
juce::File userApplicationData()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File commonApplicationData()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
}
#endif

namespace
{
const char* const settingsFileInFolder = "Zelvane/Zel-Quintara2.ini";
} // namespace

juce::File settingsFile() { return userApplicationData().getChildFile (settingsFileInFolder); }
juce::File allUsersSettingsFile() { return commonApplicationData().getChildFile (settingsFileInFolder); }
} // namespace PlatformFolders
