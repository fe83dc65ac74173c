/*
 * Exercises the MIDI input map window: how it opens inside the editor, how its panel is laid out
 * and painted, and how its choice boxes exchange keys with the settings tree and the parameters. A
 * choice travels from a box to the settings tree and file, and from there to the map section of
 * the main panel. The brackets and the trigger line are read from the panel after painting, so
 * tests that look at them paint again after each change. One test builds the panel alone, to vary
 * the host that decides the note names.
 */
#include "EditorTestSupport.h"

#include "gui/editor/EditorGeometry.h"
#include "gui/editor/MidiMapWindow.h"
#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;
using Panel = ZelVesk2_MidiMapPanel;

namespace
{
// Clears the settings file before each test, since choices made in the boxes are written to it and
// would otherwise become the next test's starting keys.
class MidiMapWindow : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }

    // The panel laid out and painted as the window shows it.
    static void paintAt (Panel& panel, int w, int h)
    {
        // The size comes first because the snapshot is taken from the local bounds. The image
        // itself is dropped: the snapshot is there to make the panel paint, after which its marker
        // rectangles can be read.
        panel.setSize (w, h);
        panel.createComponentSnapshot (panel.getLocalBounds());
    }

    // Lists the texts by index, which is the order shown; the ids of the items are separate and
    // checked on their own.
    static juce::StringArray itemTexts (juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }
};
} // namespace

TEST_F (MidiMapWindow, OpensCentredAtItsSizeAndClosesWithoutBeingDeleted)
{
    HeadlessEditor h;
    // The window already exists before it is shown. Opening and closing only add it to the editor
    // and remove it again, so this reference stays valid through the test.
    auto& window = h.editor().getMapWindow();
    EXPECT_EQ (window.getComponentID(), "midimap");
    EXPECT_EQ (window.getName(), "Midi Input Map");
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // The Map Editor button of the MIDI map section opens it.
    h.mainPanel().getSeqModePanel()->chooseSection (3);
    auto& mapSection = h.mainPanel().getSeqModePanel()->getMapSection();
    mapSection.mapEditorButton.triggerClick();
    // The click is delivered as a message, so the window is not there until the loop has run.
    zqtest::pumpMessages (20);
    ASSERT_EQ (window.getParentComponent(), &h.editor());
    // Centred in an editor of 1140 by 650: (1140 - 1003) / 2 is 68.5, rounded to 69, and (650 -
    // 376) / 2 is 137.
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (69, 137, 1003, 376));
    EXPECT_FALSE (window.isOnDesktop());
    EXPECT_EQ (window.getContentComponent(), &h.editor().getMapPanel());

    window.closeButtonPressed();
    EXPECT_EQ (window.getParentComponent(), nullptr);

    // At half size it is half as large in the editor's own pixels.
    h.editor().setSize (570, 325);
    h.editor().showMidiMapWindow();
    // The area is converted to the editor's coordinates, so that any scaling applied to the window
    // counts. Half of 69, 137, 1003 and 376 is 34.5, 68.5, 501.5 and 188, and the tolerance of one
    // pixel covers the rounding.
    const auto shown = h.editor().getLocalArea (&window, window.getLocalBounds().toFloat());
    EXPECT_NEAR (shown.getX(), 35.0f, 1.0f);
    EXPECT_NEAR (shown.getY(), 68.0f, 1.0f);
    EXPECT_NEAR (shown.getWidth(), 501.0f, 1.0f);
    EXPECT_NEAR (shown.getHeight(), 188.0f, 1.0f);
    h.editor().hideMidiMapWindow();
    EXPECT_EQ (window.getParentComponent(), nullptr);
}

