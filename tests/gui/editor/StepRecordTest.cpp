/*
 * Tests step recording: notes played into the processor are written to the pitch and octave
 * parameters of the chosen sequencer, one step per note, and the target moves on after each. The
 * tests follow one path: prepare the processor, switch recording on, click a target button, wait
 * until the processor has that target, then play keys through processBlock and wait for the panel
 * to catch up. Playing before the target has arrived would fill the wrong steps. The last two
 * tests build the panel alone, with only a keyboard state.
 */
#include "EditorTestSupport.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/StepRecPanel.h"

using zqtest::HeadlessEditor;

namespace
{
class StepRecord : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }
};

// Plays the keys into the processor as one block of MIDI input, as a host
// hands a keyboard's notes over.
void playKeys (ZelQuintara2AudioProcessor& p, const std::vector<int>& keys)
{
    // One block of 256 samples holds all keys, each starting 20 samples after the last and lasting
    // 10. Up to thirteen fit (the thirteenth ends at 250); more would place events beyond the
    // block.
    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    int at = 0;

    for (const int key : keys)
    {
        midi.addEvent (zqtest::noteOn (key), at);
        midi.addEvent (zqtest::noteOff (key), at + 10);
        at += 20;
    }

    p.processBlock (audio, midi);
}

// Has to come before playKeys. The block size matches the 256 samples that playKeys and the empty
// blocks use.
void prepare (ZelQuintara2AudioProcessor& p)
{
    p.prepareToPlay (48000.0, 256);
}

// Gives the prefix of the parameter names. Every mode other than 0 and 2 falls through to
// "step16", so it is meant only for the recording modes 0, 2 and 3.
const char* familyOf (int seqMode)
{
    return seqMode == 0 ? "seq" : seqMode == 2 ? "m5816" : "step16";
}

// Pixels where a channel of the two pictures differs by more than a little.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    // Pictures of different size cannot be compared pixel by pixel. The -1 can never equal the
    // expected 0, so the caller's check fails.
    if (a.getBounds() != b.getBounds())
        return -1;

    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // The largest of the three channel differences decides: (100, 50, 50) against (120,
            // 80, 50) differs by 20, 30 and 0, and 30 is above 24, so the pixel counts. Alpha is
            // left out.
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            if (juce::jmax (std::abs ((int) p.getRed() - (int) q.getRed()), std::abs ((int) p.getGreen() - (int) q.getGreen()),
                            std::abs ((int) p.getBlue() - (int) q.getBlue()))
                > 24)
                ++count;
        }
    return count;
}

// Drawn at scale 1, so one pixel stands for one unit of the component whatever the display.
juce::Image pictureOf (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
}
} // namespace

TEST_F (StepRecord, NotesFillStepsFromTheChosenButton)
{
    // selectedAfter is 0-based like firstButton. It is the button after the last filled step: 14
    // plus three notes is 17, which wraps to 1.
    struct Case
    {
        int seqMode;
        int firstButton;               // 0-based
        std::vector<int> keys;
        std::vector<std::pair<int, int>> pitchAndOctave;
        int selectedAfter;
    };

    // The octave is (key - 48) / 12 rounded down: 60 gives 1, 47 gives -1, and 30 gives -2 where
    // plain integer division would give -1. From 84 upwards a C is stored as pitch 12 in octave 2,
    // so 84 and 96 end up the same.
    const Case cases[] = {
        { 0, 4, { 60, 62, 64 }, { { 0, 1 }, { 2, 1 }, { 4, 1 } }, 7 },      // Acid: "5" then "8"
        { 2, 4, { 47, 36, 30 }, { { 11, -1 }, { 0, -1 }, { 6, -2 } }, 7 },  // M5816, floor octaves
        { 3, 14, { 84, 96, 61 }, { { 12, 2 }, { 12, 2 }, { 1, 1 } }, 1 },   // Step16 wraps after 16
    };

    for (const auto& c : cases)
    {
        // A new editor and processor for each case, so no step or target is carried over from the
        // one before.
        HeadlessEditor h;
        auto& p = h.processor();
        prepare (p);
        h.setParameter ("seq_mode", (float) c.seqMode);
        h.menuBar().stepRecButton.triggerClick();
        // The click is handled later, from the message queue. Keys played before recording is
        // active would not be recorded.
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return p.stepRecordActive.load(); }));

        auto& panel = h.mainPanel().getStepRecPanel();
        panel.stepButtons[(size_t) c.firstButton].triggerClick();
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return p.stepRecordTargetStep == c.firstButton; }));

        playKeys (p, c.keys);
        // The selection moves on with each note, so reaching this step also means that all the
        // notes have been written and the parameters can be read.
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return panel.getSelectedStep() == c.selectedAfter; }))
            << "mode " << c.seqMode << " selected " << panel.getSelectedStep();

        for (size_t i = 0; i < c.pitchAndOctave.size(); ++i)
        {
            // Parameter names count from 1. For button 14 and the third note, (14 + 2) % 16 + 1 is
            // step 1.
            const int step = (c.firstButton + (int) i) % 16 + 1;
            const juce::String family (familyOf (c.seqMode));
            EXPECT_EQ (h.parameter (family + "_pitch" + juce::String (step)), (float) c.pitchAndOctave[i].first)
                << family << " step " << step;
            EXPECT_EQ (h.parameter (family + "_oct" + juce::String (step)), (float) c.pitchAndOctave[i].second)
                << family << " step " << step;
        }
    }
}

