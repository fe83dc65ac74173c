/*
 * Checks how presets are saved, loaded, listed and stepped through as zip archives that hold one
 * state document. Tests write archives into a scratch folder, act through the editor's menu
 * commands, buttons, file drops or direct calls, and then compare the parameters, the current
 * preset path and the bytes on disk. The parameter seq_shuffle serves as the marker: it is saved
 * with one value, changed, and must come back on loading. Refused archives must leave the
 * parameter, the name and the current path as they were.
 */
#include "EditorTestSupport.h"

#include "gui/editor/MainMenuIds.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/PresetArchive.h"

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using zqtest::HeadlessEditor;
using zqtest::ScratchFolder;

namespace
{
// Reads the whole file, so two calls can show that not one byte changed.
juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock b;
    f.loadFileAsData (b);
    return b;
}

// The compression method of the archive's first local header (0 = stored).
int firstEntryMethod (const juce::File& zip)
{
    juce::MemoryBlock bytes;
    zip.loadFileAsData (bytes);
    // In a zip's local header the signature takes four bytes, the version two and the flags two,
    // so the method is the 16-bit little-endian value at offset 8. A file too short to hold it
    // gives -1, which matches no method.
    return bytes.getSize() > 10 ? (int) juce::ByteOrder::littleEndianShort (static_cast<const char*> (bytes.getData()) + 8) : -1;
}

struct Entry
{
    juce::String name;
    juce::String text;
};

std::vector<Entry> entriesOf (const juce::File& zipFile)
{
    std::vector<Entry> entries;
    juce::ZipFile zip (zipFile);

    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        // The caller owns the stream. An entry that cannot be opened is kept with an empty text,
        // so the number of entries stays right.
        std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (i));
        entries.push_back ({ zip.getEntry (i)->filename, in != nullptr ? in->readEntireStreamAsString() : juce::String() });
    }

    return entries;
}

// An archive with one entry of the given text, written as common zip tools do.
void writeZip (const juce::File& file, const juce::String& entryName, const juce::String& text, int level)
{
    juce::ZipFile::Builder b;
    // The builder takes ownership of the stream, and the stream copies the text, so neither has to
    // outlive this call for the caller. Level 0 stores the entry as it is.
    b.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), level, entryName, {});
    // A FileOutputStream starts at the end of an existing file, so without the deletion the new
    // archive would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // goes on.
    ASSERT_TRUE (b.writeToStream (out, nullptr));
}

// A state document of this processor with one parameter changed.
juce::String stateWith (HeadlessEditor& h, const juce::String& id, float value)
{
    // The old value is put back at the end, so producing a document leaves the parameter as it
    // was. The document also carries the processor's preset name at this moment.
    const auto old = h.parameter (id);
    h.setParameter (id, value);
    const auto text = PresetArchive::documentText (h.processor().createStateXml());
    h.setParameter (id, old);
    return text;
}

class PresetFiles : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }

    // The fixture is constructed anew for each test, so no test sees another's files.
    ScratchFolder folder;
};
} // namespace

