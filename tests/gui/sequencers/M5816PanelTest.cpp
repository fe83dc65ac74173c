/*
 * Exercises the 16-step M5816 page: shifting, randomising, initialising, locks, note labels and
 * layout. The fixture places a page of its own in the editor and attaches it to the processor's
 * state, while the editor's built-in page, reached through sequencerArea(), works on the same
 * parameters. Shifts are judged by taking a snapshot of the parameter families, turning that
 * snapshot by one step and waiting until the live values agree. Button presses are made with mouse
 * events sent straight to the buttons, and menus are captured so that a test can choose an item by
 * its ID.
 */
#include "SequencerTestSupport.h"

#include "../editor/EditorTestSupport.h"

#include "gui/editor/SeqModeMainPanel.h"
#include "gui/sequencers/M5816Panel.h"
#include "gui/sequencers/M5816StepActStrip.h"

using namespace zqtest;

namespace
{
struct M5816Page : SequencerFixture
{
    void SetUp() override
    {
        // The base goes first, because the processor and editor it provides are used in the lines
        // that follow.
        SequencerFixture::SetUp();
        page516 = std::make_unique<ZelQuin2_M5816Panel> (processor->stepPositionValue);
        editor->addAndMakeVisible (*page516);
        page516->setBounds (0, 0, 1100, 560);
        page516->attachParameters (state());
        page516->colourMode = 1;
        page516->updateColourMode();
    }

    void TearDown() override
    {
        // The page is destroyed while the editor that holds it and the state it is attached to
        // still exist.
        page516.reset();
        SequencerFixture::TearDown();
    }

    // Index 0 is the step count, 1 to 4 are the on/off parts and 5 to 7 the connections, so
    // stepActionIds (3)[6] is m5816_step3_subconnect2. The callers below rely on this order.
    static juce::StringArray stepActionIds (int n)
    {
        const auto stem = "m5816_step" + juce::String (n);
        return { "m5816_scount" + juce::String (n), stem + "_subonoff1", stem + "_subonoff2", stem + "_subonoff3",
                 stem + "_subonoff4", stem + "_subconnect1", stem + "_subconnect2", stem + "_subconnect3" };
    }

    // Every value a shift moves, as family name -> sixteen values.
    std::map<juce::String, std::vector<float>> shiftedFamilies()
    {
        std::map<juce::String, std::vector<float>> f;
        for (auto id : { "m5816_pitch", "m5816_oct", "m5816_velo", "m5816_gate", "m5816_sld", "m5816_skip", "m5816_on",
                         "m5816_prob", "m5816_lock" })
            f[id] = family (id);
        for (auto suffix : { "_modsrc1", "_moddep1", "_modsrc2", "_moddep2" })
            for (int n = 1; n <= 16; ++n)
                f[juce::String ("m5816_pitch") + suffix].push_back (plain ("m5816_pitch" + juce::String (n) + suffix));
        // Velocity and gate are followed through their first modulation depth only, unlike pitch
        // with both sources and depths.
        for (auto id : { "m5816_velo", "m5816_gate" })
            for (int n = 1; n <= 16; ++n)
                f[juce::String (id) + "_moddep1"].push_back (plain (id + juce::String (n) + "_moddep1"));
        // Grouped by part and not by step, so each entry holds sixteen values in step order and
        // can be turned like any other family.
        for (int k = 0; k < 8; ++k)
            for (int n = 1; n <= 16; ++n)
                f["step action part " + juce::String (k)].push_back (plain (stepActionIds (n)[k]));
        return f;
    }