TEST_F (MidiMapWindow, TextsGrowWithTheEditor)
{
    // The rows of an area of the editor's picture that hold light text.
    const auto inkRows = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int rows = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            // A row counts as soon as one pixel is bright enough, and the scan of that row stops
            // there. Counting rows measures the height of the text and ignores how long it is.
            bool ink = false;
            for (int x = area.getX(); x < area.getRight() && ! ink; ++x)
                ink = image.getPixelAt (x, y).getBrightness() > 0.6f;
            rows += ink ? 1 : 0;
        }
        return rows;
    };

    struct Measured
    {
        int title, heading, box;
    };
    // Builds a separate editor for each scale, so nothing laid out at one size carries over to the
    // other.
    const auto measureAt = [&] (float scale)
    {
        HeadlessEditor h;
        const int width = juce::roundToInt (scale * (float) EditorGeometry::designWidth);
        h.editor().setSize (width, EditorGeometry::heightForWidth (width, true));
        h.editor().showMidiMapWindow();
        auto& window = h.editor().getMapWindow();
        auto& panel = h.editor().getMapPanel();
        // Taken at a scale factor of 1, so a larger text in the picture can come only from the
        // larger editor, not from the snapshot.
        const auto image = h.editor().createComponentSnapshot (h.editor().getLocalBounds(), true, 1.0f);
        // Converts an area of a component to the editor's picture and clips it, which keeps the
        // scan inside the image.
        const auto inEditor = [&] (juce::Component& c, juce::Rectangle<int> area)
        { return h.editor().getLocalArea (&c, area).getIntersection (image.getBounds()); };

        // The title's text lies left of the close button.
        const auto titleBar = window.getLocalBounds().withHeight (window.getTitleBarHeight()).withTrimmedRight (window.getWidth() / 4);
        return Measured { inkRows (image, inEditor (window, titleBar)),
                          inkRows (image, inEditor (panel.headings[0], panel.headings[0].getLocalBounds())),
                          inkRows (image, inEditor (panel.getChoiceBox (Panel::transpose),
                                                    panel.getChoiceBox (Panel::transpose).getLocalBounds())) };
    };

    const auto normal = measureAt (1.0f), large = measureAt (2.0f);
    // Without these lower limits a text that was not drawn at all would pass, as 0 rows satisfy a
    // minimum of 0 times 1.7.
    ASSERT_GT (normal.title, 4);
    ASSERT_GT (normal.heading, 4);
    ASSERT_GT (normal.box, 4);
    // Doubling the editor should about double the text; 1.7 leaves room for rounding to whole
    // rows. With 10 rows at 100 % at least 17 are needed, and a text of fixed size would stay at
    // 10 and fail.
    EXPECT_GE (large.title, normal.title * 17 / 10) << normal.title << " rows at 100 %";
    EXPECT_GE (large.heading, normal.heading * 17 / 10) << normal.heading << " rows at 100 %";
    EXPECT_GE (large.box, normal.box * 17 / 10) << normal.box << " rows at 100 %";
}

TEST_F (MidiMapWindow, ChoiceBoxesOfferTheirKeysAndStoreTheChoice)
{
    HeadlessEditor h;
    auto& panel = h.editor().getMapPanel();
    auto& tree = h.processor().midiMapTree;

    auto& transpose = panel.getChoiceBox (Panel::transpose);
    auto& snapshot = panel.getChoiceBox (Panel::snapshot);
    auto& trigger = panel.getChoiceBox (Panel::trigger);
    EXPECT_EQ (transpose.getName(), "Midi Transp");
    EXPECT_EQ (snapshot.getName(), "Midi Snapshot");
    EXPECT_EQ (trigger.getName(), "Midi Trig");

    // Transpose ranges start on a C; every box ends with "----" (id 129).
    EXPECT_EQ (itemTexts (transpose), juce::StringArray ({ "-C2", "-C1", "C0", "C1", "C2", "C3", "C4", "C5", "C6", "----" }));
    // An item's id is its key plus one, because a ComboBox uses id 0 for no selection. The second
    // item, "-C1", is key 12 and so has id 13, and "----" is stored as 128 and has id 129.
    EXPECT_EQ (transpose.getItemId (1), 13);
    EXPECT_EQ (transpose.getItemId (9), 129);
    // Keys 0 to 120 and "----" make 122 items. The trigger box goes on to key 127, which gives
    // 129.
    EXPECT_EQ (snapshot.getNumItems(), 122);
    EXPECT_EQ (snapshot.getItemText (120), "C8");
    EXPECT_EQ (trigger.getNumItems(), 129);
    EXPECT_EQ (trigger.getItemText (127), "G8");
    EXPECT_EQ (trigger.getItemId (128), 129);
    // The note list holds keys, not ids, so "----" appears in it as 128.
    EXPECT_EQ (panel.getNoteList (Panel::transpose).back(), 128);

    // The defaults are selected.
    EXPECT_EQ (transpose.getSelectedId(), 61);
    // Ids 61, 37 and 49 stand for the default keys 60, 36 and 48.
    EXPECT_EQ (snapshot.getSelectedId(), 37);
    EXPECT_EQ (trigger.getSelectedId(), 49);

    // A choice is stored at once and the processor re-reads it.
    snapshot.setSelectedId (129, juce::sendNotificationSync);
    // The synchronous notification has run the handler before setSelectedId returns, so nothing is
    // pumped here. Id 129 is stored as key 128, and below id 73 as key 72.
    EXPECT_EQ ((int) tree.getProperty ("midimap_snap"), 128);
    EXPECT_EQ (zqtest::settingInFile ("midimap_snap"), "128");
    trigger.setSelectedId (73, juce::sendNotificationSync);
    EXPECT_EQ ((int) tree.getProperty ("midimap_trig"), 72);

    // The map section shows what is stored once the window closes.
    h.editor().showMidiMapWindow();
    h.editor().getMapWindow().closeButtonPressed();
    auto& section = h.mainPanel().getSeqModePanel()->getMapSection();
    // The section catches up through the message loop. Key 72 is two octaves above 48, C2, hence
    // the C4 below.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return section.columnValues()[1] == "--------"; }));
    EXPECT_EQ (section.columnValues()[2], "C4");
}

