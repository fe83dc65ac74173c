/*
 * Sends a render's result to standard output or into a replacement for a file. open() chooses
 * between the two and points out at the chosen stream, so callers write the same way in both
 * cases. They must end with commit(): an object destroyed before that drops its uncommitted
 * replacement. A temporary file's path stays remembered under cleanupSlot until either happens.
 */
#include "OutputFile.h"

#include "TemporaryFiles.h"

#include <cstdio>

namespace zqrender
{

namespace
{
struct StandardOutputStream final : juce::OutputStream
{
    ~StandardOutputStream() override { flush(); }

    void flush() override { std::fflush (stdout); }
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return written; }

    bool write (const void* data, size_t size) override
    {
        written += (juce::int64) size;
        return std::fwrite (data, 1, size, stdout) == size;
    }

    juce::int64 written = 0;
};
} // namespace

juce::File fileFromPath (const juce::String& path)
{
    // getChildFile() returns an absolute path as it is, so only relative ones start from the
    // working folder.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

std::unique_ptr<OutputFile> OutputFile::open (const juce::String& path, juce::String& error)
{
    std::unique_ptr<OutputFile> file (new OutputFile());

    if (path == "-")
    {
        file->standardOutput = std::make_unique<StandardOutputStream>();
        file->out = file->standardOutput.get();
        return file;
    }

    file->target = fileFromPath (path);
    file->replacement = OutsideFiles::Replacement::open (file->target, OutsideFiles::NonRegular::writeInPlace, error);

    if (file->replacement == nullptr)
    {
        error = "cannot write " + file->target.getFullPathName() + ": " + error;
        return nullptr;
    }

    // An empty File means there is no temporary file to look after, and cleanupSlot stays at -1.
    if (const auto& temporary = file->replacement->temporaryFile(); temporary != juce::File())
        file->cleanupSlot = temporaryFiles::remember (temporary);

    file->out = &file->replacement->stream();
    return file;
}

OutputFile::~OutputFile()
{
    // Removed with the uncommitted write, then no longer looked after.
    replacement.reset();
    temporaryFiles::forget (cleanupSlot);
}

bool OutputFile::commit (juce::String& error)
{
    out->flush();

    if (replacement == nullptr)
        return true;

    if (! replacement->commit (error))
    {
        error = "cannot write " + target.getFullPathName() + ": " + error;
        return false;
    }

    // Given up here and set to -1, so that the destructor does not forget the same slot again.
    temporaryFiles::forget (cleanupSlot);
    cleanupSlot = -1;
    return true;
}

} // namespace zqrender