TEST_F (PresetFiles, SaveAsWritesOneStoredEntryAndNoLooseFile)
{
    // Chosen name, archive name and entry name. A known extension is replaced or kept in the case
    // it was typed ("Bass.ZELPRESET" stays so inside the archive), while an unknown one such as
    // ".Preset" counts as part of the name.
    const std::vector<std::tuple<juce::String, juce::String, juce::String>> cases {
        { "Bass", "Bass.zip", "Bass.zelpreset" },
        { "Bass.zip", "Bass.zip", "Bass.zelpreset" },
        { "Bass.ZELPRESET", "Bass.zip", "Bass.ZELPRESET" },
        { "My.Preset", "My.Preset.zip", "My.Preset.zelpreset" },
    };

    for (const auto& [chosen, archiveName, entryName] : cases)
    {
        // A folder of its own for each case: the first three all write Bass.zip, and from the
        // second on it would already exist.
        ScratchFolder p;
        HeadlessEditor h;
        h.setParameter ("seq_shuffle", 0.25f);

        ASSERT_TRUE (h.editor().saveAsFile (p / chosen, false)) << chosen;
        const auto archive = p / archiveName;
        // Counted twice, without and with hidden files: the first count shows that no loose preset
        // lies beside the archive, the second that no hidden temporary file was left behind.
        EXPECT_EQ (p.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles), 1)
            << chosen;
        EXPECT_EQ (p.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << chosen;

        const auto entries = entriesOf (archive);
        ASSERT_EQ (entries.size(), 1u) << chosen;
        EXPECT_EQ (entries[0].name, entryName);
        EXPECT_EQ (firstEntryMethod (archive), 0);
        EXPECT_TRUE (entries[0].text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        EXPECT_TRUE (entries[0].text.contains ("<ZELQUINTARA2"));

        // Only the last extension goes, so "My.Preset.zelpreset" gives the name "My.Preset".
        EXPECT_EQ (h.processor().presetNameValue.toString(), juce::File (entryName).getFileNameWithoutExtension());
        EXPECT_EQ (h.processor().currentPresetPath, archive.getFullPathName());
        EXPECT_EQ (h.processor().lastSaveAsFolder, p.get().getFullPathName());

        // The saved name is inside the document, and the state comes back.
        EXPECT_TRUE (entries[0].text.contains ("presetName=\"" + juce::File (entryName).getFileNameWithoutExtension() + "\""));
        // Moved away from the saved 0.25, so the value checked next can come only from the
        // archive.
        h.setParameter ("seq_shuffle", 0.0f);
        ASSERT_TRUE (h.editor().loadPresetFile (archive));
        EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.25f, 1e-6);
    }
}

TEST_F (PresetFiles, SaveOverwritesTheCurrentPresetInPlace)
{
    HeadlessEditor h;
    const auto lead = folder / "Lead.zip";
    // A larger archive first: the new one must not be appended to it.
    writeZip (lead, "Lead.zelpreset", stateWith (h, "seq_shuffle", 0.1f) + juce::String::repeatedString ("x", 100000), 0);
    // A file of the user's that happens to share the entry's name.
    const auto loose = folder / "Lead.zelpreset";
    // Shares the name of the archive's entry, so a save that first wrote the entry as a loose file
    // would destroy these notes.
    loose.replaceWithText ("my notes");

    const auto oldSize = lead.getSize();
    // Sets the target of Save without loading the archive, whose document is followed by filler
    // and is not meant to be read.
    h.processor().setCurrentPresetPath (lead.getFullPathName());
    h.setParameter ("seq_shuffle", 0.3f);
    h.editor().handleMenuCommand (MainMenuIds::saveOverwrite);

    // Since a current preset is set, Save writes straight to it and opens no chooser.
    EXPECT_EQ (h.editor().getSaveChooser(), nullptr);
    EXPECT_EQ (h.processor().currentPresetPath, lead.getFullPathName());
    EXPECT_EQ (h.processor().presetNameValue.toString(), "Lead");
    const auto entries = entriesOf (lead);
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].name, "Lead.zelpreset");
    // The old archive holds more than 100000 bytes of filler. Appending would make it grow, so a
    // loss of over 50000 shows that it was replaced.
    EXPECT_LT (lead.getSize(), oldSize - 50000);
    EXPECT_EQ (loose.loadFileAsString(), "my notes");

    h.setParameter ("seq_shuffle", 0.0f);
    ASSERT_TRUE (h.editor().loadPresetFile (lead));
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.3f, 1e-6);
}

