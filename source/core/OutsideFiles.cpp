/*
 * Reads regular files into memory under a size limit, and writes files by filling a temporary
 * beside the target and then moving it into place. There is one implementation on POSIX calls and
 * one on JUCE's file classes for Windows. On both, Replacement::open settles the real target and
 * creates the output stream, the caller writes through stream(), and commit() finishes the stream
 * before the temporary takes the target's name. The destructor cleans up after a write that was
 * never committed. commit() casts the stream to the concrete type that open() of the same platform
 * creates, so the two must change together.
 */
#include "core/OutsideFiles.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <climits>
 #include <cstdlib>
 #include <cstring>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace OutsideFiles
{
#if ! JUCE_WINDOWS
namespace
{
juce::String errnoText (int error) { return juce::String::fromUTF8 (std::strerror (error)); }

// A file descriptor as a stream, buffered: JUCE's file stream seeks to the
// end of what it opens, which a FIFO or a pipe refuses.
class DescriptorStream final : public juce::OutputStream
{
public:
    // Takes ownership of fd: close(), at the latest from the destructor, closes it.
    explicit DescriptorStream (int fd) : descriptor (fd) { buffer.malloc (bufferSize); }
    ~DescriptorStream() override { close(); }

    bool write (const void* data, size_t size) override
    {
        // What does not fit sends the buffer out first, so the bytes keep their order. With 65000
        // bytes held and 1000 more to come, the 65000 are written and the 1000 start a new buffer.
        if (size > bufferSize - used && ! drain())
            return false;

        // A block this large skips the buffer, which is empty here: drained above, or unused
        // already when size is exactly 65536.
        if (size >= bufferSize)
            return writeAll (static_cast<const char*> (data), size);

        std::memcpy (buffer + used, data, size);
        used += size;
        // The position counts buffered bytes as written; drain() takes them off again before
        // writeAll() counts them.
        position += (juce::int64) size;
        return true;
    }

    // The result is dropped here, but a failure stays in firstError and close() reports it. As
    // write() also returns true for bytes that are only buffered, close() alone tells whether
    // everything was written.
    void flush() override { drain(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64) override { return false; }

    // Flushes and closes; false with the reason when any write failed.
    bool close (juce::String* error = nullptr)
    {
        // Runs twice for a committed write, from commit() and from the destructor; the -1 below
        // keeps the second call from closing a descriptor number that may by then belong to
        // another file.
        if (descriptor >= 0)
        {
            drain();

            // Closing can bring up a write error the system had held back; an earlier error is
            // kept, as it is nearer the cause.
            if (::close (descriptor) != 0 && firstError == 0)
                firstError = errno;

            descriptor = -1;
        }

        if (firstError != 0 && error != nullptr)
            *error = errnoText (firstError);

        return firstError == 0;
    }

private:
    static constexpr size_t bufferSize = 65536;

    // The buffer counts as empty before the write, so after a failure its bytes are dropped, not
    // sent again. With position 100 and 30 bytes pending, position falls to 70 and writeAll()
    // brings it back to 100.
    bool drain()
    {
        const auto pending = used;
        used = 0;
        position -= (juce::int64) pending;
        return writeAll (buffer, pending);
    }

    // Writes the whole block or records the first error, after which further calls refuse at once,
    // so no later bytes follow a gap.
    bool writeAll (const char* data, size_t size)
    {
        if (descriptor < 0 || firstError != 0)
            return false;

        for (size_t done = 0; done < size;)
        {
            const auto n = ::write (descriptor, data + done, size - done);

            // A signal came before anything was written: the same bytes are tried again.
            if (n < 0 && errno == EINTR)
                continue;

            if (n <= 0)
            {
                // A return of 0 sets no errno, so it is reported as a full disk.
                firstError = n < 0 ? errno : ENOSPC;
                return false;
            }

            // The system may take only part of the block; the loop goes on from there.
            done += (size_t) n;
            position += n;
        }

        return true;
    }

    int descriptor;
    juce::HeapBlock<char> buffer;
    size_t used = 0;
    juce::int64 position = 0;
    int firstError = 0;
};

// The name a chain of symbolic links ends at, for a path whose end does not
// exist yet (a dangling link is written through by creating its target).
juce::File endOfLinks (juce::File file)
{
    // The limit ends a circle of links.
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat st;

        // A name that does not exist, or is no link, is the end of the chain.
        if (::lstat (file.getFullPathName().toRawUTF8(), &st) != 0 || ! S_ISLNK (st.st_mode))
            break;

        char link[PATH_MAX];
        const auto length = ::readlink (file.getFullPathName().toRawUTF8(), link, sizeof (link) - 1);

        if (length <= 0)
            break;

        // readlink() adds no terminating zero, so the text is made from its length.
        const auto text = juce::String::fromUTF8 (link, (int) length);
        // A relative link counts from the folder that holds it: /a/b/link pointing to ../c leads
        // to /a/c.
        file = juce::File::isAbsolutePath (text) ? juce::File (text) : file.getParentDirectory().getChildFile (text);
    }

    return file;
}
} // namespace

// The checks are made on the open descriptor, not on the path, so they hold for the very file that
// is read even if the path is renamed meanwhile. A file refused before reading leaves contents as
// it was.
ReadResult readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents)
{
    // Non-blocking, so a FIFO opens at once and is then turned away.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    // Linux answers ENXIO when a socket is opened. A folder does open read-only and is turned away
    // by the S_ISREG test below.
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::missing
             : errno == ENXIO || errno == EISDIR   ? ReadResult::notRegular
                                                   : ReadResult::failed;

    struct stat st;
    auto result = ReadResult::read;

    if (::fstat (fd, &st) != 0)
        result = ReadResult::failed;
    else if (! S_ISREG (st.st_mode))
        result = ReadResult::notRegular;
    else if ((juce::int64) st.st_size > maxBytes)
        result = ReadResult::tooLarge;

    if (result == ReadResult::read)
    {
        // A file that grows while it is read is cut at the limit and refused.
        contents.setSize ((size_t) st.st_size + 1, false);
        // The spare byte above lets a file of the expected size reach its end without growing the
        // block: for 100 bytes the first read can fill 100 of 101, and the next returns 0.
        size_t total = 0;

        for (;;)
        {
            if (total == contents.getSize())
            {
                // The block never grows past maxBytes + 1, so one byte too many is enough to stop.
                // With a limit of 1000 and a file of 10 bytes when opened, the sizes are 11 and
                // then 1001.
                if ((juce::int64) total > maxBytes)
                    break;

                contents.setSize (juce::jmin ((size_t) maxBytes + 1, total * 2 + 4096), false);
            }

            const auto n = ::read (fd, static_cast<char*> (contents.getData()) + total, contents.getSize() - total);

            if (n < 0 && errno == EINTR)
                continue;

            if (n < 0)
            {
                result = ReadResult::failed;
                break;
            }

            if (n == 0)
                break;

            total += (size_t) n;
        }

        if (result == ReadResult::read && (juce::int64) total > maxBytes)
            result = ReadResult::tooLarge;

        // Cuts off the unused end, or empties the block so that no part of a file is handed over
        // after a failure.
        contents.setSize (result == ReadResult::read ? total : 0);
    }

    ::close (fd);
    return result;
}

