#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace zqrender
{

// An output opened before the render, so a path that cannot be written is
// reported before any time is spent: a file written beside its target and put
// in its place by commit() (a failed render leaves the old file as it was),
// or standard output for "-".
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
    std::unique_ptr<juce::TemporaryFile> temporary;
    std::unique_ptr<juce::OutputStream> out;
};

// The file a path names, from the working folder.
juce::File fileFromPath (const juce::String& path);

} // namespace zqrender
