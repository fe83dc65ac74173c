/*
 * Drives the MIDI map page and the MIDI trigger page of the sequencer's mode panel inside a
 * headless editor. Inputs arrive as properties of the processor's settings tree or as parameters;
 * results are read back from labels, pictures and bounds. Some changes show at once and others
 * only after messages are pumped, so where a test pumps is part of what it checks.
 */
#include "../controls/ControlsTestSupport.h"
#include "EditorTestSupport.h"

#include "gui/editor/SeqModeMainPanel.h"

using zqtest::HeadlessEditor;

namespace
{
class MidiMapAndTrigger : public ::testing::Test
{
protected:
    // Starts each test without stored settings, so the expected default keys (60, 36 and 48) do
    // not depend on what an earlier test saved.
    void SetUp() override { zqtest::clearSettingsFile(); }
};

// Unscoped, so the values convert to the plain index that chooseSection takes.
enum Section { trigSection = 2, mapSection = 3 };
} // namespace

TEST_F (MidiMapAndTrigger, NoteMapColumns)
{
    struct Case
    {
        // A var rather than an int, because a void value stands for a property that is absent.
        juce::var transpose, snapshot, trigger;
        const char* texts[3];
    };

    // Key 60 is named C3. Transpose spans 24 keys up, so 60 ends at 84, C5. Snapshot spans an
    // octave, so 36 ends at 47, B1, and 116 ends at 127, G8. A start of 120 ends at 144, which is
    // past the last MIDI key but still named, C10. The value 128, a missing property and values
    // outside 0 to 128 all give dashes.
    const Case cases[] = {
        { 60, 36, 48, { "C3 to C5", "C1 to B1", "C2" } },
        { 120, 116, 127, { "C8 to C10", "G#7 to G8", "G8" } },  // the upper end is named as it comes
        { 128, 128, 128, { "--------", "--------", "--------" } },
        { juce::var(), -1, 200, { "--------", "--------", "--------" } },
    };

    for (const auto& c : cases)
    {
        // A new editor for each case keeps the properties of one row from reaching the next.
        HeadlessEditor h;
        auto& tree = h.processor().midiMapTree;
        const std::pair<const char*, juce::var> keys[] = { { "midimap_tp", c.transpose }, { "midimap_snap", c.snapshot },
                                                           { "midimap_trig", c.trigger } };
        for (auto& [name, value] : keys)
        {
            if (value.isVoid())
                tree.removeProperty (name, nullptr);
            else
                tree.setProperty (name, value, nullptr);
        }

        auto& section = h.mainPanel().getSeqModePanel()->getMapSection();
        const auto values = section.columnValues();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (values[(size_t) i], c.texts[i]) << c.transpose.toString() << " column " << i;
    }
}

TEST_F (MidiMapAndTrigger, NoteMapPageFollowsTheSettingsAndTheLocalKey)
{
    HeadlessEditor h;
    auto& seq = *h.mainPanel().getSeqModePanel();
    auto& section = seq.getMapSection();
    EXPECT_EQ (section.explanation.getText(),
               "Control the MidiFX Transpose,\nMidi Trigger, and Snapshot\nselection with midi note inputs.");
    EXPECT_EQ (section.mapEditorButton.getTooltip(), "Opens the midi input mapping panel");

    // Hidden (not below the editor) it shows the global key, local or not.
    h.setParameter ("miditrig_localnote", 63);
    // Key 63 is three above C3, hence D#3 further down. Both parameters are set while the page is
    // hidden, so the global key 48, C2, is still expected first.
    h.setParameter ("miditrig_glblcl", 1);
    EXPECT_EQ (section.columnValues()[2], "C2");
    seq.chooseSection (mapSection);
    EXPECT_EQ (section.columnValues()[2], "D#3");

    // A settings change draws the picture again, once, after the burst.
    const auto before = section.picture;
    h.processor().midiMapTree.setProperty ("midimap_trig", 50, nullptr);
    h.processor().midiMapTree.setProperty ("midimap_tp", 48, nullptr);
    // Images compare by the pixel data they share, not by content, so a difference means that a
    // new picture was made.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return section.picture != before; }));
    EXPECT_EQ (section.picture.getFormat(), juce::Image::RGB);
    EXPECT_EQ (section.picture.getBounds(), section.pictureArea.withZeroOrigin());
}

TEST_F (MidiMapAndTrigger, NoteMapLayout)
{
    HeadlessEditor h;
    auto& section = h.mainPanel().getSeqModePanel()->getMapSection();
    // The inner width of 798 less the table's 187 leaves 611, which puts the table at x 612. The
    // text takes 0.285 of 611, 174 after truncation.
    section.setBounds (0, 0, 800, 60);
    // Margin 1; inner 798 by 58; the table the right 187, the text 0.285 of the rest.
    EXPECT_EQ (section.ccTable.getBounds(), juce::Rectangle<int> (612, 1, 187, 58));
    EXPECT_EQ (section.explanation.getBounds(), juce::Rectangle<int> (1, 1, 174, 58));
    EXPECT_EQ (section.columns[0].getY(), (int) (0.05f * (float) section.pictureArea.getHeight()));
    EXPECT_EQ (section.columns[0].getRight(), section.columns[1].getX());
    EXPECT_EQ (section.columns[2].getRight(), section.pictureArea.getWidth());

    // A tiny page still gives a picture of at least one pixel.
    section.setBounds (0, 0, 1, 10);
    // With a width of 1 the margins use up the whole page, so the sizes have to be clamped: the
    // picture to one pixel, the children to no less than zero.
    EXPECT_GE (section.picture.getWidth(), 1);
    for (auto* c : section.getChildren())
        EXPECT_GE (c->getWidth(), 0);
}