TEST_F (PresetFiles, FailedWriteChangesNothing)
{
    HeadlessEditor h;
    // A name that no save in this test would produce, so any change to it shows.
    h.processor().setPresetName ("Before");
    const auto blocker = folder / "file";
    blocker.replaceWithText ("not a folder");

    // The archive's folder cannot exist: its parent is a file.
    EXPECT_FALSE (h.editor().saveAsFile (blocker.getChildFile ("Bass"), false));
    // Name and path may change only after the archive is written; otherwise the next Save would
    // aim at a file that does not exist.
    EXPECT_EQ (h.processor().presetNameValue.toString(), "Before");
    EXPECT_TRUE (h.processor().currentPresetPath.isEmpty());
    EXPECT_EQ (blocker.loadFileAsString(), "not a folder");
}

TEST_F (PresetFiles, SaveAsAsksBeforeReplacingAnArchiveTheChooserDidNotConfirm)
{
    HeadlessEditor h;
    const auto bass = folder / "Bass.zip";
    writeZip (bass, "Bass.zelpreset", stateWith (h, "seq_shuffle", 0.1f), 0);
    // Kept to prove that neither asking nor dismissing touches the archive.
    const auto original = bytesOf (bass);

    // Typed "Bass": the chooser knew of no "Bass" file, so it asked nothing.
    EXPECT_FALSE (h.editor().saveAsFile (folder / "Bass", false));
    // A false result means that nothing is written yet: the question is open and the file is as
    // before.
    EXPECT_EQ (bytesOf (bass), original);
    EXPECT_TRUE (h.processor().currentPresetPath.isEmpty());

    auto* question = h.find<ZelOverWritePresetWndw>();
    ASSERT_NE (question, nullptr);

    // Dismissed: nothing written.
    question->findParentComponentOfClass<juce::CallOutBox>()->dismiss();
    // Dismissing a CallOutBox is carried out by a message, so the question disappears only after
    // pumping. Waiting for that also ensures that the next search finds the new question and not
    // this one.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.find<ZelOverWritePresetWndw>() == nullptr; }));
    EXPECT_EQ (bytesOf (bass), original);

    // Asked again and answered "Overwrite".
    h.setParameter ("seq_shuffle", 0.35f);
    // The result is not checked, as the answer below decides. Choosing 0 writes the archive before
    // it returns, which is why no pump follows.
    h.editor().saveAsFile (folder / "Bass", false);
    h.find<ZelOverWritePresetWndw>()->choose (0);
    EXPECT_EQ (h.processor().currentPresetPath, bass.getFullPathName());
    EXPECT_NE (bytesOf (bass), original);
    h.setParameter ("seq_shuffle", 0.0f);
    ASSERT_TRUE (h.editor().loadPresetFile (bass));
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.35f, 1e-6);

    // The chooser confirmed the archive itself: no second question.
    EXPECT_TRUE (h.editor().saveAsFile (bass, true));
}

TEST_F (PresetFiles, SaveWithoutCurrentPresetOpensTheChooserInTheRightFolder)
{
    HeadlessEditor h;
    const auto presets = folder / "presets";
    presets.createDirectory();
    h.processor().presetFolderValue = presets.getFullPathName();

    // Gives the folder that the open browser shows. Without a browser it gives an empty File, so a
    // comparison fails instead of the test crashing.
    const auto chooserFolder = [&h]() -> juce::File
    {
        auto* browser = h.find<juce::FileBrowserComponent>();
        return browser != nullptr ? browser->getRoot() : juce::File();
    };

    h.editor().handleMenuCommand (MainMenuIds::saveOverwrite);
    // No current preset is set, so Save has to fall back to the chooser.
    ASSERT_NE (h.editor().getSaveChooser(), nullptr);
    EXPECT_EQ (chooserFolder(), presets);
    EXPECT_NE (h.find<juce::FileChooserDialogBox>(), nullptr);
    EXPECT_EQ (h.find<juce::FileChooserDialogBox>()->getName(), "Save preset as...");

    // After a Save As elsewhere, the chooser starts there.
    const auto other = folder / "other";
    // The folder "other" does not exist before this call, so the save has to create it.
    ASSERT_TRUE (h.editor().saveAsFile (other.getChildFile ("Pad"), false));
    // The save made Pad the current preset. Clearing the path leaves the remembered Save As
    // folder, not the current preset, to decide where the chooser starts.
    h.processor().setCurrentPresetPath ({});
    h.editor().handleMenuCommand (MainMenuIds::saveAsNew);
    EXPECT_EQ (chooserFolder(), other);
}

