/*
 * Tests the controller table panel: how its 128 entries are written to and read from a file, and
 * how saving and loading carry them between a file and the processor's map. The format and reading
 * tests call the panel's static functions on files in a scratch folder. The save and load tests
 * open a whole editor and hand a file straight to saveChosen or loadChosen, in place of a choice
 * made in the dialog.
 */
#include "EditorTestSupport.h"

#include "gui/editor/CcTablePanel.h"
#include "gui/editor/OverwritePresetWindow.h"
#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

namespace
{
class CcTable : public ::testing::Test
{
protected:
    // The settings file outlives a test and controller entries are stored in it, so it is cleared
    // before a test body makes its processor.
    void SetUp() override { zqtest::clearSettingsFile(); }
    zqtest::ScratchFolder folder;
};

// Chooses section 3 before asking for its table. The reference belongs to the editor, so it must
// not be used after h is gone.
CcTablePanel& showTable (HeadlessEditor& h)
{
    auto& seq = *h.mainPanel().getSeqModePanel();
    seq.chooseSection (3);
    return seq.getMapSection().ccTable;
}

juce::StringArray tableWith (std::initializer_list<std::pair<int, const char*>> entries)
{
    // The table must have its full length before entries are set: StringArray::set appends when
    // the index is past the end, so on an empty array controller 127 would land at index 0.
    auto t = CcTablePanel::emptyTable();
    for (auto& [c, id] : entries)
        t.set (c, id);
    return t;
}
} // namespace

TEST_F (CcTable, FileFormat)
{
    const auto file = folder / "t.quin2cc";
    ASSERT_TRUE (CcTablePanel::writeTable (tableWith ({ { 0, "seq_shuffle" }, { 127, "snapshot_snap" } }), file));

    const auto text = file.loadFileAsString();
    // Compared as text, because a parser would accept other line ends and another declaration
    // without a sign of the change.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QUIN2_CCTABLE cc0=\"seq_shuffle\" cc1=\"\""));
    EXPECT_TRUE (text.contains ("cc127=\"snapshot_snap\"/>"));
    EXPECT_FALSE (text.contains ("\n\n<QUIN2_CCTABLE>"));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "QUIN2_CCTABLE");
    EXPECT_EQ (xml->getNumChildElements(), 0);
    ASSERT_EQ (xml->getNumAttributes(), 128);
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ (xml->getAttributeName (c), "cc" + juce::String (c));

    // Nothing assigned: all 128 written, empty.
    ASSERT_TRUE (CcTablePanel::writeTable (tableWith ({}), file));
    EXPECT_EQ (juce::parseXML (file)->getNumAttributes(), 128);
}

TEST_F (CcTable, ReadingRules)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool accepted;
        std::vector<std::pair<int, const char*>> entries;
    };

    // The entries are all that an accepted file may leave in the table. The root's case does not
    // matter but an attribute's does, so CC5 gives nothing, and ids are kept as plain text without
    // a check that such a parameter exists.
    const Case cases[] = {
        { "plain", "<QUIN2_CCTABLE cc0=\"seq_shuffle\" cc5=\"seq_dir\"/>", true, { { 0, "seq_shuffle" }, { 5, "seq_dir" } } },
        { "lower-case root", "<quin2_cctable cc7=\"seq_gate\"/>", true, { { 7, "seq_gate" } } },
        { "names are exact", "<QUIN2_CCTABLE CC5=\"seq_dir\" cc6=\"x_no_such_id\"/>", true, { { 6, "x_no_such_id" } } },
        { "children ignored", "<QUIN2_CCTABLE cc1=\"a\"><cc2 v=\"b\"/></QUIN2_CCTABLE>", true, { { 1, "a" } } },
        { "wrong root", "<MidiFxRack cc1=\"seq_dir\"/>", false, {} },
        { "not xml", "cc1=seq_dir", false, {} },
        { "cut", "<QUIN2_CCTABLE cc1=\"seq_dir\"", false, {} },
    };

    for (const auto& c : cases)
    {
        const auto file = folder / (juce::String (c.name) + ".quin2cc");
        file.replaceWithText (c.text);
        // The old entry at 9 shows what reading did to the table: an accepted file replaces
        // everything, so 9 becomes empty, while a rejected file must leave it there.
        auto table = tableWith ({ { 9, "before" } });
        EXPECT_EQ (CcTablePanel::readTable (file, table), c.accepted) << c.name;

        const auto expected = c.accepted ? tableWith ({}) : tableWith ({ { 9, "before" } });
        auto want = expected;
        for (auto& [n, id] : c.entries)
            want.set (n, id);
        EXPECT_EQ (table, want) << c.name;
    }
}

TEST_F (CcTable, ExtensionRule)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };

    // Only the end of the name counts, in either case. Another extension is kept and added to, so
    // table.xml becomes table.xml.quin2cc.
    for (const auto& c : { Case { "table", "table.quin2cc" }, Case { "table.xml", "table.xml.quin2cc" },
                           Case { "LIVE.QUIN2CC", "LIVE.QUIN2CC" }, Case { "a.quin2cc", "a.quin2cc" } })
        EXPECT_EQ (CcTablePanel::withTableExtension (folder / c.chosen).getFileName(), c.written) << c.chosen;
}

