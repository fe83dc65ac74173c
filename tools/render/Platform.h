#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The few calls that differ between the systems the tool is built for.
namespace zqrender::platform
{

// Whether standard error (input) goes to a terminal (not a file or a pipe).
bool standardErrorIsTerminal() noexcept;
bool standardInputIsTerminal() noexcept;

// Standard output carries bytes as they are (Windows would turn each 0x0A into 0x0D 0x0A).
void makeStandardOutputBinary() noexcept;

// Points this process's per-user folders (home, settings, data) into `folder`,
// made here, so a plug-in loaded afterwards finds and writes nothing of the
// user's. False, with nothing made, where the system takes them from
// elsewhere than the environment.
bool moveUserFoldersInto (const juce::File& folder);

// A file's or folder's modification time at the file system's own resolution
// (ticks of 100 ns on Windows, nanoseconds elsewhere), which JUCE's
// milliseconds would round. Empty where it cannot be read; false where it
// cannot be set. A symbolic link is followed.
std::optional<juce::int64> modificationTime (const juce::File& file);
bool setModificationTime (const juce::File& file, juce::int64 time);

// From here on a crash (in the tool or in the plug-in it hosts) writes one
// line on standard error before the process ends as it would have, so the
// tool never ends with a failure and no word.
void sayWhyOnCrash() noexcept;

} // namespace zqrender::platform