TEST_F (PresetFiles, LoadsAnyFirstEntryButOnlyOurDocuments)
{
    HeadlessEditor h;
    const auto state = stateWith (h, "seq_shuffle", 0.45f);

    // Level 9 compresses the entry, whereas the editor's own archives are stored. Reading must
    // cope with both, and with an entry of another name or extension.
    writeZip (folder / "deflated.zip", "deflated.zelpreset", state, 9);
    writeZip (folder / "renamed.zip", "something else.xml", state, 0);
    writeZip (folder / "rack.zip", "rack.midifxrack", "<?xml version=\"1.0\"?>\n<MidiFxRack a=\"1\"/>", 0);
    writeZip (folder / "notxml.zip", "n.zelpreset", "just text", 0);
    // Cut right after a complete attribute: JUCE's parser would hand back the root.
    writeZip (folder / "cut.zip", "cut.zelpreset", state.substring (0, state.indexOf ("seq_mode=\"") + 14), 0);
    // Well-formed and with the right root, but 30000 elements deep, so it is the nesting that has
    // to be refused.
    writeZip (folder / "deep.zip", "deep.zelpreset",
              "<ZELQUINTARA2>" + juce::String::repeatedString ("<a>", 30000) + juce::String::repeatedString ("</a>", 30000)
                  + "</ZELQUINTARA2>", 9);
    (folder / "plain.zip").replaceWithText ("not an archive");
    // A builder without entries writes a valid archive in which there is no first entry to read.
    juce::ZipFile::Builder empty;
    {
        // The inner block closes the stream, so the file is complete before it is read.
        juce::FileOutputStream out (folder / "empty.zip");
        empty.writeToStream (out, nullptr);
    }

    // Confirms that the test file is really compressed (8 is deflate); otherwise the case below
    // would only repeat the stored one.
    EXPECT_EQ (firstEntryMethod (folder / "deflated.zip"), 8);

    for (const auto* name : { "deflated.zip", "renamed.zip" })
    {
        // Reset for each file, so the second cannot pass on the value loaded by the first.
        h.setParameter ("seq_shuffle", 0.0f);
        EXPECT_TRUE (h.editor().loadPresetFile (folder / name)) << name;
        EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.45f, 1e-6) << name;
    }

    // Differs from the 0.45 in the archives, so a document that was applied even in part would
    // show.
    h.setParameter ("seq_shuffle", 0.2f);
    h.processor().setPresetName ("Kept");

    // The name "missing.zip" is never written, which covers a path without a file.
    for (const auto* name : { "rack.zip", "notxml.zip", "cut.zip", "deep.zip", "plain.zip", "empty.zip", "missing.zip" })
    {
        EXPECT_FALSE (h.editor().loadPresetFile (folder / name)) << name;
        EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.2f, 1e-6) << name;
        EXPECT_EQ (h.processor().presetNameValue.toString(), "Kept") << name;
    }
}

// A small archive whose entry unpacks to more than any state is refused
// before it is read into memory.
TEST_F (PresetFiles, OversizedEntryIsNotRead)
{
    HeadlessEditor h;
    const auto state = stateWith (h, "seq_shuffle", 0.45f);
    juce::MemoryOutputStream big;
    big << state;
    // Spaces after the root element keep the document well-formed, so its size is the only reason
    // to refuse it. The entry is larger than maxEntryBytes by the length of the state.
    big.writeRepeatedByte (' ', (size_t) PresetArchive::maxEntryBytes);

    juce::ZipFile::Builder b;
    // The stream only refers to the memory of big, which therefore has to live until the archive
    // is written.
    b.addEntry (new juce::MemoryInputStream (big.getData(), big.getDataSize(), false), 1, "big.zelpreset", {});
    {
        juce::FileOutputStream out (folder / "big.zip");
        ASSERT_TRUE (b.writeToStream (out, nullptr));
    }

    // The run of spaces shrinks to almost nothing, so a limit on the archive's own size would not
    // catch it; the unpacked size has to be looked at.
    EXPECT_LT ((folder / "big.zip").getSize(), 1024 * 1024);
    EXPECT_FALSE (h.editor().loadPresetFile (folder / "big.zip"));
    EXPECT_NE (h.parameter ("seq_shuffle"), 0.45f);
}

