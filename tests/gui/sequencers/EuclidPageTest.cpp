/*
 * Drives the Euclid sequencer page against a live processor: tests write host parameters or work
 * the page's own controls, then read back the circle's patterns, the knob texts, what is visible
 * and the parameter values. The fixture builds the page from the processor's own Euclid data and
 * step value, so the knobs' preview and the patterns the engine publishes meet in the same
 * display. Where a change may arrive later than the call that caused it, pumpUntil runs the
 * message loop before the result is checked. Tracks count from 1 in parameter IDs and in track(),
 * but from 0 in the arrays of the page and its display.
 */
#include "SequencerTestSupport.h"

#include "../../core/ProcessorTestSupport.h"
#include "../editor/EditorTestSupport.h"
#include "core/SequencerBlocks.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/sequencers/EuclidPanel.h"
#include "sequencers/EuclidSeqData.h"

using namespace zqtest;

namespace
{
juce::String trackId (int track, const char* suffix)
{
    return "euclid_trk" + juce::String (track) + suffix;
}

// 1-based positions of the pulses.
std::vector<int> pulsesOf (const std::vector<int>& pattern)
{
    std::vector<int> on;
    // The index is moved up by one, so { 1, 0, 0, 1 } comes out as { 1, 4 }.
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != 0)
            on.push_back ((int) i + 1);
    return on;
}

struct EuclidPage : PageFixture<ZelQuin2_EuclidPanel>
{
    std::unique_ptr<ZelQuin2_EuclidPanel> makePage() override
    {
        // The page works on the processor's own data, which is how patterns published by runBlock
        // can reach its circle in the last test.
        return std::make_unique<ZelQuin2_EuclidPanel> (processor->getSequencers().euclid, processor->stepPositionValue);
    }

    void SetUp() override
    {
        PageFixture::SetUp();
        setUpPage ({ 0, 0, 1000, 400 }, 1);
    }

    // Steps and pulses as the knobs show them (the parameter plus one).
    void setRhythm (int track, int steps, int pulses, int rotation)
    {
        setParam (trackId (track, "_steps").toRawUTF8(), (float) steps - 1.0f);
        setParam (trackId (track, "_pulse").toRawUTF8(), (float) pulses - 1.0f);
        // Rotation has no offset between knob and parameter: 5 is written as 5, while 16 steps are
        // written as 15.
        setParam (trackId (track, "_rot").toRawUTF8(), (float) rotation);
    }

    // Takes the 1-based number used in the parameter IDs, so it must lie in 1 to 4; 0 would index
    // before the array.
    EuclidSeq_TrkCtrlPanel& track (int number) { return *page->tracks[number - 1]; }
};

// The display names a scale map as the main panel will.
struct ScaleOwner : juce::Component, ScaleDisplayOwner
{
    // Handed out by reference, so a panel inside this owner reads whatever the test has put into
    // scale.
    const ScaleDisplayState& getScaleDisplayState() const override { return scale; }
    ScaleDisplayState scale;
};
} // namespace