// Every recorded step shows its note on the sequencer's page as an editor
// opened afresh shows it, the first and the last step too, with the
// transport stopped or playing; the target moves on past the notes.
TEST_F (StepRecord, EveryRecordedStepShowsWhatAFreshEditorShows)
{
    // The fixed seed makes every run draw the same steps and keys, so a failure can be repeated.
    juce::Random random (20261225);

    for (const int seqMode : { 0, 2, 3 })
        for (const bool playing : { false, true })
            for (const int firstButton : { 0, 15, 1 + random.nextInt (14) })
            {
                const int count = 1 + random.nextInt (3);
                std::vector<int> keys;
                // Draws from 24 to 96, which takes in the high Cs (84 and 96) that are stored as
                // pitch 12.
                for (int n = 0; n < count; ++n)
                    keys.push_back (24 + random.nextInt (73));
                SCOPED_TRACE (juce::String ("mode ") + juce::String (seqMode) + (playing ? " playing" : " stopped")
                              + ", from step " + juce::String (firstButton + 1) + ", " + juce::String (count) + " notes");

                HeadlessEditor h;
                auto& p = h.processor();
                prepare (p);
                zqtest::FakePlayHead head;
                if (playing)
                    head = zqtest::FakePlayHead::playing();
                // The processor is given a pointer, so assigning to head further down changes the
                // transport it reads without another call.
                p.setPlayHead (&head);
                h.setParameter ("seq_mode", (float) seqMode);
                h.menuBar().setStepRecOn (true);
                auto& panel = h.mainPanel().getStepRecPanel();
                panel.stepButtons[(size_t) firstButton].triggerClick();
                ASSERT_TRUE (zqtest::pumpUntil ([&] { return p.stepRecordTargetStep == firstButton; }));

                playKeys (p, keys);
                const int next = (firstButton + count) % 16;
                ASSERT_TRUE (zqtest::pumpUntil ([&] { return panel.getSelectedStep() == next; }));
                // Eight empty blocks let a playing transport run on past the notes, with the queue
                // pumped in between so that the page is drawn in its later state.
                for (int n = 0; n < 8; ++n)
                {
                    juce::MidiBuffer none;
                    zqtest::runBlock (p, none, 256);
                    zqtest::pumpMessages (5);
                }

                // Stopped before the pictures: the step light moves on while playing.
                head = zqtest::FakePlayHead();
                // The processor sees the stopped transport only when it next handles a block; the
                // pumping after it lets the page settle.
                juce::MidiBuffer none;
                zqtest::runBlock (p, none, 256);
                zqtest::pumpMessages (150);

                const juce::String family (familyOf (seqMode));
                for (int n = 0; n < count; ++n)
                {
                    const int step = (firstButton + n) % 16 + 1;
                    const int key = keys[(size_t) n];
                    // The same rule as in the table above: 83 gives 11, 84 gives 12, 85 gives 1,
                    // while 72, a C below 84, gives 0.
                    const float pitch = key >= 84 && key % 12 == 0 ? 12.0f : (float) (key % 12);
                    EXPECT_EQ (h.parameter (family + "_pitch" + juce::String (step)), pitch) << "step " << step;
                }

                const auto live = pictureOf (*h.mainPanel().getSeqModePanel());
                // Kept because the editor is built anew by open. At another size the two pictures
                // could not be compared.
                const auto size = h.editor().getBounds();
                h.close();
                h.open();
                h.editor().setSize (size.getWidth(), size.getHeight());
                zqtest::pumpMessages (150);
                EXPECT_EQ (differingPixels (live, pictureOf (*h.mainPanel().getSeqModePanel())), 0);
                // head is declared after h and so is destroyed first; the processor must not keep
                // a pointer to it.
                p.setPlayHead (nullptr);
            }
}

