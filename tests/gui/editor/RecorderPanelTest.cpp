#include "EditorTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "gui/editor/MainMenuIds.h"
#include "gui/editor/RecorderPanel.h"

using zqtest::HeadlessEditor;
using R = juce::Rectangle<int>;

namespace
{
HeadlessEditor::ProcessorSetup withFold (juce::var value)
{
    return [value] (ZelQuintara2AudioProcessor& p)
    {
        if (value.isVoid())
            p.getUiStateTree().removeProperty ("recpanel_fulmin", nullptr);
        else
            p.getUiStateTree().setProperty ("recpanel_fulmin", value, nullptr);
    };
}

class RecorderPanel : public ::testing::Test
{
protected:
    void SetUp() override { zqtest::clearSettingsFile(); }

    static ZelQuin2_RecorderPanel& panelOf (HeadlessEditor& h) { return h.mainPanel().getRackPanel().getRecorderPanel(); }
    static MidiRecData& recorderOf (HeadlessEditor& h) { return h.processor().getMidiFx().rec; }

    // What the engine publishes: 1 while the transport runs, 0 while stopped.
    static void publishTransport (HeadlessEditor& h, int running)
    {
        h.processor().getMainEngine().getRecorder().recordingState.store (running);
    }

    static void click (juce::Button& b)
    {
        b.triggerClick();
        zqtest::pumpMessages (20);
    }

    // Plays the processor as a host would: running from the song's start, or stopped.
    static void play (ZelQuintara2AudioProcessor& p, double seconds, bool running, double& ppq)
    {
        constexpr int block = 512;
        constexpr double rate = 48000.0, bpm = 120.0;
        zqtest::FakePlayHead head;
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (running);
        p.setPlayHead (&head);

        for (int n = 0; n < (int) (seconds * rate / block); ++n)
        {
            info.setPpqPosition (ppq);
            head.info = info;
            juce::MidiBuffer midi;
            zqtest::runBlock (p, midi, block);
            if (running)
                ppq += block / rate * bpm / 60.0;
        }

        p.setPlayHead (nullptr);
    }
};
} // namespace

TEST_F (RecorderPanel, LengthTextAndTypedLengths)
{
    HeadlessEditor h;
    auto& knob = panelOf (h).lengthKnob;
    EXPECT_EQ (knob.getName(), "RecLeng");
    EXPECT_EQ (knob.getMaximum(), 128.0);

    for (const auto& [value, text] : { std::pair { 0.0, "----" }, std::pair { 1.0, "1 Bar" }, std::pair { 4.0, "4 Bar" },
                                       std::pair { 128.0, "128 Bar" } })
        EXPECT_EQ (knob.getTextFromValue (value), text);

    struct Case
    {
        const char* typed;
        float length;
    };

    // Each case starts from 8 bars. Text that holds no finite number changes
    // nothing (a NaN handed to the knob never settled: the host's window froze);
    // numbers past the prompt's 0~128 take its nearest end.
    for (const auto& c : { Case { "128", 128 }, Case { "500", 128 }, Case { "abc", 8 }, Case { "4.6", 5 }, Case { "", 8 },
                           Case { "-3", 0 }, Case { " 12", 12 }, Case { "12 Bar", 12 }, Case { "nan", 8 }, Case { "NaN", 8 },
                           Case { "-nan", 8 }, Case { "nan5", 8 }, Case { "inf", 8 }, Case { "-inf", 8 }, Case { "1e400", 8 },
                           Case { "1e4294967296", 8 }, Case { "80000000001", 128 }, Case { "-1e300", 0 } })
    {
        h.setParameter ("record_leng", 8);
        ZelRecLengCountWndw window ("Enter the record length (0~128)", juce::Colours::black, juce::Colours::white, &knob);
        window.editor.setText (c.typed);
        window.applyTypedLength();
        EXPECT_EQ (h.parameter ("record_leng"), c.length) << "typed \"" << c.typed << "\"";
        EXPECT_EQ (knob.getValue(), c.length) << "typed \"" << c.typed << "\"";
    }

    EXPECT_EQ (knob.getTextFromValue (0.0), "----");
}

