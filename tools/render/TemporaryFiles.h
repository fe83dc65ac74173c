#pragma once

#include <juce_core/juce_core.h>

// The temporary files the tool writes beside its outputs, removed when the
// tool is stopped (SIGINT, SIGTERM, SIGHUP) or ends without removing them
// itself (a plug-in that calls exit). An ordinary error path removes its own.
namespace zqrender::temporaryFiles
{

// Installs the handlers; once, before any output is opened.
void removeWhenStopped();

// Looks after a file until forget(); returns its slot (-1 when none is free).
int remember (const juce::File& file);
void forget (int slot) noexcept;

} // namespace zqrender::temporaryFiles
