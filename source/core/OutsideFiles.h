#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Reading and writing files whose paths come from outside (the user, a
// settings folder, a command line), where a path may name a FIFO, a device
// or a symbolic link. A FIFO would block whoever opens it; a device or a
// link replaced by a regular file is lost to the system or the user.
namespace OutsideFiles
{
    enum class ReadResult
    {
        read,
        missing,
        notRegular, // a folder, FIFO, device or socket: never opened for reading
        tooLarge,
        failed
    };

    // The whole file, when the path (or the file its links end at) is a
    // regular file no larger than maxBytes. Never blocks on a FIFO.
    ReadResult readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents);

    // What a write does with a path that exists and is not a regular file.
    enum class NonRegular
    {
        refuse,       // nothing is opened: a settings or preset path
        writeInPlace  // opened and written as it is: a device or FIFO the user named
    };

    // A write that leaves the target as it was until commit(): a regular file
    // (or none) gets its new content beside it, then the finished file
    // replaces it in one step, keeping its permissions. A symbolic link is
    // written through: the file it ends at is replaced, the link stays.
    // A target that is not a regular file is written in place or refused.
    // The temporary file is removed when the write is destroyed uncommitted.
    class Replacement
    {
    public:
        static std::unique_ptr<Replacement> open (const juce::File& target, NonRegular nonRegular, juce::String& error);
        ~Replacement();

        juce::OutputStream& stream() noexcept { return *out; }

        // The file being written beside the target; none when written in place.
        const juce::File& temporaryFile() const noexcept { return temporary; }

        bool commit (juce::String& error);

    private:
        Replacement() = default;

        juce::File target, temporary;
        std::unique_ptr<juce::OutputStream> out;
        bool committed = false;

        JUCE_DECLARE_NON_COPYABLE (Replacement)
    };

    // Opens, writes and commits in one call, creating the target's folder when
    // it is missing. False (the target as it was) on any failure.
    bool writeReplacing (const juce::File& target, NonRegular nonRegular,
                         const std::function<bool (juce::OutputStream&)>& writeContent);
} // namespace OutsideFiles