TEST_F (MidiMapAndTrigger, TriggerPageTextsAndKey)
{
    HeadlessEditor h;
    auto& seq = *h.mainPanel().getSeqModePanel();
    auto& trig = seq.getTrigSection();

    EXPECT_EQ (trig.title.getText(), "Midi Trigger");
    EXPECT_EQ (trig.caption.getText(), "Trig Note");
    EXPECT_EQ (trig.powerButton.getButtonText(), "Power");
    EXPECT_EQ (trig.powerButton.getParameterId(), "miditrig_onoff");
    EXPECT_EQ (trig.lockButton.getTooltip(), "When locked parameters of Midi trigger will not be affected by a preset change");
    EXPECT_EQ (trig.descriptions[0].getText(), "Mode1: The Trig note will start/stop the sequence");
    EXPECT_EQ (trig.descriptions[1].getText(), "Mode2: When the trig note is held down, the sequence will play");
    EXPECT_EQ (trig.descriptions[2].getText(), "Mode3: Each trig note increases the clock by one increment");

    // "--" until the first refresh, at most a second after construction.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return trig.trigNoteLabel.getText() == "C2"; }, 3000));

    // "----" in the map window: "--" at once through the settings listener.
    h.processor().midiMapTree.setProperty ("midimap_trig", 128, nullptr);
    // Nothing is pumped between the change and this check, so the listener has to update the label
    // within setProperty itself.
    EXPECT_EQ (trig.trigNoteLabel.getText(), "--");

    // The local key shows at the next refresh; the page is hidden, and its
    // owner finds the editor for it.
    h.setParameter ("miditrig_localnote", 63);
    h.setParameter ("miditrig_glblcl", 1);
    // Again no pump follows: the label must be right by the time chooseSection returns.
    seq.chooseSection (trigSection);
    EXPECT_EQ (trig.trigNoteLabel.getText(), "D#3");
}

TEST_F (MidiMapAndTrigger, TriggerControlsReachTheirParameters)
{
    HeadlessEditor h;
    auto& seq = *h.mainPanel().getSeqModePanel();
    seq.chooseSection (trigSection);
    auto& trig = seq.getTrigSection();
    auto& modes = trig.modeSelector;

    EXPECT_EQ (modes.getHiddenSlider().getName(), "Midi Trig Mode");
    // Button i is labelled "Mode" and i + 1, while the parameter holds i itself, so "Mode2" stores
    // 1.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (modes.getModeButton (i).getButtonText(), "Mode" + juce::String (i + 1));
        EXPECT_EQ (modes.getModeButton (i).getParameterId(), "miditrig_mode");
    }
    EXPECT_TRUE (modes.getModeButton (0).getToggleState());

    // triggerClick only posts a message, so the parameter changes once the message loop runs.
    modes.getModeButton (1).triggerClick();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("miditrig_mode") == 1.0f; }));

    // The opposite direction: a parameter set from outside has to move the selection to its
    // button.
    h.setParameter ("miditrig_mode", 2);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return modes.getModeButton (2).getToggleState(); }));
    EXPECT_EQ (modes.getSelectedIndex(), 2);

    trig.powerButton.triggerClick();
    trig.lockButton.triggerClick();
    // Both clicks are still queued here, so one wait covers the two parameters.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("miditrig_onoff") == 1.0f
                                                 && h.parameter ("miditrig_lock") == 1.0f; }));

    // The learn menu of a mode button learns the mode parameter.
    zqtest::MenuCapture menus;
    {
        // The inner block ends the life of the held button before the menu is examined.
        zqtest::HeldButtons held (zqtest::rightButton);
        modes.getModeButton (0).mouseDown (zqtest::mouseAt (modes.getModeButton (0), { 2.0f, 2.0f }, zqtest::rightButton));
    }
    // An assertion, since choosing an item makes sense only when a menu was opened.
    ASSERT_TRUE (menus.opened());
    menus.choose (1);
    EXPECT_EQ (h.processor().ccLearnPendingId, "miditrig_mode");
}

TEST_F (MidiMapAndTrigger, TriggerLayout)
{
    HeadlessEditor h;
    auto& trig = h.mainPanel().getSeqModePanel()->getTrigSection();
    // The right part starts at 155 and is 544 wide, so it ends at 699, the right edge of the inner
    // area (1 + 698). The caption begins at its left edge.
    trig.setBounds (0, 0, 700, 60);
    // m 1; w0 698, h0 58; the right part 544 from x 155; T 22, Tb 20.
    EXPECT_EQ (trig.caption.getBounds(), juce::Rectangle<int> (155, 1, 108, 20));
    EXPECT_EQ (trig.title.getBounds(), juce::Rectangle<int> (49, 1, 70, 20));
    EXPECT_EQ (trig.powerButton.getBounds(), juce::Rectangle<int> (19, 1, 20, 20));

    auto& modes = trig.modeSelector;
    // Only the seams are checked: the three buttons must touch without gap or overlap, whatever
    // widths rounding gives them.
    EXPECT_EQ (modes.getModeButton (1).getX(), modes.getModeButton (0).getRight());
    EXPECT_EQ (modes.getModeButton (2).getX(), modes.getModeButton (1).getRight());
}