TEST_F (RecorderPanel, EscapeClosesTheLengthPromptAndChangesNothing)
{
    HeadlessEditor h;
    auto& knob = panelOf (h).lengthKnob;
    h.setParameter ("record_leng", 8);

    juce::Component holder;
    holder.setSize (400, 300);
    auto window = std::make_unique<ZelRecLengCountWndw> ("Enter the record length (0~128)", juce::Colours::black,
                                                         juce::Colours::white, &knob);
    window->setSize (160, 80);
    auto* field = &window->editor;
    juce::CallOutBox box (*window, { 150, 10, 20, 20 }, &holder);
    ASSERT_TRUE (box.isVisible());

    // The text field has the keys: Escape goes to it, not to the box.
    field->setText ("3");
    EXPECT_TRUE (field->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! box.isVisible(); }));
    EXPECT_EQ (h.parameter ("record_leng"), 8.0f);
}

TEST_F (RecorderPanel, LengthPromptOpensInsideTheEditor)
{
    // At 200 %, where a box placed in screen pixels would land elsewhere.
    HeadlessEditor h (withFold (1));
    h.editor().handleMenuCommand (MainMenuIds::resizeLast);
    auto& knob = panelOf (h).lengthKnob;
    zqtest::pressOn (knob);

    // A call-out of the editor, as the others are: no window of its own.
    auto* box = h.find<juce::CallOutBox>();
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->isOnDesktop());
    // (JUCE may round the box a pixel past its parent's edge.)
    EXPECT_TRUE (h.editor().getLocalBounds().expanded (1).contains (box->getBounds())) << box->getBounds().toString();
    EXPECT_TRUE (box->getBounds().intersects (h.editor().getLocalArea (&knob, knob.getLocalBounds()).expanded (40)));
    box->dismiss();
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.find<juce::CallOutBox>() == nullptr; }));
}

TEST_F (RecorderPanel, FoldedAndFullLayouts)
{
    // A state without the property opens minimised.
    HeadlessEditor h (withFold (juce::var()));
    auto& p = panelOf (h);
    auto& rack = h.mainPanel().getRackPanel();
    p.runStartupStep();

    EXPECT_EQ (rack.getViewportArea(), R (10, 4, 1054, 180));
    EXPECT_EQ (p.getBounds(), R (1107, 9, 22, 170));
    EXPECT_TRUE (p.verticalLabel.isVisible());
    EXPECT_EQ (p.foldButton.getBounds(), R (2, 9, 18, 18));
    EXPECT_EQ (p.verticalLabel.getBounds(), R (1, 41, 20, 108));
    EXPECT_FALSE (p.foldButton.getToggleState());

    // Unfolding stores the state and gives the recorder a quarter of the rack.
    click (p.foldButton);
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("recpanel_fulmin"), 1);
    EXPECT_TRUE (h.editor().isRecorderPanelFull());
    EXPECT_EQ (rack.getViewportArea(), R (10, 4, 840, 180));
    EXPECT_EQ (p.getBounds(), R (887, 9, 242, 170));
    EXPECT_FALSE (p.verticalLabel.isVisible());

    const std::pair<juce::Component*, R> full[] = {
        { &p.foldButton, { 47, 6, 24, 18 } },   { &p.titleLabel, { 87, 5, 135, 20 } },
        { &p.recordButton, { 29, 48, 70, 52 } }, { &p.lengthCaption, { 121, 48, 114, 18 } },
        { &p.lengthKnob, { 138, 71, 80, 24 } },  { &p.dragIcon, { 24, 118, 54, 42 } },
        { &p.hintLabel, { 86, 113, 149, 52 } },
    };
    for (const auto& [component, bounds] : full)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    // The next editor opens full, with its fold button on after the start-up step.
    h.close();
    h.open();
    panelOf (h).runStartupStep();
    EXPECT_TRUE (panelOf (h).foldButton.getToggleState());
    EXPECT_FALSE (panelOf (h).verticalLabel.isVisible());

    click (panelOf (h).foldButton);
    EXPECT_EQ ((int) h.processor().getUiStateTree().getProperty ("recpanel_fulmin"), 0);
    EXPECT_EQ (panelOf (h).getBounds(), R (1107, 9, 22, 170));
}

