/*
 * Tests that KeptFiles restores settings files, with their times and folders, after something has
 * written to them. The main test pairs each starting layout with each kind of load and compares a
 * listing of a temporary folder taken before with one taken after. The others cover a foreign file
 * that keeps a new folder from being removed, and a settings file that is a symbolic link.
 */
#include "KeptFiles.h"
#include "Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

using namespace zqrender;

namespace
{
// A time that milliseconds would round: a put-back time must be exact.
constexpr juce::int64 oldTime = 1500000000123456789;

// Everything under a folder, the folder itself included, as "path: kind,
// time, contents" lines that a failure shows as they are.
std::map<std::string, std::string> everything (const juce::File& root)
{
    const auto describe = [] (const juce::File& f)
    {
        const auto time = platform::modificationTime (f);
        return (f.isDirectory() ? std::string ("folder at ") : "file at ")
             + (time.has_value() ? std::to_string (*time) : std::string ("?"))
             + (f.isDirectory() ? std::string() : ": " + f.loadFileAsString().toStdString());
    };

    // The search below returns only what lies under the root, so the root gets its own entry; its
    // time matters because adding or removing an entry changes it.
    std::map<std::string, std::string> found { { ".", describe (root) } };

    for (const auto& f : root.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
        found[f.getRelativePathFrom (root).toStdString()] = describe (f);

    return found;
}

// The ASSERT macros return from this helper only, so after a failure here the calling test still
// runs on.
void writeFile (const juce::File& file, const char* text, std::optional<juce::int64> time = {})
{
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (file.replaceWithText (text));
    if (time.has_value())
    {
        // Set after the text, since writing would change the time again.
        ASSERT_TRUE (platform::setModificationTime (file, *time));
    }
}

class KeptFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (root.createDirectory().wasOk());
        ASSERT_TRUE (platform::setModificationTime (root, oldTime));
    }

    void TearDown() override { root.deleteRecursively(); }

    // createTempFile() only picks an unused name; SetUp() makes the folder. The root is declared
    // first because settings is built from it.
    const juce::File root = juce::File::createTempFile ("kept-files");
    const juce::File settings = root.getChildFile ("Vendor/Product.ini");
};

enum class Before { noFolder, emptyFolder, file, fileAndOthers };

// What a plug-in might do to its settings while it loads.
const std::pair<const char*, std::function<void (const juce::File&)>> loads[] = {
    { "writes nothing", [] (const juce::File&) {} },
    { "writes the file", [] (const juce::File& f) { writeFile (f, "<PROPERTIES new=\"1\"/>"); } },
    { "writes beside and replaces",
      [] (const juce::File& f)
      {
          const auto temporary = f.getSiblingFile ("Product_temp1234.ini");
          writeFile (temporary, "<PROPERTIES new=\"2\"/>");
          // The move puts a different file at the settings path, so the original is no longer
          // there to be changed back.
          temporary.moveFileTo (f);
      } },
    { "sets the file aside and writes a new one",
      [] (const juce::File& f)
      {
          // In the layouts without a settings file there is nothing to move, and the result is
          // ignored.
          f.moveFileTo (f.getSiblingFile ("Product.ini.corrupt"));
          writeFile (f, "<PROPERTIES/>");
      } },
    { "removes the file", [] (const juce::File& f) { f.deleteFile(); } },
    { "leaves a temporary file", [] (const juce::File& f) { writeFile (f.getSiblingFile ("Product_temp99.ini"), "x"); } },
};
} // namespace

TEST_F (KeptFilesTest, EverythingIsPutBackExactlyWhateverTheLoadWrote)
{
    for (auto before : { Before::noFolder, Before::emptyFolder, Before::file, Before::fileAndOthers })
        for (const auto& [what, load] : loads)
        {
            SCOPED_TRACE (testing::Message() << "case " << (int) before << ", the load " << what);
            // The framework calls SetUp() once per test, but each of the 24 pairs (4 layouts, 6
            // loads) needs a fresh folder, so it is called by hand.
            root.deleteRecursively();
            SetUp();

            if (before != Before::noFolder)
            {
                ASSERT_TRUE (settings.getParentDirectory().createDirectory().wasOk());
            }
            if (before == Before::file || before == Before::fileAndOthers)
                writeFile (settings, "<PROPERTIES old=\"1\"/>", oldTime);
            if (before == Before::fileAndOthers)
            {
                // The offsets 7, 9 and 11 give the neighbours and the folder times of their own,
                // so a time put back on the wrong entry shows up.
                writeFile (settings.getSiblingFile ("Product.ini.corrupt"), "damaged", oldTime + 7);
                writeFile (settings.getSiblingFile ("Other.ini"), "someone else's", oldTime + 9);
            }
            if (before != Before::noFolder)
            {
                // Comes after the files are written, because creating them changes the folder's
                // time.
                ASSERT_TRUE (platform::setModificationTime (settings.getParentDirectory(), oldTime + 11));
            }

            const auto expected = everything (root);
            // Declared outside the inner block, as it is read once kept has gone and put things
            // back.
            std::ostringstream report;
            {
                KeptFiles kept ({ settings }, &report);
                load (settings);
            }

            EXPECT_EQ (everything (root), expected);
            EXPECT_EQ (report.str(), "");
        }
}

TEST_F (KeptFilesTest, LeavesOtherFilesAndSaysWhatItCouldNotRemove)
{
    std::ostringstream report;
    // Neither file nor its folder exists at this point, so putting back means removing what
    // appears.
    KeptFiles kept ({ settings, root.getChildFile ("Common/Product.ini") }, &report);
    writeFile (settings, "new");
    writeFile (settings.getSiblingFile ("Notes.txt"), "the user's, written meanwhile");

    // The settings file goes, but its folder cannot, because the user's file is in it; hence false
    // together with a message.
    EXPECT_FALSE (kept.putBack());
    EXPECT_FALSE (settings.exists());
    EXPECT_TRUE (settings.getSiblingFile ("Notes.txt").existsAsFile());
    EXPECT_NE (report.str().find ("is not empty"), std::string::npos) << report.str();
    EXPECT_TRUE (kept.putBack()) << "a second call does nothing";
}

TEST_F (KeptFilesTest, ALinkedFileIsPutBackThroughTheLink)
{
    const auto target = root.getChildFile ("elsewhere/real.ini");
    writeFile (target, "<PROPERTIES old=\"1\"/>", oldTime);
    ASSERT_TRUE (settings.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (target.createSymbolicLink (settings, false));

    {
        KeptFiles kept ({ settings }, nullptr);
        // Declared after kept, so it is destroyed first: the text is flushed and the file closed
        // before the old contents return.
        juce::FileOutputStream out (settings);
        // The stream opens an existing file at its end, so it goes back to 0 and truncates.
        // Writing in place changes the target and leaves the link alone.
        ASSERT_TRUE (out.openedOk() && out.setPosition (0) && out.truncate().wasOk());
        out << "<PROPERTIES written=\"through\"/>";
    }

    // Had the old file been put at the settings path itself, the link would be gone and the target
    // would still hold the new text.
    EXPECT_TRUE (settings.isSymbolicLink());
    EXPECT_EQ (target.loadFileAsString(), "<PROPERTIES old=\"1\"/>");
    EXPECT_EQ (platform::modificationTime (target), oldTime);
}