TEST_F (EuclidPage, KnobsPreviewTheirPatternOnTheCircleAsTheEngineBuildsIt)
{
    struct Case
    {
        int steps, pulses, rotation;
        std::vector<int> on;
    };

    // Unrotated patterns start on a pulse and keep their gaps within one step of each other: 5
    // pulses on 12 steps lie 2, 3, 2, 3 and, across the end, 2 apart. Rotation moves each pulse
    // later and wraps, so { 1, 4, 7 } on 8 steps turned by 1 becomes { 2, 5, 8 }. With 12 pulses
    // on 8 steps the ring is simply full.
    const Case cases[] = {
        { 16, 16, 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
        { 16, 1, 0, { 1 } },
        { 16, 15, 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 8, 12, 0, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        { 16, 4, 0, { 1, 5, 9, 13 } },
        { 8, 3, 0, { 1, 4, 7 } },
        { 16, 5, 0, { 1, 4, 7, 10, 13 } },
        { 12, 5, 0, { 1, 3, 6, 8, 11 } },
        { 5, 3, 0, { 1, 3, 5 } },
        { 8, 3, 1, { 2, 5, 8 } },
        { 4, 3, 5, { 2, 3, 4 } }, // rotation 5 on 4 steps turns by 1
        { 1, 1, 0, { 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("steps " + std::to_string (c.steps) + " pulses " + std::to_string (c.pulses) + " rotate "
                      + std::to_string (c.rotation));
        setRhythm (2, c.steps, c.pulses, c.rotation);
        // Read right after setRhythm with no pumpUntil between, so the preview has to be up to
        // date by the time setParam returns.
        const auto& shown = page->rhythmDisplay.patterns[1];
        EXPECT_EQ ((int) shown.size(), c.steps);
        EXPECT_EQ (pulsesOf (shown), c.on);
        // patternFor takes raw parameter values, hence one less for steps and pulses but not for
        // rotation.
        EXPECT_EQ (shown, EuclidSeq_TrkCtrlPanel::patternFor (c.steps - 1, c.pulses - 1, c.rotation));
    }

    // The pulses are capped only in the pattern: the knob keeps and shows its own value.
    setRhythm (2, 8, 12, 0);
    EXPECT_EQ (plain ("euclid_trk2_pulse"), 11.0f);
    EXPECT_EQ (track (2).pulseKnob.knob.getTextFromValue (track (2).pulseKnob.knob.getValue()), "12");
    // 13 lies beyond the 8 steps now set, yet the parameter must keep it; wrapping belongs to the
    // pattern.
    setParam ("euclid_trk2_rot", 13.0f);
    EXPECT_EQ (plain ("euclid_trk2_rot"), 13.0f);
}

TEST_F (EuclidPage, KnobsReadTheirValuesAsTheTrackMeansThem)
{
    struct Case
    {
        // A member pointer picks the knob, so one table covers several knobs of the same track
        // panel.
        ZelModulatableKnob EuclidSeq_TrkCtrlPanel::*knob;
        double value;
        // Null means the expected text is taken from midiNoteNameForHost, so no note name is fixed
        // in the table.
        const char* text;
    };

    // A velocity of 0.5 is 63.5 on the scale of 127 and reads 63, so the text cuts off and does
    // not round up. A shift carries a plus sign only above zero.
    const Case cases[] = {
        { &EuclidSeq_TrkCtrlPanel::stepsKnob, 0.0, "1" },
        { &EuclidSeq_TrkCtrlPanel::stepsKnob, 15.0, "16" },
        { &EuclidSeq_TrkCtrlPanel::pulseKnob, 3.0, "4" },
        { &EuclidSeq_TrkCtrlPanel::rotateKnob, 0.0, "0" },
        { &EuclidSeq_TrkCtrlPanel::rotateKnob, 15.0, "15" },
        { &EuclidSeq_TrkCtrlPanel::velo, 1.0, "127" },
        { &EuclidSeq_TrkCtrlPanel::velo, 0.5, "63" },
        { &EuclidSeq_TrkCtrlPanel::velo, 0.0, "0" },
        { &EuclidSeq_TrkCtrlPanel::gate, 1.0, "100%" },
        { &EuclidSeq_TrkCtrlPanel::gate, 0.5, "50%" },
        { &EuclidSeq_TrkCtrlPanel::pitchShiftKnob, -5.0, "-5st" },
        { &EuclidSeq_TrkCtrlPanel::pitchShiftKnob, 0.0, "0st" },
        { &EuclidSeq_TrkCtrlPanel::pitchShiftKnob, 7.0, "+7st" },
        { &EuclidSeq_TrkCtrlPanel::pitchKnob, 60.0, nullptr },
        { &EuclidSeq_TrkCtrlPanel::pitchKnob, 0.0, nullptr },
    };

    // Through the attached knobs: an attachment installed after the texts would replace them.
    for (const auto& c : cases)
    {
        auto& knob = (track (3).*c.knob).knob;
        const auto expected = c.text != nullptr ? juce::String (c.text) : midiNoteNameForHost ((int) c.value);
        EXPECT_EQ (knob.getTextFromValue (c.value), expected) << knob.getName() << " " << c.value;
    }

    // The loop above asks for the text of given values; this goes the whole way from the parameter
    // through the attachment to the knob's current value.
    setParam ("euclid_trk3_velo", 0.5f);
    EXPECT_EQ (track (3).velo.knob.getTextFromValue (track (3).velo.knob.getValue()), "63");
}

TEST (EuclidPitchText, TheScaleMapNamesThePitchAndADroppedNoteReadsAsNoteZero)
{
    ScaleDisplayState major;
    // Each entry is the semitone offset to play for that place in the octave, and -1 marks a place
    // the scale drops.
    major.table = { 0, -1, 2, -1, 4, 5, -1, 7, -1, 9, -1, 11 };

    struct Case
    {
        bool direct;
        int root;
        double pitch;
        int note;
    };

    // Without direct, the table is indexed by the distance from the root: pitch 66 on root 2 is 64
    // above it, five octaves and entry 4, giving 2 + 60 + 4 = 66. With direct, the pitch itself is
    // looked up and the root added afterwards: 64 is 60 plus entry 4, and root 2 makes it 66.
    const Case cases[] = {
        { false, 0, 61.0, -1 }, // C# dropped
        { false, 0, 62.0, 62 },
        { false, 2, 2.0, 2 },   // d = 0: the root itself
        { false, 2, 62.0, 62 },
        { false, 2, 66.0, 2 + 12 * 5 + 4 },
        { false, 5, 3.0, 5 },   // below the root: d counts as 0
        { true, 2, 64.0, 60 + 2 + 4 },
        { true, 3, 61.0, -1 },  // dropped whatever the root
    };

    for (const auto& c : cases)
    {
        auto scale = major;
        scale.direct = c.direct;
        scale.root = c.root;
        EXPECT_EQ (EuclidSeq_TrkCtrlPanel::mappedNote (c.pitch, &scale), c.note)
            << c.direct << " root " << c.root << " pitch " << c.pitch;
    }
    // With no scale the pitch is only cut down to a whole note.
    EXPECT_EQ (EuclidSeq_TrkCtrlPanel::mappedNote (61.7, nullptr), 61);

    // On a panel inside the owner: the dropped pitch shows note 0's name.
    ScaleOwner owner;
    owner.scale = major;
    EuclidSeq_TrkCtrlPanel panel (0);
    // The panel gets no scale of its own and finds it through its parent, so it must be inside the
    // owner before pitchText is called.
    owner.addAndMakeVisible (panel);
    EXPECT_EQ (panel.pitchText (61.0), midiNoteNameForHost (0));
    EXPECT_EQ (panel.pitchText (64.0), midiNoteNameForHost (64));
    owner.removeChildComponent (&panel);
}

TEST_F (EuclidPage, RelativeModeSwapsPitchAndShiftInPlaceAlsoFromTheHost)
{
    // No parent means the control is not on the panel at all, which hiding it would not show.
    EXPECT_EQ (track (1).relativeButton.getParentComponent(), nullptr) << "track 1 has no relative mode";
    EXPECT_EQ (track (1).pitchShiftKnob.getParentComponent(), nullptr);

    auto& t2 = track (2);
    // Both knobs occupy the same place, so one must be hidden whenever the other shows.
    EXPECT_EQ (t2.pitchShiftKnob.getBounds(), t2.pitchKnob.getBounds());
    EXPECT_TRUE (t2.pitchKnob.isVisible());
    EXPECT_FALSE (t2.pitchShiftKnob.isVisible());

    setParam ("euclid_trk2_prelmode", 1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return t2.pitchShiftKnob.isVisible(); }));
    EXPECT_FALSE (t2.pitchKnob.isVisible());

    // triggerClick only posts the click as a message; it takes effect while pumpUntil runs the
    // loop below.
    t2.relativeButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("euclid_trk2_prelmode") == 0.0f; }));
    EXPECT_EQ (plain ("euclid_trk2_prelmode"), 0.0f);
    EXPECT_TRUE (t2.pitchKnob.isVisible());
    EXPECT_FALSE (t2.pitchShiftKnob.isVisible());
}