TEST_F (RecorderPanel, ArmingAndTheEndOfATake)
{
    HeadlessEditor h (withFold (1));
    auto& p = panelOf (h);
    auto& rec = recorderOf (h);
    p.runStartupStep();
    EXPECT_TRUE (p.recordButton.isVisible());
    EXPECT_FALSE (p.dragIcon.isVisible());

    click (p.recordButton);
    EXPECT_TRUE (rec.armed.load());
    EXPECT_EQ (h.parameter ("rec_arm"), 1.0f);

    // The transport runs: the armed button stays, a previous take is no longer offered.
    p.dragIcon.setVisible (true);
    publishTransport (h, 1);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! p.dragIcon.isVisible(); }));
    EXPECT_TRUE (p.recordButton.isVisible());

    // The recorder ends the take: within 300 ms the button goes off and the take is offered.
    rec.takeReady.store (true);
    rec.armed.store (false);
    publishTransport (h, 0);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! p.recordButton.getToggleState(); }));
    EXPECT_TRUE (p.dragIcon.isVisible());
    EXPECT_TRUE (p.hintLabel.isVisible());

    // Disarmed without a take: nothing is offered.
    click (p.recordButton);
    rec.takeReady.store (false);
    click (p.recordButton);
    EXPECT_FALSE (rec.armed.load());
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! p.dragIcon.isVisible(); }));
    EXPECT_FALSE (p.hintLabel.isVisible());

    // With the transport running and the button off, there is nothing to arm.
    publishTransport (h, 1);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return ! p.recordButton.isVisible(); }));
    publishTransport (h, 0);
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return p.recordButton.isVisible(); }));
}

TEST_F (RecorderPanel, FinishedTakeTurnsTheArmParameterOffSoNoLaterEditorReArms)
{
    HeadlessEditor h (withFold (1));
    auto& p = panelOf (h);
    auto& rec = recorderOf (h);
    h.processor().prepareToPlay (48000.0, 512);
    h.setParameter ("record_leng", 1);
    p.runStartupStep();

    click (p.recordButton);
    ASSERT_TRUE (rec.armed.load());
    // The click is an undo step of its own by the time the take ends.
    auto treeArm = [&] { return (float) h.processor().getValueTreeState().getParameterAsValue ("rec_arm").getValue(); };
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return treeArm() == 1.0f; }));
    h.processor().beginUndoTransaction();

    // One bar at 120 bpm is two seconds; the take ends while the transport runs.
    double ppq = 0.0;
    play (h.processor(), 3.0, true, ppq);
    EXPECT_FALSE (rec.armed.load());
    EXPECT_TRUE (rec.takeReady.load());

    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("rec_arm") == 0.0f; }));
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return p.dragIcon.isVisible(); }));
    EXPECT_FALSE (p.recordButton.getToggleState());

    // The reset is not the user's edit: an undo never arms the recorder again.
    ASSERT_TRUE (zqtest::pumpUntil ([&] { return treeArm() == 0.0f; }));
    h.processor().undo();
    zqtest::pumpMessages (50);
    zqtest::pumpMessages (50);
    EXPECT_FALSE (rec.armed.load());
    EXPECT_EQ (h.parameter ("rec_arm"), 0.0f);

    // The plug-in window closed and opened again: the recorder stays disarmed.
    h.close();
    h.open();
    zqtest::pumpMessages (50);
    EXPECT_FALSE (rec.armed.load());
    EXPECT_FALSE (panelOf (h).recordButton.getToggleState());

    // The same when the take ends while no editor is open: stopped, armed,
    // closed, played through the take.
    play (h.processor(), 0.1, false, ppq);
    ppq = 0.0;
    click (panelOf (h).recordButton);
    ASSERT_TRUE (rec.armed.load());
    h.close();
    play (h.processor(), 3.0, true, ppq);
    EXPECT_FALSE (rec.armed.load());
    EXPECT_TRUE (rec.takeReady.load());
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return h.parameter ("rec_arm") == 0.0f; }));
    h.open();
    zqtest::pumpMessages (50);
    EXPECT_FALSE (rec.armed.load());
}

// Hosts close and open editors at any time: an editor opened after a take
// ended offers it, and one opened while the recorder waits for its take
// offers it when it ends, whichever editor armed it.
TEST_F (RecorderPanel, AReopenedEditorOffersTheTakeTheRecorderHolds)
{
    HeadlessEditor h (withFold (1));
    auto& rec = recorderOf (h);
    h.processor().prepareToPlay (48000.0, 512);
    h.setParameter ("record_leng", 1);
    panelOf (h).runStartupStep();
    click (panelOf (h).recordButton);
    ASSERT_TRUE (rec.armed.load());

    // Reopened while armed; the take ends while this editor is open.
    h.close();
    h.open();
    panelOf (h).runStartupStep();
    EXPECT_FALSE (panelOf (h).dragIcon.isVisible()) << "no take yet";
    double ppq = 0.0;
    play (h.processor(), 3.0, true, ppq);
    ASSERT_TRUE (rec.takeReady.load());
    EXPECT_TRUE (zqtest::pumpUntil ([&] { return panelOf (h).dragIcon.isVisible(); })) << "armed by an earlier editor";
    EXPECT_TRUE (panelOf (h).hintLabel.isVisible());

    // Reopened after the take ended: the take is still there to drag.
    h.close();
    h.open();
    panelOf (h).runStartupStep();
    EXPECT_TRUE (panelOf (h).dragIcon.isVisible()) << "reopened";
    EXPECT_TRUE (panelOf (h).hintLabel.isVisible());
}

