#pragma once

#include <juce_core/juce_core.h>

// Opens a folder in the system's file browser. On Linux the path goes to
// xdg-open as one argument, so no shell ever reads it.
namespace DesktopLauncher
{
// The command line that opens the target (Linux), one argument per entry.
juce::StringArray openCommand (const juce::String& pathOrAddress);

bool openFolder (const juce::File& folder);
} // namespace DesktopLauncher