    void writeDistinctPattern()
    {
        // Each formula gives a row that changes when it is turned by one step, so a row left
        // behind by a shift shows up as a mismatch.
        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            setParam (("m5816_pitch" + s).toRawUTF8(), (float) (n % 13));
            setParam (("m5816_pitch" + s + "_modsrc2").toRawUTF8(), (float) (n % 13));
            setParam (("m5816_pitch" + s + "_moddep1").toRawUTF8(), (float) n / 20.0f);
            setParam (("m5816_oct" + s).toRawUTF8(), (float) (n % 5 - 2));
            setParam (("m5816_velo" + s).toRawUTF8(), (float) n / 17.0f);
            setParam (("m5816_velo" + s + "_moddep1").toRawUTF8(), -(float) n / 40.0f);
            // Falls from step to step while velocity rises, so the two rows cannot be taken for
            // each other.
            setParam (("m5816_gate" + s).toRawUTF8(), (float) (17 - n) / 17.0f);
            setParam (("m5816_sld" + s).toRawUTF8(), n % 3 == 0 ? 1.0f : 0.0f);
            setParam (("m5816_skip" + s).toRawUTF8(), n % 5 == 0 ? 1.0f : 0.0f);
            setParam (("m5816_on" + s).toRawUTF8(), n % 4 == 1 ? 0.0f : 1.0f);
            setParam (("m5816_prob" + s).toRawUTF8(), (float) n / 16.0f);
            // A single lock, on step 6, so its place after a shift can be checked by index.
            setParam (("m5816_lock" + s).toRawUTF8(), n == 6 ? 1.0f : 0.0f);

            const auto ids = stepActionIds (n);
            setParam (ids[0].toRawUTF8(), (float) (n % 7));
            // Each part follows one bit of the step number. For part 1, step 1 gives (0 + 1) % 2 =
            // 1 and is off, step 2 gives (1 + 1) % 2 = 0 and is on.
            for (int k = 1; k < 8; ++k)
                setParam (ids[k].toRawUTF8(), ((n >> (k % 4)) + k) % 2 == 0 ? 1.0f : 0.0f);
        }
    }

    // Shifts, then waits for the step counts, which the cells write asynchronously.
    void shiftAndSettle (int direction, const std::map<juce::String, std::vector<float>>& expected)
    {
        page516->shiftSteps (direction);
        // The families are read anew on each try, for up to 3000 ms, so values that arrive late
        // are not taken for errors.
        const bool settled = pumpUntil ([&] { return mismatches (expected).isEmpty(); }, 3000);
        EXPECT_TRUE (settled) << "direction " << direction << ": " << mismatches (expected).joinIntoString (", ");
    }

    // Families whose values differ from the expected ones.
    juce::StringArray mismatches (const std::map<juce::String, std::vector<float>>& expected)
    {
        // Gets one entry per family, at its first differing step. at() throws for an unknown name,
        // so expected must come from shiftedFamilies or from rotated.
        juce::StringArray out;
        for (auto& [name, values] : shiftedFamilies())
            for (size_t i = 0; i < values.size(); ++i)
                if (std::abs (values[i] - expected.at (name)[i]) > 1.0e-5f)
                {
                    out.add (name + " step " + juce::String ((int) i + 1));
                    break;
                }
        return out;
    }

    // The editor's own sequencer area, which hosts its M5816 page.
    ZelQuin2_SeqModeMainPanel* sequencerArea()
    {
        return HeadlessEditor::findIn<ZelQuin2_SeqModeMainPanel> (*editor, {});
    }

    std::unique_ptr<ZelQuin2_M5816Panel> page516;
};

// Takes the map by value, so the caller's snapshot stays as it was and can serve for the way back.
std::map<juce::String, std::vector<float>> rotated (std::map<juce::String, std::vector<float>> f, bool left)
{
    // A left turn gives step 1 the value of step 2 and wraps step 1 to step 16. Through reverse
    // iterators the same call turns right, so step 16 wraps to step 1.
    for (auto& [name, v] : f)
        if (left)
            std::rotate (v.begin(), v.begin() + 1, v.end());
        else
            std::rotate (v.rbegin(), v.rbegin() + 1, v.rend());
    return f;
}
} // namespace

TEST_F (M5816Page, AShiftMovesEveryRowByOneStepAndTheOppositeShiftRestoresIt)
{
    writeDistinctPattern();
    const auto before = shiftedFamilies();

    shiftAndSettle (0, rotated (before, true));
    // The list of locks counts from 0, so index 4 is step 5.
    EXPECT_TRUE (page516->copyStepLocks()[4]) << "the lock of step 6 moved to step 5";
    // Step 1 now holds the pitch of step 2, which was written as 2 % 13 = 2, a D.
    EXPECT_EQ (page516->pitchRow.noteLabels[0].getText(), "D") << "labels follow their knobs";

    shiftAndSettle (1, before);
    EXPECT_TRUE (page516->copyStepLocks()[5]);

    // Any direction but 0 is a right shift.
    shiftAndSettle (5, rotated (before, false));
}