TEST_F (EuclidPage, PowerHidesTheTrackOnTheCircle)
{
    setParam ("euclid_trk3_onoff", 0.0f);
    ASSERT_TRUE (pumpUntil ([&] { return ! page->rhythmDisplay.trackEnabled[2]; }));
    // Index 2 is track 3, the one switched off; its neighbour at index 1 must stay on.
    EXPECT_TRUE (page->rhythmDisplay.trackEnabled[1]);
    setParam ("euclid_trk3_onoff", 1.0f);
    EXPECT_TRUE (pumpUntil ([&] { return page->rhythmDisplay.trackEnabled[2]; }));
}

TEST_F (EuclidPage, RandomiseButtonsLearnTheirOwnIdsAndInitialiseOnlyTheirTrackInOneUndoStep)
{
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ (track (t).randomiseButton.getLearnId(), "rndtrig" + juce::String (t));

    setRhythm (3, 5, 2, 4);
    setRhythm (2, 9, 4, 1);
    // The written values have to be in the tree first, because undo must come back to them and not
    // to the defaults.
    ASSERT_TRUE (treeHolds ({ "euclid_trk3_steps", "euclid_trk3_pulse", "euclid_trk3_rot", "euclid_trk2_steps" }));

    MenuCapture menus;
    {
        // The right button counts as held only inside this scope, so the later left press is not
        // affected by it.
        HeldButtons held (rightButton);
        pressOn (track (3).randomiseButton);
    }
    ASSERT_TRUE (menus.opened());
    // The menu is flattened to one line per item, so one comparison covers order, IDs, separators
    // and the disabled state.
    std::vector<juce::String> lines;
    for (const auto& i : menus.items())
        lines.push_back (i.separator ? "---" : juce::String (i.id) + " " + i.text + (i.enabled ? "" : " (disabled)"));
    EXPECT_EQ (lines, (std::vector<juce::String> { "1 Midi Learn", "2 Midi UnLearn", "---", "3 Assigned CC: -- (disabled)", "---",
                                                   "5 Initialize Step Params" }));

    menus.choose (5);
    // The stored 11, 2 and 6 mean 12 steps, 3 pulses and rotation 6.
    EXPECT_EQ (plain ("euclid_trk3_steps"), 11.0f);
    EXPECT_EQ (plain ("euclid_trk3_pulse"), 2.0f);
    EXPECT_EQ (plain ("euclid_trk3_rot"), 6.0f);
    EXPECT_EQ (plain ("euclid_trk2_steps"), 8.0f) << "another track changed";
    // Three pulses on 12 steps lie at 1, 5 and 9; turned by 6 they become 7, 11 and 15, and 15
    // wraps to 3.
    EXPECT_EQ (pulsesOf (page->rhythmDisplay.patterns[2]), (std::vector<int> { 3, 7, 11 }));
    ASSERT_TRUE (treeHolds ({ "euclid_trk3_steps", "euclid_trk3_pulse", "euclid_trk3_rot" }));

    processor->getUndoManager().undo();
    // A single undo has to return all three values: 5 steps and 2 pulses, stored as 4 and 1, and
    // rotation 4.
    ASSERT_TRUE (pumpUntil ([&] { return plain ("euclid_trk3_steps") == 4.0f; }));
    EXPECT_EQ (plain ("euclid_trk3_pulse"), 1.0f);
    EXPECT_EQ (plain ("euclid_trk3_rot"), 4.0f);

    // A left press randomises the track within the parameters' ranges.
    pressOn (track (4).randomiseButton);
    EXPECT_EQ (menus.count, 1) << "a left press opens no menu";
    // The randomise lands through the tree, which a busy machine may not have
    // delivered yet.
    EXPECT_TRUE (pumpUntil ([&] { return plain ("euclid_trk4_pulse") <= plain ("euclid_trk4_steps"); }));
}