TEST_F (StepRecord, SequencersThatDoNotRecordIgnoreTheNotes)
{
    for (const int seqMode : { 1, 4, 5 })
    {
        HeadlessEditor h;
        auto& p = h.processor();
        prepare (p);
        h.setParameter ("seq_mode", (float) seqMode);
        h.menuBar().setStepRecOn (true);
        auto& panel = h.mainPanel().getStepRecPanel();
        panel.stepButtons[2].triggerClick();
        ASSERT_TRUE (zqtest::pumpUntil ([&] { return p.stepRecordTargetStep == 2; }));

        playKeys (p, { 65, 67 });
        // Nothing is expected to change, so a fixed time is pumped in place of a condition.
        zqtest::pumpMessages (100);
        EXPECT_EQ (panel.getSelectedStep(), 2) << seqMode;
        EXPECT_EQ (p.stepRecordTargetStep, 2) << seqMode;
        // Had key 65 been recorded at step 3, the pitch would read 5. Checking both families shows
        // that the notes did not end up in another sequencer's steps.
        EXPECT_EQ (h.parameter ("seq_pitch3"), 0.0f);
        EXPECT_EQ (h.parameter ("m5816_pitch3"), 0.0f);
    }
}

TEST_F (StepRecord, ClosedEditorKeepsTheProcessorsRule)
{
    // Closing the editor leaves step recording as it was: notes keep filling
    // steps; opening the editor again switches it off and starts at step 1.
    HeadlessEditor h;
    auto& p = h.processor();
    prepare (p);
    h.menuBar().setStepRecOn (true);
    h.mainPanel().getStepRecPanel().stepButtons[9].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return p.stepRecordTargetStep == 9; }));

    h.close();
    EXPECT_TRUE (p.stepRecordActive.load());
    // No editor exists at this point, so the note has to be recorded and the target moved by the
    // processor and the message queue alone.
    playKeys (p, { 67 });
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return p.stepRecordTargetStep == 10; }));
    // Read from the value tree state, since the editor is closed. Target 9 is step 10, and 67 % 12
    // is 7.
    EXPECT_EQ (p.getValueTreeState().getRawParameterValue ("seq_pitch10")->load(), 7.0f);

    h.open();
    EXPECT_FALSE (p.stepRecordActive.load());
    EXPECT_EQ (p.stepRecordTargetStep, 0);
    EXPECT_EQ (h.mainPanel().getStepRecPanel().getSelectedStep(), 0);
    EXPECT_FALSE (h.menuBar().stepRecButton.getToggleState());
}