TEST_F (RecorderPanel, ColoursFollowTheColourMode)
{
    HeadlessEditor h;
    auto& p = panelOf (h);
    juce::SharedResourcePointer<ColourTheme> theme;

    for (int mode = 0; mode < 12; ++mode)
    {
        p.colourMode = mode;
        p.updateColourMode();
        EXPECT_EQ (p.lengthKnob.findColour (juce::Slider::textBoxOutlineColourId),
                   juce::Colour (mode == 4 ? 0xff909090 : 0xff959595));
        EXPECT_EQ (p.titleLabel.findColour (juce::Label::backgroundColourId), theme->forMode (13, mode));
        EXPECT_EQ (p.dragIcon.backgroundColour, theme->forMode (13, mode));
    }
}

TEST_F (RecorderPanel, DragIconWritesTheTakeAsAMidiFile)
{
    juce::MidiMessageSequence take;
    take.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    take.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
    take.addEvent (juce::MidiMessage::noteOff (1, 60), 480.0);

    zqtest::ScratchFolder folder;
    const auto file = folder / "file.mid";
    file.replaceWithText ("an older file");
    ASSERT_TRUE (DdMidiFileItem::writeTake (take, file));

    juce::FileInputStream in (file);
    juce::MidiFile read;
    ASSERT_TRUE (read.readFrom (in));
    EXPECT_EQ (read.getTimeFormat(), 960);
    ASSERT_EQ (read.getNumTracks(), 1);

    const auto& track = *read.getTrack (0);
    juce::StringArray names;
    for (const auto* e : track)
        if (e->message.isTrackNameEvent())
            names.add (e->message.getTextFromTextMetaEvent());
    EXPECT_EQ (names, juce::StringArray ("MidiRec"));
    EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());

    int ons = 0;
    for (const auto* e : track)
        if (e->message.isNoteOn())
            ++ons;
    EXPECT_EQ (ons, 1);
}

// The wheel steps the length one bar per notch, up and down, so every length
// from 0 ("----") to 128 is reached; it stops at the ends.
TEST_F (RecorderPanel, WheelStepsTheLengthOneBarPerNotch)
{
    HeadlessEditor h;
    auto& knob = panelOf (h).lengthKnob;
    h.setParameter ("record_leng", 0);

    auto eventTime = juce::Time::getCurrentTime();
    const auto turn = [&] (float deltaY, bool reversed = false)
    {
        // A slider takes two events of one time as one.
        eventTime = eventTime + juce::RelativeTime::milliseconds (10);
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, juce::ModifierKeys(),
                                  1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, eventTime, { 5.0f, 5.0f }, eventTime, 0, false);
        knob.mouseWheelMove (e, juce::MouseWheelDetails { 0.0f, deltaY, reversed, false, false });
    };

    // X11 sends 50/256 per notch; other systems a tenth or a whole.
    for (const float notch : { 50.0f / 256.0f, 0.1f, 1.0f })
    {
        h.setParameter ("record_leng", 0);
        for (int bars = 1; bars <= 3; ++bars)
        {
            turn (notch);
            EXPECT_EQ (h.parameter ("record_leng"), (float) bars) << notch;
        }
        turn (-notch);
        EXPECT_EQ (h.parameter ("record_leng"), 2.0f) << notch;
        turn (notch, true);
        EXPECT_EQ (h.parameter ("record_leng"), 1.0f) << "reversed " << notch;
    }

    h.setParameter ("record_leng", 128);
    turn (1.0f);
    EXPECT_EQ (h.parameter ("record_leng"), 128.0f);
    h.setParameter ("record_leng", 0);
    turn (-1.0f);
    EXPECT_EQ (h.parameter ("record_leng"), 0.0f);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "----");
}
