/*
 * Exercises reading and writing of files at paths that may be regular files, symbolic links,
 * FIFOs, folders or nothing at all. The cases build such nodes in a scratch folder, run one
 * operation, then check the content, the type of the node itself and the full list of names left
 * behind. That list is how a forgotten temporary file would show up.
 */
#include <gtest/gtest.h>

#include "core/OutsideFiles.h"

#include <future>
#include <sys/stat.h>
#include <unistd.h>

using OutsideFiles::NonRegular;
using OutsideFiles::ReadResult;

namespace
{
// Gives each test an empty folder and the helpers to inspect it. The folder's name is picked when
// the fixture is constructed, the folder itself is made in SetUp and removed with its content in
// TearDown.
class OutsideFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { folder.createDirectory(); }
    // The false keeps the deletion from following symbolic links, so links go and what they point
    // to is not entered.
    void TearDown() override { folder.deleteRecursively (false); }

    juce::File at (const char* name) const { return folder.getChildFile (name); }

    juce::StringArray namesInFolder (const juce::File& f) const
    {
        juce::StringArray names;

        // Not recursive, so a subfolder counts as one name, and this pass skips hidden files
        // because the next one collects them.
        for (const auto& entry : juce::RangedDirectoryIterator (f, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, juce::File::FollowSymlinks::no))
            names.add (entry.getFile().getFileName());

        // Hidden files are what a write beside a target would leave.
        for (const auto& entry : juce::RangedDirectoryIterator (f, false, ".*", juce::File::findFiles))
            names.add (entry.getFile().getFileName());

        // Directory order is not defined, so the names are sorted to compare with a fixed list.
        names.sort (false);
        return names;
    }