// Returns null with the reason in error. The early returns come before temporary is set, so the
// destructor has nothing to delete.
std::unique_ptr<Replacement> Replacement::open (const juce::File& target, NonRegular nonRegular, juce::String& error)
{
    std::unique_ptr<Replacement> write (new Replacement());
    const auto path = target.getFullPathName();
    struct stat st;
    mode_t mode = 0666; // narrowed by the umask, as for any new file
    bool keepMode = false;

    // stat() follows links, so st describes the file at their end; a dangling link gives ENOENT
    // and is resolved by endOfLinks() below.
    if (::stat (path.toRawUTF8(), &st) == 0)
    {
        if (S_ISDIR (st.st_mode))
        {
            error = "it is a folder";
            return nullptr;
        }

        if (! S_ISREG (st.st_mode))
        {
            if (nonRegular == NonRegular::refuse)
            {
                error = "it is not a regular file";
                return nullptr;
            }

            // A device, FIFO or socket keeps its node: written as it stands.
            const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_CLOEXEC | O_NOCTTY);

            if (fd < 0)
            {
                error = errnoText (errno);
                return nullptr;
            }

            // temporary stays empty here, which tells commit() to skip the rename and the
            // destructor to delete nothing.
            write->target = target;
            write->out = std::make_unique<DescriptorStream> (fd);
            return write;
        }

        // Through any links to the file itself, which gets the new content.
        char* real = ::realpath (path.toRawUTF8(), nullptr);

        if (real == nullptr)
        {
            error = errnoText (errno);
            return nullptr;
        }

        // The resolved path becomes the target, because a rename onto the link's own name would
        // replace the link.
        write->target = juce::File (juce::String::fromUTF8 (real));
        std::free (real);
        // Only the read, write and execute bits are carried over.
        mode = st.st_mode & 0777;
        keepMode = true;
    }
    else if (errno == ENOENT)
    {
        write->target = endOfLinks (target);
    }
    else
    {
        error = errnoText (errno);
        return nullptr;
    }

    if (! write->target.getParentDirectory().isDirectory())
    {
        error = "its folder does not exist";
        return nullptr;
    }

    // Only the name is taken from TemporaryFile; O_EXCL then creates the file or fails when the
    // name is in use, and up to ten more names are tried. The name lies in the target's folder,
    // which lets the final rename stay within one file system.
    for (int attempt = 0;; ++attempt)
    {
        write->temporary = juce::TemporaryFile (write->target, juce::TemporaryFile::useHiddenFile).getFile();
        const int fd = ::open (write->temporary.getFullPathName().toRawUTF8(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);

        if (fd >= 0)
        {
            // The replaced file's permissions, not the umask's.
            if (keepMode)
                (void) ::fchmod (fd, mode);

            write->out = std::make_unique<DescriptorStream> (fd);
            return write;
        }

        if (errno != EEXIST || attempt == 10)
        {
            error = errnoText (errno);
            // Forgets the name, so the destructor does not delete a file this write did not
            // create.
            write->temporary = juce::File();
            return nullptr;
        }
    }
}

