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

juce::File userDocuments()
{
    // Lines such as XDG_DOCUMENTS_DIR="$HOME/Documents"; the value is a path
    // under $HOME or an absolute one.
    juce::StringArray lines;
    userApplicationData().getChildFile ("user-dirs.dirs").readLines (lines);

    for (const auto& line : lines)
    {
        const auto trimmed = line.trim();
        if (! trimmed.startsWith ("XDG_DOCUMENTS_DIR="))
            continue;

        const auto value = trimmed.fromFirstOccurrenceOf ("=", false, false).trim().unquoted();
        const auto path = value.replace ("$HOME", juce::File ("~").getFullPathName());

        if (juce::File::isAbsolutePath (path) && juce::File (path).isDirectory())
            return juce::File (path);
    }

    return juce::File ("~/Documents");
}
#else
juce::File userApplicationData()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File commonApplicationData()
{
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
}

juce::File userDocuments()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}
#endif

namespace
{
const char* const settingsFileInFolder = "Zelvane/Zel-Quintara2.ini";
} // namespace

juce::File settingsFile() { return userApplicationData().getChildFile (settingsFileInFolder); }
juce::File allUsersSettingsFile() { return commonApplicationData().getChildFile (settingsFileInFolder); }
} // namespace PlatformFolders