TEST_F (PresetFiles, OnlyALoadThatWorkedChangesTheCurrentPreset)
{
    HeadlessEditor h;
    writeZip (folder / "A.zip", "A.zelpreset", stateWith (h, "seq_shuffle", 0.1f), 0);
    // A proper zip without a preset. It is listed all the same, since its content is judged only
    // on loading.
    writeZip (folder / "samples.zip", "kick.wav", "RIFF....", 0);
    h.processor().presetFolderValue = folder.get().getFullPathName();
    // Fills the list that the menu ids refer to: id 1 is the first path, id 2 the second.
    h.editor().rebuildPresetList (folder.get().getFullPathName(), {});
    juce::StringArray listed;
    listed.add ((folder / "A.zip").getFullPathName());
    listed.add ((folder / "samples.zip").getFullPathName());
    ASSERT_EQ (h.editor().getPresetList(), listed);

    h.editor().handleMenuCommand (1);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "A.zip").getFullPathName());

    // A zip that holds no preset: the current preset stays A, so Save writes A.
    h.editor().handleMenuCommand (2);
    // The path must not move to samples.zip before the load has worked, or the next Save would
    // overwrite that archive.
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "A.zip").getFullPathName());

    // An id past the list, or a file gone since the listing: nothing.
    h.editor().handleMenuCommand (3);
    (folder / "A.zip").deleteFile();
    // The list still holds A.zip although the file is gone, so the id is valid and the load itself
    // has to fail without effect.
    h.editor().handleMenuCommand (1);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "A.zip").getFullPathName());
}

TEST_F (PresetFiles, DroppedPresetBecomesTheCurrentOne)
{
    HeadlessEditor h;
    // The name goes into the document that stateWith makes, which is where the "Lead" expected at
    // the end comes from.
    h.processor().setPresetName ("Lead");
    writeZip (folder / "Lead.zip", "Lead.zelpreset", stateWith (h, "seq_shuffle", 0.15f), 0);
    h.processor().setPresetName ("Bass");
    writeZip (folder / "Upper.ZIP", "Upper.zelpreset", stateWith (h, "seq_shuffle", 0.35f), 0);
    writeZip (folder / "Other.zip", "x.svg", "<svg/>", 0);
    // This file is never created. The path is only a value that a refused drop must leave alone.
    h.processor().setCurrentPresetPath ((folder / "Bass.zip").getFullPathName());

    // Interest is shown in any file; which one is loaded is decided on dropping.
    EXPECT_TRUE (h.editor().isInterestedInFileDrag ({ "anything.txt" }));

    const auto before = h.parameter ("seq_shuffle");
    h.editor().filesDropped ({ (folder / "Upper.ZIP").getFullPathName() }, 10, 10);
    // The archive holds a good state, but its extension is in capitals, and a drop accepts only
    // the lower-case form.
    EXPECT_EQ (h.parameter ("seq_shuffle"), before);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "Bass.zip").getFullPathName());

    h.editor().filesDropped ({ (folder / "Other.zip").getFullPathName() }, 10, 10);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "Bass.zip").getFullPathName());

    // With two files dropped, the first one is taken: 0.15 is Lead's value, 0.35 would be Upper's.
    h.editor().filesDropped ({ (folder / "Lead.zip").getFullPathName(), (folder / "Upper.ZIP").getFullPathName() }, 10, 10);
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.15f, 1e-6);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "Lead.zip").getFullPathName());
    EXPECT_EQ (h.processor().presetNameValue.toString(), "Lead");
}