TEST_F (CcTable, SaveAndLoadThroughTheProcessor)
{
    HeadlessEditor h;
    auto& p = h.processor();
    auto& table = showTable (h);
    p.setCcMapEntry (3, "seq_shuffle");
    p.setCcMapEntry (5, "seq_dir");

    // Save copies the table when clicked, then asks for the file; its chooser
    // opens inside the editor.
    table.saveButton.triggerClick();
    // The click arrives as a message, so the dialog has to be waited for. Once it is there the
    // copy has been taken, and the entry set for controller 9 below comes too late for the file.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::FileChooserDialogBox>() != nullptr; }));
    p.setCcMapEntry (9, "seq_gate"); // learned while the dialog is open
    // False says that the dialog has not confirmed replacing a file. No live.quin2cc exists yet,
    // so it is written without a question.
    table.saveChosen (folder / "live", false);

    const auto file = folder / "live.quin2cc";
    ASSERT_TRUE (file.existsAsFile());
    const auto xml = juce::parseXML (file);
    EXPECT_EQ (xml->getStringAttribute ("cc3"), "seq_shuffle");
    EXPECT_EQ (xml->getStringAttribute ("cc9"), "");
    EXPECT_EQ (p.lastCcTableFile, file.getFullPathName());
    // The setting names count from 1, so controller 3 is stored as midimap4.
    EXPECT_EQ (zqtest::settingInFile ("midimap4"), "seq_shuffle");

    // Loading a file without controller 5 takes its assignment away and
    // leaves a learning in progress alone.
    const auto other = folder / "other.quin2cc";
    other.replaceWithText ("<QUIN2_CCTABLE cc3=\"seq_gate\" cc100=\"seq_clock\"/>");
    p.midiLearnParameter ("seq_reset");
    table.loadChosen (other);
    EXPECT_EQ (p.getCcMap()[3], "seq_gate");
    EXPECT_EQ (p.getCcMap()[5], "");
    EXPECT_EQ (p.getCcMap()[100], "seq_clock");
    // Loading must renew the resolved parameter index as well as the id text, or the two would
    // disagree about controller 100.
    EXPECT_EQ (p.getCcParameterIndex (100), p.resolveParameterIndex ("seq_clock"));
    EXPECT_EQ (p.ccLearnPendingId, "seq_reset");
    EXPECT_TRUE (p.ccLearnActive.load());

    // A wrong root changes nothing.
    other.replaceWithText ("<OTHER cc3=\"seq_dir\"/>");
    table.loadChosen (other);
    EXPECT_EQ (p.getCcMap()[3], "seq_gate");

    // Cancelled dialogs change nothing.
    table.loadChosen ({});
    table.saveChosen ({}, false);
    EXPECT_EQ (p.getCcMap()[3], "seq_gate");
}

TEST_F (CcTable, AppendedExtensionAsksBeforeReplacing)
{
    HeadlessEditor h;
    auto& table = showTable (h);
    h.processor().setCcMapEntry (1, "seq_shuffle");
    // saveChosen writes the panel's own copy of the table, which a click on the save button would
    // have taken. No click is made here, so the copy is filled by hand.
    table.table = tableWith ({ { 1, "seq_shuffle" } });

    // "live" was typed, and the dialog asked about "live" only: the file it
    // becomes already exists.
    const auto existing = folder / "live.quin2cc";
    existing.replaceWithText ("<QUIN2_CCTABLE cc1=\"keep_me\"/>");
    table.saveChosen (folder / "live", false);
    auto* question = h.find<ZelOverWritePresetWndw>();
    ASSERT_NE (question, nullptr);
    EXPECT_TRUE (existing.loadFileAsString().contains ("keep_me"));

    // Choice 0 is the answer that replaces the file, and the write is done by the time the call
    // returns.
    question->choose (0);
    EXPECT_FALSE (existing.loadFileAsString().contains ("keep_me"));
    EXPECT_TRUE (existing.loadFileAsString().contains ("seq_shuffle"));

    // The name the dialog returned and confirmed is written at once.
    existing.replaceWithText ("old");
    table.saveChosen (existing, true);
    EXPECT_TRUE (existing.loadFileAsString().contains ("QUIN2_CCTABLE"));
}

TEST_F (CcTable, BoxLayoutAndNoEditor)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    CcTablePanel table;
    table.setSize (200, 100);
    // Inner 196 by 96; separator at 2 + 13; content from 17.
    EXPECT_EQ (table.title.getBounds(), juce::Rectangle<int> (17, 2, 181, 28));
    EXPECT_EQ (table.separator.getBounds().getX(), 14.5f);
    EXPECT_EQ (table.saveButton.getBounds(), juce::Rectangle<int> (30, 51, 65, 46));
    EXPECT_EQ (table.loadButton.getBounds(), juce::Rectangle<int> (121, 51, 64, 46));

    // Outside an editor the buttons do nothing.
    table.saveButton.triggerClick();
    table.loadButton.triggerClick();
    // The clicks are only posted above, so without this pumping their handlers would not run
    // within the test.
    zqtest::pumpMessages (20);
}