TEST_F (EuclidPage, GlobalStepChoiceEnablesVeloAndGateOfEveryTrack)
{
    // The first argument picks velocity (0) or gate (1); the second switches that knob on every
    // track.
    page->setStepControlEnabled (0, 1);
    page->setStepControlEnabled (1, 0);
    for (auto* t : page->tracks)
    {
        EXPECT_TRUE (t->velo.isEnabled());
        EXPECT_FALSE (t->gate.isEnabled());
    }
    // A mode of 7 switches velocity off just as 0 would, and control 2 belongs to neither knob, so
    // gate stays off although 1 is passed.
    page->setStepControlEnabled (0, 7);
    page->setStepControlEnabled (2, 1);
    EXPECT_FALSE (track (4).velo.isEnabled());
    EXPECT_FALSE (track (4).gate.isEnabled());
}

TEST (EuclidPageLayout, DisplayIsANearSquareAtTheRightAndTracksShareTheRest)
{
    auto p = makeProcessor();
    ZelQuin2_EuclidPanel page (p->getSequencers().euclid, p->stepPositionValue);

    page.setBounds (0, 0, 900, 301);
    const int c = (int) (301 * 1.01f); // 304
    EXPECT_EQ (page.rhythmDisplay.getBounds(), juce::Rectangle<int> (900 - c + 1, 1, c - 2, 299));
    // With c at 304, 596 pixels remain; the gap is (int) 5.96 = 5, so the tracks are 591 wide.
    const int b = 900 - c - juce::jmax (1, (int) ((float) (900 - c) * 0.01f));
    // Four rows of 75 starting at y = 1 end at 301, the full height of the page.
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (page.tracks[t]->getBounds(), juce::Rectangle<int> (0, 1 + 75 * t, b, 75)) << t;

    // Narrower than the circle wants: the circle takes it all.
    page.setBounds (0, 0, 200, 300);
    // The circle would like 303 pixels but gets the page's 200, less one at each side, and no
    // width is left for the tracks.
    EXPECT_EQ (page.rhythmDisplay.getWidth(), 198);
    EXPECT_EQ (page.tracks[0]->getWidth(), 0);
}