TEST_F (StepRecord, CloseButtonTurnsTheToggleOff)
{
    HeadlessEditor h;
    auto& m = h.mainPanel();
    auto& panel = m.getStepRecPanel();
    h.menuBar().stepRecButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return panel.getParentComponent() == &m; }));
    // JUCE draws the last child in front, so nothing in the main panel may cover the recorder.
    EXPECT_EQ (m.getChildren().getLast(), &panel);
    panel.stepButtons[6].triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return h.processor().stepRecordTargetStep == 6; }));

    panel.closeButton.triggerClick();
    // Closing takes the panel out of its parent but does not destroy it, which is why the same
    // reference can be used again below.
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return panel.getParentComponent() == nullptr; }));
    EXPECT_FALSE (h.menuBar().stepRecButton.getToggleState());
    EXPECT_FALSE (h.processor().stepRecordActive.load());

    // Shown again with the target it had.
    h.menuBar().stepRecButton.triggerClick();
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return panel.getParentComponent() == &m; }));
    EXPECT_EQ (panel.getSelectedStep(), 6);
}

TEST_F (StepRecord, PanelTextsKeyboardAndLayout)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // Declared before the panel, so that it outlives the panel that refers to it.
    juce::MidiKeyboardState keys;
    ZelQuin2_StepRecPanel panel (keys);

    // Keys 24 to 84 are five octaves and one more C: 5 * 7 + 1 = 36 white keys, the number used in
    // the layout below.
    EXPECT_EQ (panel.keyboard.getRangeStart(), 24);
    EXPECT_EQ (panel.keyboard.getRangeEnd(), 84);
    EXPECT_EQ (panel.title.getText(), "Step Recorder");
    EXPECT_EQ (panel.notice.getText(), "Step Recorder will work for Acid, M5816 and Step16 sequencers");
    EXPECT_EQ (panel.noteLabel.getText(), "You can set the step note\nfrom a midi keyboard input");
    EXPECT_EQ (panel.firstHint.getText(), "1, Click target step button.");
    EXPECT_EQ (panel.secondHint.getText(), "2, Preses a Midi keyboard key.");
    EXPECT_EQ (panel.closeButton.getButtonText(), "Close");
    EXPECT_EQ (panel.getSelectedStep(), 0);

    // A command with a target outside 0..15 selects the nearest end.
    panel.selectStep (40);
    EXPECT_EQ (panel.getSelectedStep(), 15);
    panel.selectStep (-3);
    EXPECT_EQ (panel.getSelectedStep(), 0);

    // 1140 by 188 (the bottom slot): keys 36 white keys wide, centred; the
    // target row centred over them.
    panel.setSize (1140, 188);
    // 1138 - 340 is 798, and a 36th of that is 22.17, cut to 22. The keyboard is then 36 * 22 + 1
    // = 793 wide and starts at 570 - 396 = 174.
    const int kw = (int) ((float) (1138 - 2 * 170) * 0.02777777f);
    EXPECT_EQ (panel.keyboard.getWidth(), 36 * kw + 1);
    EXPECT_EQ (panel.keyboard.getX(), 570 - (36 * kw + 1) / 2);
    const auto& first = panel.stepButtons[0];
    const auto& last = panel.stepButtons[15];
    EXPECT_EQ (last.getX() - first.getX(), 15 * (first.getWidth() + 2));
    // The two rows are centred separately in whole pixels, so their middles may lie up to 2 apart.
    EXPECT_NEAR ((first.getX() + last.getRight()) / 2.0, panel.keyboard.getBounds().getCentreX(), 2.0);
    EXPECT_EQ (panel.closeButton.getBounds(), juce::Rectangle<int> (1140 - 35, 9, 22, 22));

    // Mouse keys light the processor's keyboard state, which the processor reads.
    keys.noteOn (1, 60, 1.0f);
    EXPECT_TRUE (keys.isNoteOn (1, 60));
}

TEST_F (StepRecord, KeyboardPollsItsKeysOnlyWhileShowing)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    juce::MidiKeyboardState keys;
    ZelQuin2_StepRecPanel panel (keys);
    panel.setSize (1140, 188);

    // Nothing here is on a screen: the keyboard's own 20 Hz poll would wake
    // the editor for keys nobody can see.
    EXPECT_FALSE (((juce::Timer&) panel.keyboard).isTimerRunning());
    keys.noteOn (1, 60, 1.0f);
    // A key change must not start the timer either. The C-style cast reaches the Timer base even
    // though the JUCE keyboard inherits it privately.
    EXPECT_FALSE (((juce::Timer&) panel.keyboard).isTimerRunning());
}