bool Replacement::commit (juce::String& error)
{
    auto* stream = static_cast<DescriptorStream*> (out.get());

    // Must come before the rename: buffered bytes go out here, and a late error must stop the old
    // file from being replaced.
    if (! stream->close (&error))
        return false;

    if (temporary != juce::File())
    {
        if (::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        {
            error = errnoText (errno);
            return false;
        }
    }

    committed = true;
    return true;
}

#else // Windows: no FIFOs or device nodes among ordinary paths

ReadResult readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& contents)
{
    if (file.isDirectory())
        return ReadResult::notRegular;

    if (! file.existsAsFile())
        return ReadResult::missing;

    if (file.getSize() > maxBytes)
        return ReadResult::tooLarge;

    contents.reset();
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return ReadResult::failed;

    // One byte past the limit is enough to notice a file that grew after the size check. contents
    // holds what was read even when the result is tooLarge, so callers go by the result.
    in.readIntoMemoryBlock (contents, maxBytes + 1);
    return (juce::int64) contents.getSize() > maxBytes ? ReadResult::tooLarge : ReadResult::read;
}

std::unique_ptr<Replacement> Replacement::open (const juce::File& target, NonRegular, juce::String& error)
{
    std::unique_ptr<Replacement> write (new Replacement());

    if (target.isDirectory())
    {
        error = "it is a folder";
        return nullptr;
    }

    if (! target.getParentDirectory().isDirectory())
    {
        error = "its folder does not exist";
        return nullptr;
    }

    write->target = target;
    write->temporary = juce::TemporaryFile (target, juce::TemporaryFile::useHiddenFile).getFile();
    auto stream = std::make_unique<juce::FileOutputStream> (write->temporary);

    if (! stream->openedOk())
    {
        error = stream->getStatus().getErrorMessage();
        // Nothing was opened, so the destructor must not delete under this name.
        write->temporary = juce::File();
        return nullptr;
    }

    write->out = std::move (stream);
    return write;
}

bool Replacement::commit (juce::String& error)
{
    auto* stream = static_cast<juce::FileOutputStream*> (out.get());
    stream->flush();

    if (stream->getStatus().failed())
    {
        error = stream->getStatus().getErrorMessage();
        return false;
    }

    // The position is read while the stream exists; the stream is then closed, since Windows does
    // not by default let an open file be moved.
    const auto written = stream->getPosition();
    out.reset();

    // A short write (a full disk) reports no error of its own.
    if (temporary.getSize() != written)
    {
        error = "the disk is full or the file cannot grow";
        return false;
    }

    if (! temporary.replaceFileIn (target))
    {
        error = "cannot replace it";
        return false;
    }

    committed = true;
    return true;
}

#endif

Replacement::~Replacement()
{
    // The stream goes first, as Windows cannot delete the temporary while it is open.
    out.reset();

    if (! committed && temporary != juce::File())
        temporary.deleteFile();
}

bool writeReplacing (const juce::File& target, NonRegular nonRegular,
                     const std::function<bool (juce::OutputStream&)>& writeContent)
{
    // Succeeds for a folder that already exists. A folder created here stays even when a later
    // step fails.
    if (! target.getParentDirectory().createDirectory())
        return false;

    juce::String error;
    auto write = Replacement::open (target, nonRegular, error);
    // The order of the conditions matters: when writeContent returns false, commit() is not
    // reached and the temporary is deleted as write goes out of scope. The reason in error is not
    // passed on.
    return write != nullptr && writeContent (write->stream()) && write->commit (error);
}
} // namespace OutsideFiles