TEST_F (MidiMapWindow, StoredKeyThatNoBoxOffersShowsNothingAndIsKept)
{
    // Key 61 is a C sharp, and the transpose box offers only keys that are a C, so no item matches
    // it.
    HeadlessEditor h ([] (ZelQuintara2AudioProcessor& p) { p.midiMapTree.setProperty ("midimap_tp", 61, nullptr); });
    auto& panel = h.editor().getMapPanel();
    // Gives pending updates the chance to write to the tree before it is checked that they did
    // not.
    zqtest::pumpMessages (30);
    // Id 0 is the ComboBox's value for nothing selected.
    EXPECT_EQ (panel.getChoiceBox (Panel::transpose).getSelectedId(), 0);
    EXPECT_EQ (panel.getChoiceBox (Panel::transpose).getText(), "");
    EXPECT_EQ ((int) h.processor().midiMapTree.getProperty ("midimap_tp"), 61);
}

TEST_F (MidiMapWindow, MarkersFollowTheKeysAndTheTriggerMode)
{
    HeadlessEditor h;
    auto& panel = h.editor().getMapPanel();
    paintAt (panel, 1001, 352);
    auto& kb = panel.getKeyboard();
    // Key positions are relative to the keyboard while the markers are in panel coordinates, so
    // this offset is added to each expected x.
    const float left = (float) kb.getX();

    // Defaults: transpose from key 60 over 25 keys, snapshot from 36 over an
    // octave, the trigger line at key 48 with its label to the right.
    EXPECT_FLOAT_EQ (panel.transposeMarker.getX(), left + kb.getKeyStartPosition (60));
    // The start position of key 25 is the width of the 25 keys from key 0 on. It serves as a fixed
    // width for the bracket wherever the bracket starts, and the 12 and 18 below work the same
    // way.
    EXPECT_FLOAT_EQ (panel.transposeMarker.getWidth(), kb.getKeyStartPosition (25));
    EXPECT_FLOAT_EQ (panel.snapshotMarker.getX(), left + kb.getKeyStartPosition (36));
    EXPECT_FLOAT_EQ (panel.snapshotMarker.getWidth(), kb.getKeyStartPosition (12));
    // Half of a white key's width is added, also for a black key such as 70 further down.
    const float key48 = left + kb.getKeyStartPosition (48) + kb.getKeyWidth() / 2.0f;
    EXPECT_FLOAT_EQ (panel.triggerMarker.getX(), key48);
    EXPECT_FLOAT_EQ (panel.triggerMarker.getWidth(), kb.getKeyStartPosition (18));
    EXPECT_GT (panel.transposeMarker.getY(), (float) kb.getBottom());

    // "----" hides the snapshot bracket.
    panel.getChoiceBox (Panel::snapshot).setSelectedId (Panel::noKeyId, juce::sendNotificationSync);
    // The markers are worked out while painting, so without this call the old bracket would still
    // be read.
    paintAt (panel, 1001, 352);
    EXPECT_TRUE (panel.snapshotMarker.isEmpty());

    // Local: the local-note box replaces the trigger box, the marker moves to
    // the local note and, from key 64 up, its label to the left.
    h.setParameter ("miditrig_localnote", 70);
    h.setParameter ("miditrig_glblcl", 1);
    zqtest::pumpMessages (20);
    EXPECT_TRUE (panel.trigModeButton.getToggleState());
    EXPECT_FALSE (panel.getChoiceBox (Panel::trigger).isVisible());
    EXPECT_TRUE (panel.localNoteBox.isVisible());
    // The two boxes share one place, so exactly one of them may be visible at a time.
    EXPECT_EQ (panel.localNoteBox.getBounds(), panel.getChoiceBox (Panel::trigger).getBounds());
    paintAt (panel, 1001, 352);
    // At key 70 the rectangle ends at the key instead of starting there; its width stays that of
    // 18 keys.
    const float key70 = left + kb.getKeyStartPosition (70) + kb.getKeyWidth() / 2.0f;
    EXPECT_FLOAT_EQ (panel.triggerMarker.getRight(), key70);
    EXPECT_FLOAT_EQ (panel.triggerMarker.getWidth(), kb.getKeyStartPosition (18));

    // The local-note box writes its parameter.
    panel.localNoteBox.setSelectedId (41, juce::sendNotificationSync);
    // Id 41 is key 40, the same offset of one as in the other boxes.
    EXPECT_EQ (h.parameter ("miditrig_localnote"), 40.0f);

    // Back to global by a click.
    panel.trigModeButton.triggerClick();
    zqtest::pumpMessages (20);
    EXPECT_EQ (h.parameter ("miditrig_glblcl"), 0.0f);
    EXPECT_TRUE (panel.getChoiceBox (Panel::trigger).isVisible());
}

