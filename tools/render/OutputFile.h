#pragma once

#include <juce_core/juce_core.h>

#include "core/OutsideFiles.h"

#include <memory>

namespace zqrender
{

// An output opened before the render, so a path that cannot be written is
// reported before any time is spent. A regular file (or a new one) is written
// beside its target and put in its place by commit(): a failed or stopped
// render leaves the old file as it was and no temporary file behind. A path
// that exists and is not a regular file (a device, a FIFO) is written in
// place, a symbolic link through to its target; "-" is standard output.
class OutputFile
{
public:
    static std::unique_ptr<OutputFile> open (const juce::String& path, juce::String& error);
    ~OutputFile();

    juce::OutputStream& stream() noexcept { return *out; }
    bool commit (juce::String& error);

private:
    OutputFile() = default;

    juce::File target;
    std::unique_ptr<OutsideFiles::Replacement> replacement;
    std::unique_ptr<juce::OutputStream> standardOutput;
    juce::OutputStream* out = nullptr;
    int cleanupSlot = -1;
};

// The file a path names, from the working folder.
juce::File fileFromPath (const juce::String& path);

} // namespace zqrender