TEST (PresetArrows, WrapAroundTheList)
{
    const juce::StringArray list { "/p/A.zip", "/p/B.zip", "/p/C.zip" };
    struct Case
    {
        const char* current;
        bool forward;
        int id;
    };
    // Ids count from 1. Forward from C, id 3, wraps to 1, and backward from A wraps to 3. Without
    // a current preset, forward gives the first and backward the last. A path that is not in the
    // list gives 1 in both directions.
    const Case cases[] = {
        { "/p/C.zip", true, 1 },  { "/p/C.zip", false, 2 }, { "/p/A.zip", false, 3 }, { "/p/A.zip", true, 2 },
        { "", true, 1 },          { "", false, 3 },         { "/q/X.zip", true, 1 },  { "/q/X.zip", false, 1 },
        { "/p/a.zip", true, 1 },  // paths compare with case
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetArchive::stepId (list, c.current, c.forward), c.id) << c.current << c.forward;

    // An empty list gives 0, which is no preset's id, so callers can tell that there is nothing to
    // load.
    EXPECT_EQ (PresetArchive::stepId ({}, "", true), 0);
    EXPECT_EQ (PresetArchive::stepId ({}, "/p/A.zip", false), 0);
}

TEST_F (PresetFiles, ArrowsLoadTheNeighbouringPreset)
{
    HeadlessEditor h;
    const float values[] = { 0.1f, 0.2f, 0.3f };
    const char* names[] = { "A", "B", "C" };

    for (int i = 0; i < 3; ++i)
        writeZip (folder / (juce::String (names[i]) + ".zip"), juce::String (names[i]) + ".zelpreset",
                  stateWith (h, "seq_shuffle", values[i]), 0);

    h.processor().presetFolderValue = folder.get().getFullPathName();
    // Starts at the last preset, so the first step forward already has to wrap around.
    h.processor().setCurrentPresetPath ((folder / "C.zip").getFullPathName());

    // The button's click arrives as a message and needs pumping, while stepPreset below acts
    // before it returns.
    h.menuBar().nextButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.processor().currentPresetPath == (folder / "A.zip").getFullPathName(); }));
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.1f, 1e-6);

    // Backward from A wraps to C, and the second step goes from C to B.
    h.editor().stepPreset (false);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "C.zip").getFullPathName());
    h.editor().stepPreset (false);
    EXPECT_EQ (h.processor().currentPresetPath, (folder / "B.zip").getFullPathName());
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.2f, 1e-6);
}