// The engine publishes what it plays; the page's circle takes it over and it
// agrees with the knobs' preview.
TEST_F (EuclidPage, TheCircleTakesOverWhatTheEnginePlays)
{
    setParam ("seq_mode", 5.0f);
    setRhythm (1, 12, 5, 2);
    setRhythm (2, 5, 3, 0);
    pumpMessages (50);
    // This is a copy, so it survives the overwriting of track 1's pattern below.
    const auto preview = page->rhythmDisplay.patterns;

    // With a wrong pattern planted here, the match at the end shows that the engine's publication
    // arrived and not merely that the preview was left in place.
    page->rhythmDisplay.setTrackPattern (0, { 1, 0 }); // something the engine will replace
    auto head = FakePlayHead::playing (0.0);
    processor->setPlayHead (&head);
    juce::MidiBuffer midi;
    for (int i = 0; i < 40; ++i)
        runBlock (*processor, midi, 512);
    // head is a local object, so the processor must let go of it before the test returns.
    processor->setPlayHead (nullptr);

    // Collecting takes a publication once: the first call copies it into the display and returns
    // true, the second finds nothing new.
    ASSERT_TRUE (page->rhythmDisplay.collectPublishedPatterns());
    EXPECT_EQ (page->rhythmDisplay.patterns[0], preview[0]);
    EXPECT_EQ (page->rhythmDisplay.patterns[1], preview[1]);
    EXPECT_FALSE (page->rhythmDisplay.collectPublishedPatterns()) << "nothing new was published";
}