    static mode_t typeOf (const juce::File& f)
    {
        struct stat st;
        // lstat describes a link itself where stat would describe its target, which is how a test
        // sees that a link stayed a link. A path that does not exist gives 0, which equals none of
        // the types compared here.
        return ::lstat (f.getFullPathName().toRawUTF8(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }

    static bool write (const juce::File& target, NonRegular nonRegular, const char* text)
    {
        // The callback's result tells writeReplacing whether the content is complete. The text
        // goes out without its terminating zero.
        return OutsideFiles::writeReplacing (target, nonRegular, [text] (juce::OutputStream& out)
                                             { return out.write (text, strlen (text)); });
    }

    // One folder per process: ctest runs these cases side by side, and two
    // processes that picked the same free name would delete each other's files.
    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getNonexistentChildFile ("zq-outside-files-" + juce::String ((int) ::getpid()), {}, false);
};
} // namespace

// A regular file is replaced in one step with its permissions kept; a link is
// written through to the file it names, and stays a link, even when that file
// does not exist yet.
TEST_F (OutsideFilesTest, RegularFilesAreReplacedAndLinksWrittenThrough)
{
    const auto plain = at ("plain.txt");
    plain.replaceWithText ("old");
    ::chmod (plain.getFullPathName().toRawUTF8(), 0640);

    ASSERT_TRUE (write (plain, NonRegular::refuse, "new"));
    EXPECT_EQ (plain.loadFileAsString(), "new");
    EXPECT_EQ (typeOf (plain), (mode_t) S_IFREG);
    struct stat st;
    ::stat (plain.getFullPathName().toRawUTF8(), &st);
    // A new file's mode depends on the process umask, so 0640 is set by hand and must come back
    // exactly.
    EXPECT_EQ (st.st_mode & 0777, 0640u);

    const auto target = at ("target.txt"), link = at ("link.txt"), linkToLink = at ("link2.txt");
    target.replaceWithText ("old");
    ASSERT_TRUE (target.createSymbolicLink (link, true));
    // A relative link is resolved from the folder that holds it, not from the working directory.
    // The chain is link2.txt to link.txt to target.txt.
    ASSERT_EQ (::symlink ("link.txt", linkToLink.getFullPathName().toRawUTF8()), 0); // relative, two hops

    for (const auto& path : { link, linkToLink })
    {
        ASSERT_TRUE (write (path, NonRegular::refuse, "through"));
        EXPECT_EQ (typeOf (path), (mode_t) S_IFLNK);
        EXPECT_EQ (target.loadFileAsString(), "through");
        // Puts the old text back, so the second pass cannot succeed on what the first one wrote.
        target.replaceWithText ("old");
    }

    const auto dangling = at ("dangling.txt"), missing = at ("sub/created.txt");
    at ("sub").createDirectory();
    // The link exists before its target does, while the target's folder is already there.
    ASSERT_EQ (::symlink ("sub/created.txt", dangling.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (write (dangling, NonRegular::refuse, "created"));
    EXPECT_EQ (typeOf (dangling), (mode_t) S_IFLNK);
    EXPECT_EQ (missing.loadFileAsString(), "created");

    // Nothing but the files themselves is left.
    EXPECT_EQ (namesInFolder (folder), juce::StringArray ({ "dangling.txt", "link.txt", "link2.txt", "plain.txt", "sub", "target.txt" }));
    EXPECT_EQ (namesInFolder (at ("sub")), juce::StringArray ({ "created.txt" }));
}

// A FIFO (as a device) keeps its node: refused for settings and presets,
// written in place for a path the user names as an output.
TEST_F (OutsideFilesTest, AFifoIsRefusedOrWrittenInPlaceNeverReplaced)
{
    const auto fifo = at ("fifo"), link = at ("fifo-link");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (fifo.createSymbolicLink (link, true));

    for (const auto& path : { fifo, link })
    {
        EXPECT_FALSE (write (path, NonRegular::refuse, "x"));
        EXPECT_EQ (typeOf (fifo), (mode_t) S_IFIFO);

        // Opening a FIFO blocks until the other end is open too, so the reader runs on its own
        // thread and starts before the write. It returns once the writer closes its end.
        auto reader = std::async (std::launch::async, [&fifo] { return fifo.loadFileAsString(); });
        EXPECT_TRUE (write (path, NonRegular::writeInPlace, "in place"));
        // A bounded wait, so a writer that never closes the FIFO is reported as a failure here.
        ASSERT_EQ (reader.wait_for (std::chrono::seconds (20)), std::future_status::ready);
        EXPECT_EQ (reader.get(), "in place");
        EXPECT_EQ (typeOf (fifo), (mode_t) S_IFIFO);
    }

    EXPECT_EQ (namesInFolder (folder), juce::StringArray ({ "fifo", "fifo-link" }));

    juce::String error;
    // A failed open returns null and puts the reason in error, even with writeInPlace allowed.
    EXPECT_EQ (OutsideFiles::Replacement::open (folder, NonRegular::writeInPlace, error), nullptr);
    EXPECT_EQ (error, "it is a folder");
    EXPECT_EQ (OutsideFiles::Replacement::open (at ("none/x.txt"), NonRegular::writeInPlace, error), nullptr);
    EXPECT_EQ (error, "its folder does not exist");
}

// A write that is not committed leaves the target as it was and nothing beside it.
TEST_F (OutsideFilesTest, AnUncommittedWriteLeavesNoTrace)
{
    const auto target = at ("out.txt");
    target.replaceWithText ("old");

    {
        // The inner scope matters: leaving it destroys the replacement without a commit, and the
        // checks after it look at what that leaves.
        juce::String error;
        auto write = OutsideFiles::Replacement::open (target, NonRegular::writeInPlace, error);
        ASSERT_NE (write, nullptr);
        EXPECT_TRUE (write->temporaryFile().existsAsFile());
        // The temporary file sits beside its target because a rename is atomic only within one
        // file system.
        EXPECT_EQ (write->temporaryFile().getParentDirectory(), folder);
        write->stream() << "half";
    }

    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (namesInFolder (folder), juce::StringArray ({ "out.txt" }));

    // Returning false after writing some bytes abandons the write, so the half text never reaches
    // the target.
    EXPECT_FALSE (OutsideFiles::writeReplacing (target, NonRegular::refuse, [] (juce::OutputStream& out)
                                                { out << "half"; return false; }));
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (namesInFolder (folder), juce::StringArray ({ "out.txt" }));
}

TEST_F (OutsideFilesTest, OnlyRegularFilesAreRead)
{
    const auto plain = at ("plain.txt"), link = at ("link.txt"), fifo = at ("fifo");
    plain.replaceWithText ("0123456789");
    ASSERT_TRUE (plain.createSymbolicLink (link, true));
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case { const char* what; juce::File file; juce::int64 limit; ReadResult result; };

    // The limit is inclusive: the ten bytes of plain.txt are read with a limit of 10 and are
    // tooLarge with 9. Nobody writes to the FIFO, so an ordinary blocking open would hang the
    // test.
    for (const auto& c : std::vector<Case> { { "regular", plain, 10, ReadResult::read },
                                             { "through a link", link, 10, ReadResult::read },
                                             { "over the limit", plain, 9, ReadResult::tooLarge },
                                             { "missing", at ("none"), 10, ReadResult::missing },
                                             { "a FIFO, without blocking", fifo, 10, ReadResult::notRegular },
                                             { "a folder", folder, 10, ReadResult::notRegular } })
    {
        juce::MemoryBlock contents;
        EXPECT_EQ (OutsideFiles::readRegularFile (c.file, c.limit, contents), c.result) << c.what;
        // Every result other than read must leave the block empty, so no part of an oversized file
        // is handed over.
        EXPECT_EQ (contents.toString(), c.result == ReadResult::read ? "0123456789" : "") << c.what;
    }
}