// An archive is checked as a host's state is, and its entry against its CRC:
// damage, a form a strict UTF-8 reader refuses and a document of more names
// than any state are all refused, and a FIFO is never opened.
TEST_F (PresetFiles, DamagedOrUncheckableArchivesAreRefused)
{
    HeadlessEditor h;
    const auto state = stateWith (h, "seq_shuffle", 0.45f);

    // Stored, so the entry's bytes can be changed in the archive itself.
    writeZip (folder / "damaged.zip", "damaged.zelpreset", state, 0);
    auto bytes = bytesOf (folder / "damaged.zip");
    auto* text = static_cast<char*> (bytes.getData());
    // The searched text is 13 characters long, so adding 13 to its position gives the first digit
    // of the value.
    const auto found = std::string_view (text, bytes.getSize()).find ("seq_shuffle=\"");
    ASSERT_NE (found, std::string_view::npos);
    const auto at = found + 13;
    // One digit replaces another, so a leading 0 becomes 1 and the document stays well-formed. The
    // CRC is then the only thing that shows the damage.
    text[at] = text[at] == '1' ? '2' : '1';
    ASSERT_TRUE ((folder / "damaged.zip").replaceWithData (bytes.getData(), bytes.getSize()));

    // Inserts raw bytes right after the opening quote of presetName, which is 12 characters from
    // the start of the match. They are written to the stream directly, as passing them through a
    // String could alter them.
    auto withRawName = [&state] (const char* raw)
    {
        const auto at = state.indexOf ("presetName=\"") + 12;
        juce::MemoryOutputStream out;
        out << state.substring (0, at);
        out.write (raw, strlen (raw));
        out << state.substring (at);
        return out.getMemoryBlock();
    };

    auto writeRawZip = [] (const juce::File& file, const juce::MemoryBlock& entry)
    {
        juce::ZipFile::Builder b;
        // The stream copies the block, and level 0 stores it unchanged, so the odd bytes reach the
        // reader exactly as given.
        b.addEntry (new juce::MemoryInputStream (entry, true), 0, "raw.zelpreset", {});
        file.deleteFile();
        juce::FileOutputStream out (file);
        b.writeToStream (out, nullptr);
    };

    // C0 AF is an overlong two-byte form of a slash, and ED B0 80 encodes the lone surrogate
    // U+DC00. Strict UTF-8 allows neither.
    writeRawZip (folder / "overlong.zip", withRawName ("\xc0\xaf"));
    writeRawZip (folder / "surrogate.zip", withRawName ("\xed\xb0\x80"));

    juce::MemoryOutputStream names;
    names << "<ZELQUINTARA2 seq_shuffle=\"0.45\">";
    // A new element starts at every thousandth number, which makes 1000 elements of 1000
    // attributes each, with a million different names in all. The document is well-formed and
    // flat, so neither syntax nor depth explains the refusal.
    for (int i = 0; i < 1'000'000; ++i)
        names << (i % 1000 == 0 ? (i == 0 ? "<a" : "/><a") : "") << " n" << i << "=\"1\"";
    names << "/></ZELQUINTARA2>";
    writeRawZip (folder / "names.zip", names.getMemoryBlock());

    // Opening a FIFO for reading normally blocks until a writer opens it, so the reader has to
    // recognise it before opening.
    ASSERT_EQ (::mkfifo ((folder / "fifo.zip").getFullPathName().toRawUTF8(), 0600), 0);

    h.setParameter ("seq_shuffle", 0.2f);

    for (const auto* name : { "damaged.zip", "overlong.zip", "surrogate.zip", "names.zip", "fifo.zip" })
    {
        // Runs on a thread of its own, so a reader that blocks becomes a failure after 20 seconds
        // instead of hanging the whole run.
        auto loaded = std::async (std::launch::async, [name, this] { return PresetArchive::read (folder / name) != nullptr; });

        if (loaded.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
        {
            // A reader blocked in the FIFO: a writer that closes at once lets it end.
            ADD_FAILURE() << name << " was opened and read";
            ::close (::open ((folder / name).getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK));
        }

        // Waits for the thread to end, so the editor's own attempt below does not run beside it.
        EXPECT_FALSE (loaded.get()) << name;
        EXPECT_FALSE (h.editor().loadPresetFile (folder / name)) << name;
        EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.2f, 1e-6) << name;
    }

    // The same state undamaged is read.
    writeZip (folder / "whole.zip", "whole.zelpreset", state, 0);
    // The counterpart: the same state in an intact archive loads, so the refusals above are due to
    // the damage and not to the document.
    EXPECT_TRUE (h.editor().loadPresetFile (folder / "whole.zip"));
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.45f, 1e-6);
}