TEST_F (M5816Page, TheEditorsShiftCommandsReachThePage)
{
    setParam ("m5816_sld1", 1.0f);
    auto* seq = sequencerArea();
    ASSERT_NE (seq, nullptr);

    // Sent through the editor's sequencer area and not to page516; direction 1 moves the slide
    // from step 1 to step 2.
    seq->shiftSteps (ZelQuin2_SeqModeMainPanel::m5816Page, 1);
    EXPECT_EQ (family ("m5816_sld"), (std::vector<float> { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
}

TEST_F (M5816Page, AModeChangedWhileAnotherPageShowsHoldsWhenThePageIsShown)
{
    auto* seq = sequencerArea();
    ASSERT_NE (seq, nullptr);
    auto& shown = seq->getM5816Page();
    seq->selectSequencerPage (ZelQuin2_SeqModeMainPanel::acidPage);
    // The row must start out disabled, or the check at the end could pass without the mode ever
    // arriving.
    ASSERT_FALSE (shown.veloRow.isEnabled());

    // Changed while the acid page is selected, so the M5816 page has to hold the new mode by the
    // time it is shown again.
    setParam ("seqctrl_velo_globalstep", 1.0f);
    seq->selectSequencerPage (ZelQuin2_SeqModeMainPanel::m5816Page);
    EXPECT_TRUE (shown.veloRow.isEnabled());
    // Only velocity was switched; gate has to keep its own setting.
    EXPECT_FALSE (shown.gateRow.isEnabled());
}

TEST_F (M5816Page, RowButtonsRandomiseOnlyTheirRowAndOneUndoRestoresIt)
{
    setParam ("m5816_lock4", 1.0f);
    // The lock is in the state (and its own undo step) before the row changes.
    ASSERT_TRUE (pumpUntil ([&] { return (float) state().getParameterAsValue ("m5816_lock4").getValue() == 1.0f; }));
    pumpMessages (150);
    const auto pitches = family ("m5816_pitch");
    const auto others = family ("m5816_velo");

    auto& pitchButton = *page516->randomisePanel.rowButtons[0];
    // A random row could come out equal to the old one, so up to five presses are allowed, and the
    // loop stops at the first change.
    for (int attempt = 0; attempt < 5 && family ("m5816_pitch") == pitches; ++attempt)
    {
        HeldButtons held (leftButton);
        pitchButton.mouseDown (mouseAt (pitchButton, { 2.0f, 2.0f }, leftButton));
    }
    ASSERT_NE (family ("m5816_pitch"), pitches);
    EXPECT_EQ (plain ("m5816_pitch4"), 0.0f) << "a locked step keeps its value";
    EXPECT_EQ (family ("m5816_velo"), others);
    EXPECT_FALSE (pitchButton.getToggleState()) << "the press never toggles the button";
    // Leaves time for the new pitches to settle into the state before undo is called.
    pumpMessages (250);

    // Kept only for the failure message, which prints the row before and after the undo.
    const auto randomised = family ("m5816_pitch");
    processor->getUndoManager().undo();
    ASSERT_TRUE (pumpUntil ([&] { return family ("m5816_pitch") == pitches; }, 3000))
        << ::testing::PrintToString (randomised) << " -> " << ::testing::PrintToString (family ("m5816_pitch"));
    EXPECT_EQ (plain ("m5816_lock4"), 1.0f) << "the undo step held the row change only";
}

TEST_F (M5816Page, TheRowMenuInitialisesAndShowsTheAssignedController)
{
    MenuCapture menus;
    auto& veloButton = *page516->randomisePanel.rowButtons[2];
    // Holds the right button just for the press, and is used again below to open a new menu for
    // each check.
    const auto pressRight = [&]
    {
        HeldButtons held (rightButton);
        veloButton.mouseDown (mouseAt (veloButton, { 2.0f, 2.0f }, rightButton));
    };

    // Step 2 is open and step 3 locked, so one menu choice shows both outcomes.
    setParam ("m5816_velo2", 0.2f);
    setParam ("m5816_velo3", 0.9f);
    setParam ("m5816_lock3", 1.0f);
    pressRight();
    ASSERT_TRUE (menus.opened());
    EXPECT_EQ (plain ("m5816_velo2"), 0.2f) << "a right press does not randomise";

    const auto items = menus.items();
    ASSERT_EQ (items.size(), 6u);
    EXPECT_EQ (items[0].text, "Midi Learn");
    EXPECT_EQ (items[1].text, "Midi UnLearn");
    EXPECT_TRUE (items[2].separator);
    EXPECT_EQ (items[3].text, "Assigned CC: --");
    EXPECT_FALSE (items[3].enabled);
    EXPECT_TRUE (items[4].separator);
    EXPECT_EQ (items[5].id, 5);
    EXPECT_EQ (items[5].text, "Initialize Step Params");

    menus.choose (5);
    // 0.63 is the initial velocity, which replaces the 0.2 written above.
    EXPECT_NEAR (plain ("m5816_velo2"), 0.63f, 1.0e-6);
    EXPECT_EQ (plain ("m5816_velo3"), 0.9f) << "the locked step is left alone";

    // Learn from the menu: the next controller takes the button's ID.
    pressRight();
    // Item 1 starts learning, so controller 21, sent next, becomes this button's; its value of 64
    // plays no part in the checks.
    menus.choose (1);
    sendController (21, 64);
    pressRight();
    EXPECT_EQ (menus.items()[3].text, "Assigned CC: 21");
    menus.choose (2);
    pressRight();
    EXPECT_EQ (menus.items()[3].text, "Assigned CC: --");
    // 0 is what a JUCE menu reports when it is dismissed, so the last menu closes with nothing
    // chosen.
    menus.choose (0);
}

TEST_F (M5816Page, TheAllRowsButtonSkipsLockedRows)
{
    MenuCapture menus;
    setParam ("m5816_velo1", 0.2f);
    setParam ("m5816_gate1", 0.9f);
    setParam ("m5816_skip1", 1.0f);
    // Index 3 is the gate row, bound to paramhorilock4. The synchronous notification runs the
    // button's listeners before the call returns, so the parameter can be read at once.
    page516->randomisePanel.lockButtons[3]->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (plain ("paramhorilock4"), 1.0f);

    // The last button in the list acts on all rows, after the buttons for single ones.
    auto& all = *page516->randomisePanel.rowButtons.back();
    {
        HeldButtons held (rightButton);
        all.mouseDown (mouseAt (all, { 2.0f, 2.0f }, rightButton));
    }
    menus.choose (5);

    // Velocity and skip go back to their initial 0.63 and 0, which shows that the request did
    // reach the rows that are not locked.
    EXPECT_NEAR (plain ("m5816_velo1"), 0.63f, 1.0e-6);
    EXPECT_EQ (plain ("m5816_skip1"), 0.0f);
    EXPECT_EQ (plain ("m5816_gate1"), 0.9f) << "the gate row is locked";
}

TEST_F (M5816Page, ArrowsShiftThePageAndARequestOutsideAnEditorDoesNothing)
{
    setParam ("m5816_on1", 0.0f);
    // Calls the handler directly, with no mouse event. The left shift wraps the off state of step
    // 1 to step 16 and brings in the on state of step 2.
    page516->randomisePanel.shiftLeft.onClick();
    EXPECT_EQ (plain ("m5816_on16"), 0.0f);
    EXPECT_EQ (plain ("m5816_on1"), 1.0f);

    // Attached to the parameters but placed in no editor, so there is nobody to carry out its
    // requests.
    ZelQuin2_M5816Panel loose (processor->stepPositionValue);
    loose.attachParameters (state());
    loose.requestRandomise (5, 1);
    loose.randomisePanel.requestRandomise (*loose.randomisePanel.rowButtons[5], 5, 1);
    // Set to 1 so that a later initialise that got through would be seen.
    setParam ("m5816_sld2", 1.0f);
    loose.requestRandomise (5, 1);
    EXPECT_EQ (plain ("m5816_sld2"), 1.0f);
}

TEST_F (M5816Page, NoteNamesChangeOnlyLabels)
{
    // Has no parameters attached, so its labels must show their starting text.
    ZelQuin2_M5816Panel fresh (processor->stepPositionValue);
    for (auto& label : fresh.pitchRow.noteLabels)
        EXPECT_EQ (label.getText(), "C") << "before binding";

    setParam ("m5816_pitch3", 4.0f);
    EXPECT_EQ (page516->pitchRow.noteLabels[2].getText(), "E");
    // The label is spoiled by hand while the knob stays at 4, so only a refresh from the knob's
    // value can bring the E back.
    page516->pitchRow.noteLabels[2].setText ("?", juce::dontSendNotification);
    page516->updatePitchNoteNames();
    EXPECT_EQ (page516->pitchRow.noteLabels[2].getText(), "E");
    EXPECT_EQ (plain ("m5816_pitch3"), 4.0f);
}

TEST (M5816PageLayout, RowsShareTheColumnsAndNarrowPagesStillLayOut)
{
    // From a roomy page down to 200 x 60, where some rows hardly have space.
    for (auto [w, h] : { std::pair { 1100, 560 }, std::pair { 1500, 700 }, std::pair { 600, 300 }, std::pair { 200, 60 } })
    {
        SCOPED_TRACE (juce::String (w) + "x" + juce::String (h));
        const auto l = ZelQuin2_M5816Panel::computeLayout (w, h);
        ASSERT_EQ (l.columns.size(), 16);
        EXPECT_EQ (l.stepLights.getX(), l.pitch.getX());
        // Column positions are relative to the pitch row, so its x has to be added to get a
        // position on the page.
        EXPECT_EQ (l.stepLights.getRight(), l.pitch.getX() + l.columns[15].getRight());
        EXPECT_LT (l.randomise.getRight(), l.pitch.getX() + l.columns[0].getX() + 1);

        for (auto r : { l.randomise, l.stepLights, l.pitch, l.octave, l.velocity, l.gate, l.stepAction, l.slide, l.skip,
                        l.trigger, l.probability, l.lock })
            EXPECT_TRUE (r.getWidth() >= 0 && r.getHeight() >= 0) << r.toString();

        // The probability band is 0.69 of the on/off strip, less the gap.
        const int gap = juce::jmax (2, (int) (0.017f * (float) h));
        // At a height of 560 the gap is (int) 9.52 = 9; at 60 it would be 1 and is held at 2.
        // Where the band is thinner than the gap, jmin makes the expected height 0 and not
        // negative.
        const int band = (int) (0.69f * (float) l.trigger.getHeight());
        EXPECT_EQ (l.probability.getHeight(), band - juce::jmin (gap, band));
    }

    // 1100 x 560: the rows in their order, top to bottom.
    const auto l = ZelQuin2_M5816Panel::computeLayout (1100, 560);
    // y holds the bottom of the row before, so rows may touch but must not overlap.
    int y = 0;
    for (auto r : { l.pitch, l.octave, l.velocity, l.gate, l.stepAction, l.slide, l.skip, l.trigger, l.probability, l.lock })
    {
        EXPECT_GE (r.getY(), y);
        y = r.getBottom();
    }
    EXPECT_LE (l.lock.getBottom(), 560);
}

// A step-action cell drawn at one density and then at another it was drawn at
// before shows its bars over the whole cell: the picture's transform follows.
TEST (M5816StepActionCell, ThePictureCoversTheCellAtEveryDensityInTurn)
{
    juce::ScopedJuceInitialiser_GUI gui;
    M5816Seq_StepActUnit cell (0);
    cell.setBounds (0, 0, 60, 40);

    // Densities come back on purpose: 1.0 returns after 2.0 and after 1.5, and 2.0 returns at the
    // end. That is when a picture of the right size could be shown with the transform of another
    // density.
    for (const float density : { 1.0f, 2.0f, 1.0f, 1.5f, 1.0f, 2.0f })
    {
        // The returned image is not needed; the call is there to make the cell paint at this
        // density.
        cell.createComponentSnapshot (cell.getLocalBounds(), true, density);
        auto* view = zqtest::HeadlessEditor::findIn<juce::DrawableImage> (cell, {});
        ASSERT_NE (view, nullptr);
        // The picture is made in device pixels: 60 units at density 1.5 need a width of 90.
        EXPECT_EQ (view->getImage().getWidth(), (int) (60 * density)) << density;
        // Maps the whole picture back into the cell's own units: 120 x 80 pixels at density 2 must
        // cover 60 x 40.
        const auto shown = cell.getLocalArea (view, view->getImage().getBounds().toFloat());
        EXPECT_NEAR (shown.getWidth(), 60.0f, 1.0f) << "at density " << density;
        EXPECT_NEAR (shown.getHeight(), 40.0f, 1.0f) << "at density " << density;
    }
}
