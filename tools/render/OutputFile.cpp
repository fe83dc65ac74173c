#include "OutputFile.h"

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
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

std::unique_ptr<OutputFile> OutputFile::open (const juce::String& path, juce::String& error)
{
    std::unique_ptr<OutputFile> file (new OutputFile());

    if (path == "-")
    {
        file->out = std::make_unique<StandardOutputStream>();
        return file;
    }

    file->target = fileFromPath (path);

    if (file->target.isDirectory())
    {
        error = "cannot write " + file->target.getFullPathName() + ": it is a folder";
        return nullptr;
    }

    if (! file->target.getParentDirectory().isDirectory())
    {
        error = "cannot write " + file->target.getFullPathName() + ": its folder does not exist";
        return nullptr;
    }

    file->temporary = std::make_unique<juce::TemporaryFile> (file->target);
    auto stream = std::make_unique<juce::FileOutputStream> (file->temporary->getFile());

    if (! stream->openedOk())
    {
        error = "cannot write " + file->target.getFullPathName() + ": " + stream->getStatus().getErrorMessage();
        return nullptr;
    }

    file->out = std::move (stream);
    return file;
}

OutputFile::~OutputFile()
{
    // The stream closes before its temporary file is removed.
    out.reset();
}

bool OutputFile::commit (juce::String& error)
{
    out->flush();

    if (temporary == nullptr)
        return true;

    auto* fileStream = static_cast<juce::FileOutputStream*> (out.get());

    if (fileStream->getStatus().failed())
    {
        error = "cannot write " + target.getFullPathName() + ": " + fileStream->getStatus().getErrorMessage();
        return false;
    }

    out.reset();

    if (! temporary->overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + target.getFullPathName();
        return false;
    }

    return true;
}

} // namespace zqrender