// A preset kept elsewhere and linked into the preset folder stays linked.
TEST_F (PresetFiles, SavingALinkedPresetWritesThroughTheLink)
{
    HeadlessEditor h;
    ScratchFolder elsewhere;
    // The same file name in two folders; the second is to be a link to the first.
    const auto real = elsewhere / "Bass.zip", link = folder / "Bass.zip";
    writeZip (real, "Bass.zelpreset", stateWith (h, "seq_shuffle", 0.1f), 0);
    ASSERT_TRUE (real.createSymbolicLink (link, true));

    h.setParameter ("seq_shuffle", 0.3f);
    ASSERT_TRUE (h.editor().saveAsFile (link, true));

    // Writing a new file and moving it over the link would turn the link into an ordinary file and
    // leave the real preset unchanged.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getLinkedTarget(), real);
    h.setParameter ("seq_shuffle", 0.0f);
    // Loads the real file and not the link, which proves that the new state went through to it.
    ASSERT_TRUE (h.editor().loadPresetFile (real));
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.3f, 1e-6);
    // Hidden files are counted too, so a temporary file left beside the real preset would fail
    // here.
    EXPECT_EQ (elsewhere.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetFiles, AFreshSystemsFirstSaveAsStartsInTheMadePresetFolder)
{
    HeadlessEditor h;
    const auto presets = folder / "Documents/Zelvane/Zel-Quintara2";
    // Makes sure that the folder found later was made by the Save As button and not before.
    ASSERT_FALSE (presets.exists());
    h.processor().presetFolderValue = presets.getFullPathName();

    h.menuBar().saveAsButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::FileBrowserComponent>() != nullptr; }));
    // The chooser can start only in a folder that exists, so the folder has to be made before it
    // opens.
    EXPECT_TRUE (presets.isDirectory());
    EXPECT_EQ (h.find<juce::FileBrowserComponent>()->getRoot(), presets);

    // Saved there, the Preset menu and the arrows find it.
    ASSERT_TRUE (h.editor().saveAsFile (presets.getChildFile ("First"), false));
    // The preset folder is also the current preset's folder here, so the preset must be listed
    // once and not again in a second group.
    EXPECT_EQ (h.editor().rebuildPresetList (presets.getFullPathName(), h.processor().currentPresetPath).getNumItems(), 1);
}

TEST_F (PresetFiles, MenuAndArrowsReachPresetsSavedOutsideThePresetFolder)
{
    HeadlessEditor h;
    const auto presets = folder / "presets", elsewhere = folder / "elsewhere";
    h.processor().presetFolderValue = presets.getFullPathName();
    presets.createDirectory();
    elsewhere.createDirectory();
    writeZip (presets.getChildFile ("In.zip"), "In.zelpreset", stateWith (h, "seq_shuffle", 0.1f), 0);
    writeZip (elsewhere.getChildFile ("A.zip"), "A.zelpreset", stateWith (h, "seq_shuffle", 0.2f), 0);
    writeZip (elsewhere.getChildFile ("B.zip"), "B.zelpreset", stateWith (h, "seq_shuffle", 0.3f), 0);
    // The current preset lies outside the preset folder, which is what brings the second folder
    // into the list.
    h.processor().setCurrentPresetPath (elsewhere.getChildFile ("A.zip").getFullPathName());

    // The preset folder first, then the current preset's own folder, ticked.
    auto menu = h.editor().rebuildPresetList (presets.getFullPathName(), h.processor().currentPresetPath);
    juce::StringArray texts;
    // Turns the menu into one line of text: a separator becomes "-" and a ticked item gets a "*".
    // In the expected text "elsewhere" is the folder's name standing above its presets.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        texts.add (it.getItem().isSeparator ? "-" : it.getItem().text + (it.getItem().isTicked ? "*" : ""));
    EXPECT_EQ (texts.joinIntoString (" "), "In - elsewhere A* B");

    // The step goes from A to B within the second folder, so the arrows use the same combined list
    // as the menu.
    h.menuBar().nextButton.triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.processor().currentPresetPath == elsewhere.getChildFile ("B.zip").getFullPathName(); }));
    EXPECT_NEAR (h.parameter ("seq_shuffle"), 0.3f, 1e-6);

    // With no preset folder at all, the current preset's folder still lists.
    h.processor().presetFolderValue = juce::String();
    // Separators are not counted by getNumItems, so the three are the folder's name, A and B.
    EXPECT_EQ (h.editor().rebuildPresetList ({}, h.processor().currentPresetPath).getNumItems(), 3);
}
