#pragma once

#include <juce_core/juce_core.h>

// The few calls that differ between the systems the tool is built for.
namespace zqrender::platform
{

// Whether standard error (input) goes to a terminal (not a file or a pipe).
bool standardErrorIsTerminal() noexcept;
bool standardInputIsTerminal() noexcept;

// Standard output carries bytes as they are (Windows would turn each 0x0A into 0x0D 0x0A).
void makeStandardOutputBinary() noexcept;

// Points this process's per-user folders (home, settings, data) into `folder`,
// so a plug-in loaded afterwards finds and writes nothing of the user's.
// False where the system takes them from elsewhere than the environment.
bool moveUserFoldersInto (const juce::File& folder);

// From here on a crash (in the tool or in the plug-in it hosts) writes one
// line on standard error before the process ends as it would have, so the
// tool never ends with a failure and no word.
void sayWhyOnCrash() noexcept;

} // namespace zqrender::platform