TEST_F (MidiMapWindow, LayoutAndFixedLooks)
{
    HeadlessEditor h;
    auto& panel = h.editor().getMapPanel();
    panel.setSize (1001, 352);
    auto& kb = panel.getKeyboard();

    // All 75 white keys, centred, in the upper part; the keyboard takes no clicks.
    const float kw = 0.013f * (1001.0f - 2.0f * 0.01f * 1001.0f);
    // With the side margins of 1 % removed, 980.98 is left of 1001, and 0.013 of that gives keys
    // about 12.75 wide. Seventy-five of them take about 956.5, which leaves some 22 free on each
    // side.
    EXPECT_FLOAT_EQ (kb.getKeyWidth(), kw);
    EXPECT_NEAR (kb.getWidth(), 75.0f * kw + 1.0f, 1.0f);
    EXPECT_NEAR (kb.getX() + kb.getWidth() / 2.0f, 500.5f, 1.0f);
    // Not on a screen, the keyboard does not poll its keys.
    EXPECT_FALSE (((juce::Timer&) kb).isTimerRunning());
    // Both flags start as true, so a false afterwards must have been set by the keyboard.
    bool self = true, children = true;
    kb.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    // The three headings side by side, each box centred under its heading at
    // the bottom of the lower area, the mode button right of the trigger box.
    const juce::StringArray headings { "Midi Transpose (Uses 25 keys)", "Snapshot Change (Uses 12 keys)",
                                       "Midi Trigger(Uses 1 key)" };
    // The index doubles as a Panel::Function, so the headings have to stay in the order of that
    // enum: transpose, snapshot, trigger.
    for (int i = 0; i < 3; ++i)
    {
        const auto heading = panel.headings[(size_t) i].getBounds();
        const auto box = panel.getChoiceBox ((Panel::Function) i).getBounds();
        EXPECT_EQ (panel.headings[(size_t) i].getText(), headings[i]);
        EXPECT_GE (heading.getY(), 228);
        EXPECT_NEAR (box.getCentreX(), heading.getCentreX(), 1);
        // In whole pixels this lets the box start right at the heading's bottom edge but not above
        // it.
        EXPECT_GT (box.getY(), heading.getBottom() - 1);
        EXPECT_LE (box.getBottom(), 352);
    }

    const auto trig = panel.getChoiceBox (Panel::trigger).getBounds();
    EXPECT_GT (panel.trigModeButton.getX(), trig.getRight());
    EXPECT_NEAR (panel.trigModeButton.getBounds().getCentreY(), trig.getCentreY(), 1);
    EXPECT_EQ (panel.trigModeButton.getButtonText(), "TrigNoteMode");
    EXPECT_EQ (panel.trigModeButton.getProperties()["choice2"].toString(), "Local");
}

TEST_F (MidiMapWindow, NoteNamesFollowTheHostGivenAtConstruction)
{
    // An empty tree is enough here: the item texts depend on the host type given to the panel, not
    // on stored keys.
    juce::ValueTree settings ("MidiMapState");
    Panel fl (settings, juce::PluginHostType::FruityLoops);
    // Key 60 is C5 for this host, so key 0, five octaves lower, is C0. For Reaper key 60 is C4 and
    // key 0 is "-C1". In the headless editor of the tests above key 60 is C3.
    EXPECT_EQ (fl.getChoiceBox (Panel::trigger).getItemText (60), "C5");
    EXPECT_EQ (fl.getChoiceBox (Panel::trigger).getItemText (0), "C0");

    Panel reaper (settings, juce::PluginHostType::Reaper);
    EXPECT_EQ (reaper.getChoiceBox (Panel::trigger).getItemText (60), "C4");
    EXPECT_EQ (reaper.localNoteBox.getItemText (0), "-C1");
}
