/*
 * Drives a sixteen-step panel placed in a processor's editor with shifts, clicks, menus and
 * pointer drags, then checks both the parameters and the widgets that show them. The fixture
 * attaches the panel to the same state that the tests write with setParam, so a change can start
 * at either end and be read at the other. Clicks sent with triggerClick arrive as messages, so
 * their results are awaited with pumpUntil; direct calls to the panel are checked at once. The
 * undo test also waits for the state tree to catch up. The layout tests need no fixture, as they
 * only compare computed rectangles.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/Step16Panel.h"
#include "gui/theme/NoteNames.h"

#include <map>

using namespace zqtest;

namespace
{
struct Step16Page : SequencerFixture
{
    void SetUp() override
    {
        // The base class goes first: the lines below use the editor, the processor and its state.
        SequencerFixture::SetUp();
        step16 = std::make_unique<ZelQuin2_Step16Panel> (processor->stepPositionValue);
        editor->addAndMakeVisible (*step16);
        step16->setBounds (0, 0, 1100, 520);
        step16->attachParameters (state());
        step16->colourMode = 1;
        step16->updateColourMode();
    }

    void TearDown() override
    {
        // The panel is destroyed while the editor holding it and the state it is attached to still
        // exist; the base class then takes those down.
        step16.reset();
        SequencerFixture::TearDown();
    }

    // Every value a shift moves, by family.
    std::map<juce::String, std::vector<float>> shiftedFamilies()
    {
        // The parameters are read anew on each call, so a result stored before a change serves as
        // the snapshot to compare with. The keys appear in failure messages.
        std::map<juce::String, std::vector<float>> f;
        for (auto id : { "step16_pitch", "step16_oct", "step16_velo", "step16_gate", "step16_stepact",
                         "step16_stepactdivmul", "step16_lock", "step16_prob" })
            f[id] = family (id);
        // Slot IDs carry a suffix after the step number, as in step16_pitch3_modsrc1, so slots()
        // builds them rather than family().
        f["pitch slot 1 source"] = slots ("step16_pitch", "_modsrc1");
        f["pitch slot 2 depth"] = slots ("step16_pitch", "_moddep2");
        f["velo slot source"] = slots ("step16_velo", "_modsrc1");
        f["gate slot depth"] = slots ("step16_gate", "_moddep1");
        return f;
    }

    // No family gets one value on all sixteen steps, so a shift that skips a family shows up.
    // Values may still repeat: pitch n % 13 gives 1 to both step 1 and step 14. Tests rely on two
    // details: step 3 has action 3 with its multiply toggle on, and step 6 alone is locked.
    void writeDistinctPattern()
    {
        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            auto set = [&] (const juce::String& id, float v) { setParam (id.toRawUTF8(), v); };
            set ("step16_pitch" + s, (float) (n % 13));
            set ("step16_oct" + s, (float) (n % 5 - 2));
            // Dividing by 17 keeps velocity and gate strictly between 0 and 1, from 1/17 to 16/17.
            // One rises while the other falls, so swapping the two rows would be noticed.
            set ("step16_velo" + s, (float) n / 17.0f);
            set ("step16_gate" + s, (float) (17 - n) / 17.0f);
            set ("step16_stepact" + s, (float) (n % 8));
            set ("step16_stepactdivmul" + s, n % 3 == 0 ? 1.0f : 0.0f);
            set ("step16_lock" + s, n == 6 ? 1.0f : 0.0f);
            set ("step16_prob" + s, (float) n / 16.0f);
            set ("step16_pitch" + s + "_modsrc1", (float) (n % 13));
            set ("step16_pitch" + s + "_moddep2", (float) n / 32.0f);
            set ("step16_velo" + s + "_modsrc1", (float) ((n + 3) % 13));
            set ("step16_gate" + s + "_moddep1", (float) n / 20.0f);
        }
    }

    std::unique_ptr<ZelQuin2_Step16Panel> step16;
};
} // namespace

TEST_F (Step16Page, ShiftRotatesEveryRowWithSlotsLocksAndStepActions)
{
    writeDistinctPattern();
    // Both halves compare with this one snapshot: first moved a step to the left, later moved a
    // step to the right.
    const auto before = shiftedFamilies();

    step16->shiftSteps (0);

    for (auto& [name, values] : before)
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR (shiftedFamilies()[name][i], rotatedLeft (values)[i], 1.0e-6) << name << " step " << i + 1;
    EXPECT_TRUE (step16->copyStepLocks()[4]) << "the lock of step 6 moved to step 5";
    EXPECT_FALSE (step16->copyStepLocks()[5]);
    // Step 3's multiply toggle and action (3) moved to step 2 with their texts.
    EXPECT_TRUE (step16->stepActRow.cells[1].actionButtons[3].getToggleState());
    EXPECT_EQ (step16->stepActRow.cells[1].actionButtons[1].getButtonText(), "x2");
    EXPECT_EQ (step16->pitchRow.noteLabels[0].getText(), "D") << "step 2's pitch 2 now names step 1";

    // The first right shift cancels the left shift above and the second goes one step beyond the
    // start, so the lock of step 6 ends on step 7, index 6.
    step16->shiftSteps (1);
    step16->shiftSteps (1);

    for (auto& [name, values] : before)
    {
        auto right = values;
        // Rotating through reverse iterators brings the last value to the front: step 16's value
        // is expected on step 1, and step 1's on step 2.
        std::rotate (right.rbegin(), right.rbegin() + 1, right.rend());
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR (shiftedFamilies()[name][i], right[i], 1.0e-6) << name << " step " << i + 1;
    }
    EXPECT_TRUE (step16->copyStepLocks()[6]);
}

TEST_F (Step16Page, StepActionButtonsAndParametersFollowEachOther)
{
    // Cells count from 0 and parameter IDs from 1, so cell 4 belongs to the IDs ending in 5.
    auto& cell = step16->stepActRow.cells[4];
    const juce::StringArray divided { "x1", "/2", "/3", "/4", "M", "S", "<", "R" };
    const juce::StringArray multiplied { "x1", "x2", "x3", "x4", "M", "S", "<", "R" };

    // A click on each button in turn sets the parameter to its index.
    for (int k : { 5, 0, 7, 3, 3 })
    {
        // triggerClick only posts the click, so the parameter is awaited before the toggle states
        // are read. Just one of the eight buttons may be on, the one whose index equals the value.
        cell.actionButtons[(size_t) k].triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return plain ("step16_stepact5") == (float) k; })) << k;
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ (cell.actionButtons[(size_t) j].getToggleState(), j == k) << k << " " << j;
    }

    // The host's value turns on its button without clicking it.
    int clicks = 0;
    // Assigning onClick replaces any handler the button had, so the counter goes in after the loop
    // that clicks button 7.
    cell.actionButtons[7].onClick = [&clicks] { ++clicks; };
    setParam ("step16_stepact5", 7.0f);
    EXPECT_TRUE (cell.actionButtons[7].getToggleState());
    EXPECT_FALSE (cell.actionButtons[3].getToggleState());
    EXPECT_EQ (clicks, 0);

    // Reads the captions afresh at each call. The two expected lists differ only at indexes 1 to
    // 3, where the toggle swaps "/" for "x".
    auto texts = [&cell]
    {
        juce::StringArray t;
        for (auto& b : cell.actionButtons)
            t.add (b.getButtonText());
        return t;
    };
    EXPECT_EQ (texts(), divided);
    cell.divMulToggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("step16_stepactdivmul5") == 1.0f; }));
    EXPECT_EQ (texts(), multiplied);
    setParam ("step16_stepactdivmul5", 0.0f);
    EXPECT_EQ (texts(), divided);

    // Right clicks learn for the step's parameters.
    for (auto& b : cell.actionButtons)
        EXPECT_EQ (b.getParameterId(), "step16_stepact5");
    EXPECT_EQ (cell.divMulToggle.getParameterId(), "step16_stepactdivmul5");
}

TEST_F (Step16Page, ARowsRandomiseButtonShowsExactlyWhileItsLockIsOff)
{
    auto& strip = step16->randomisePanel;
    // Row indexes and parameter numbers part ways after the fifth row: index 2 goes with
    // paramhorilock3 and index 4 with paramhorilock5, but index 5 goes with paramhorilock9.
    auto& veloLock = strip.rowLocks[2];
    auto& veloButton = strip.rowButtons[2];

    // By click.
    veloLock.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("paramhorilock3") == 1.0f; }));
    EXPECT_FALSE (veloButton.isVisible());
    veloLock.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("paramhorilock3") == 0.0f; }));
    EXPECT_TRUE (veloButton.isVisible());

    // By the host or a preset.
    setParam ("paramhorilock9", 1.0f);
    EXPECT_FALSE (strip.rowButtons[5].isVisible());
    setParam ("paramhorilock9", 0.0f);
    EXPECT_TRUE (strip.rowButtons[5].isVisible());

    // On attaching, with the lock already on.
    setParam ("paramhorilock5", 1.0f);
    // This second panel is never put on screen. That is enough here, because isVisible() reports a
    // component's own flag and not whether its parents are showing.
    ZelQuin2_Step16Panel fresh (processor->stepPositionValue);
    EXPECT_TRUE (fresh.randomisePanel.rowButtons[4].isVisible());
    fresh.attachParameters (state());
    EXPECT_FALSE (fresh.randomisePanel.rowButtons[4].isVisible());
    EXPECT_TRUE (fresh.randomisePanel.rowButtons[0].isVisible());
}

TEST_F (Step16Page, AllRandomisesTheUnlockedRowsAsOneUndoStep)
{
    writeDistinctPattern();
    setParam ("paramhorilock3", 1.0f); // velocity row locked
    // The pattern locks step 6; clearing all step locks leaves the velocity row's lock as the only
    // one in play.
    for (int n = 1; n <= 16; ++n)
        setParam (("step16_lock" + juce::String (n)).toRawUTF8(), 0.0f);
    const auto families = { "step16_pitch", "step16_oct", "step16_velo", "step16_gate", "step16_stepact", "step16_prob" };
    // The tree must hold the starting values before the press, otherwise they could share an undo
    // step with the randomised ones and undo would go back too far.
    settle (families);
    const auto before = shiftedFamilies();

    // A left press on "All" randomises; a random row can come out equal to
    // the old one, so a few tries make that vanishingly rare.
    auto& all = step16->randomisePanel.rowButtons[Step16Seq_RndPanel::allRow];
    // The loop ends at the first press that changes the pitch row, so normally there is a single
    // press.
    for (int attempt = 0; attempt < 5 && family ("step16_pitch") == before.at ("step16_pitch"); ++attempt)
        all.mouseDown (mouseAt (all, { 2.0f, 2.0f }, leftButton));
    EXPECT_NE (family ("step16_pitch"), before.at ("step16_pitch"));
    EXPECT_NE (family ("step16_gate"), before.at ("step16_gate"));
    EXPECT_EQ (family ("step16_velo"), before.at ("step16_velo")) << "the locked row stays";
    // Undo works from the tree, which follows the parameters with a delay, so the random values
    // have to get there before undo is called.
    settle (families);

    processor->getUndoManager().undo();
    // The pitch row signals that the undo has reached the parameters. The whole map is then
    // compared exactly, including the slots and the locked velocity row.
    ASSERT_TRUE (pumpUntil ([&] { return family ("step16_pitch") == before.at ("step16_pitch"); }));
    EXPECT_EQ (shiftedFamilies(), before);
}

TEST_F (Step16Page, TheRandomiseMenuLearnsAndInitialisesItsRow)
{
    MenuCapture menus;
    auto& gateButton = step16->randomisePanel.rowButtons[3];
    EXPECT_EQ (gateButton.getLearnId(), "rndtrig4");
    {
        // The inner block ends the lifetime of held before the menu is examined.
        HeldButtons held (rightButton);
        gateButton.mouseDown (mouseAt (gateButton, { 2.0f, 2.0f }, rightButton));
    }
    ASSERT_TRUE (menus.opened());
    const auto items = menus.items();
    ASSERT_EQ (items.size(), 6u);
    EXPECT_TRUE (items[2].separator);
    EXPECT_EQ (items[3].id, 3);
    EXPECT_EQ (items[3].text, "Assigned CC: --");
    EXPECT_FALSE (items[3].enabled);
    EXPECT_TRUE (items[4].separator);
    EXPECT_EQ (items[5].id, 5);
    EXPECT_EQ (items[5].text, "Initialize Step Params");

    // Step 7 is moved off 0.5 first, so initialising has at least one value to change.
    setParam ("step16_gate7", 0.9f);
    menus.choose (5);
    EXPECT_EQ (family ("step16_gate"), std::vector<float> (16, 0.5f));

    // The learn IDs and row locks of the other rows.
    const juce::StringArray ids { "rndtrig1", "rndtrig2", "rndtrig3", "rndtrig4", "rndtrig5", "rndtrig9", "rndtrigall" };
    // The sixth ID jumps from 5 to 9, as the row lock parameters do, and the last row is "All".
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ (step16->randomisePanel.rowButtons[(size_t) row].getLearnId(), ids[row]);
    EXPECT_EQ (step16->randomisePanel.shiftLeft.getParameterId(), "steparrow1");
    EXPECT_EQ (step16->randomisePanel.shiftRight.getParameterId(), "steparrow2");
}

TEST_F (Step16Page, ARequestOutsideAnEditorDoesNothing)
{
    // This panel has parameters but no editor above it. Both calls aim at row 3, the gate row, and
    // result 5 is the menu's initialise item, which would have set the gate to 0.5.
    ZelQuin2_Step16Panel loose (processor->stepPositionValue);
    loose.attachParameters (state());
    setParam ("step16_gate3", 0.9f);
    loose.requestRandomise (3, 1);
    loose.randomisePanel.rowButtons[3].handleMenuResult (5);
    EXPECT_FLOAT_EQ (plain ("step16_gate3"), 0.9f);
}

TEST_F (Step16Page, TheArrowsShiftThePage)
{
    // A left shift wraps step 1 round to step 16, and the right shift brings it back.
    setParam ("step16_stepact1", 4.0f);
    step16->randomisePanel.shiftLeft.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("step16_stepact16") == 4.0f; }));
    step16->randomisePanel.shiftRight.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return plain ("step16_stepact1") == 4.0f; }));
    EXPECT_EQ (plain ("step16_stepact16"), 0.0f);
}

//==============================================================================
namespace
{
// A pointer path over the pitch row: a press, then drag points, in the
// row's coordinates as fractions of a column (x) and of the row (y).
struct DragCase
{
    const char* what;
    // Pixel positions within the row, built by the cases from the bar bounds. The first point is
    // the press and is also sent as the first drag, and the last is the release.
    std::vector<std::pair<float, float>> path;
    std::vector<int> changedSteps; // 1-based
};
} // namespace

TEST_F (Step16Page, APitchRowDragPressesEachStepItEnters)
{
    auto& row = step16->pitchRow;
    const auto bar = [&row] (int step) { return row.barRects[step - 1]; };
    // A height near the top of a bar gives a high pitch, so pressed steps end above 8 while
    // untouched ones keep the 0 set before each case.
    const float top = (float) bar (1).getY() + 0.15f * (float) bar (1).getHeight();
    const float gapX = (float) bar (4).getRight(); // the pixel between steps 4 and 5
    const float labelY = (float) row.labelRects[0].getCentreY();
    // Turns a step number into a pixel x, with whole numbers at the middle of a step. For example
    // 3.8 lies 3.3 column spacings from the first bar's left edge, which is 30 % into step 4, and
    // 4.6 lies 10 % into step 5.
    auto xOf = [&] (float step) { return (float) bar (1).getX() + (step - 0.5f) * (float) (bar (2).getX() - bar (1).getX()); };

    const DragCase cases[] = {
        { "step 3 right to step 7", { { xOf (3), top }, { xOf (3.8f), top }, { xOf (4.6f), top }, { xOf (5.4f), top }, { xOf (6.2f), top }, { xOf (7), top } },
          { 3, 4, 5, 6, 7 } },
        { "past the right end keeps step 16", { { xOf (15), top }, { xOf (16) + 400.0f, top } }, { 15, 16 } },
        { "past the left end, above the row", { { xOf (2), top }, { -300.0f, -200.0f } }, { 1, 2 } },
        { "a press in the label area", { { xOf (9), labelY }, { xOf (9), labelY } }, {} },
        { "into the gap after step 4", { { xOf (4), top }, { gapX, top } }, { 4 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setFamily ("step16_pitch", std::vector<float> (16, 0.0f));

        const juce::Point<float> start (c.path.front().first, c.path.front().second);
        row.mouseDown (mouseAt (row, start, leftButton));
        for (auto [x, y] : c.path)
            row.mouseDrag (mouseAt (row, { x, y }, leftButton, start, true));
        row.mouseUp (mouseAt (row, { c.path.back().first, c.path.back().second }, leftButton, start, true));

        const auto pitches = family ("step16_pitch");
        for (int n = 1; n <= 16; ++n)
        {
            const bool changed = std::find (c.changedSteps.begin(), c.changedSteps.end(), n) != c.changedSteps.end();
            if (changed)
                EXPECT_GT (pitches[(size_t) n - 1], 8.0f) << "step " << n;
            else
                EXPECT_EQ (pitches[(size_t) n - 1], 0.0f) << "step " << n;
        }
        EXPECT_EQ (row.currentBar, nullptr);
    }

    // In a gap the step keeps the height it had; the pointer's new height counts
    // only once it reaches the next column.
    setFamily ("step16_pitch", std::vector<float> (16, 0.0f));
    const juce::Point<float> start (xOf (4), top);
    row.mouseDown (mouseAt (row, start, leftButton));
    // Taken after the press, so the drag into the gap is compared with what the press really set.
    // The drag point is near the bottom of the bar, where a step still following the pointer would
    // drop.
    const float kept = plain ("step16_pitch4");
    row.mouseDrag (mouseAt (row, { gapX, (float) bar (1).getBottom() - 2.0f }, leftButton, start, true));
    EXPECT_EQ (plain ("step16_pitch4"), kept);
    row.mouseUp (mouseAt (row, { gapX, top }, leftButton, start, true));
    EXPECT_EQ (row.noteLabels[3].getText(), noteNameOfPitch (kept, &row)) << "labels follow the bars";
}

TEST (Step16PageLayout, RowsStackInsideThePageOnTheLightsColumns)
{
    // The last two sizes are much smaller than the fixture's panel, to check that the rows keep
    // their order when space runs out.
    for (auto [w, h] : { std::pair { 1100, 520 }, std::pair { 1500, 700 }, std::pair { 600, 300 }, std::pair { 120, 60 } })
    {
        SCOPED_TRACE (juce::String (w) + "x" + juce::String (h));
        const auto l = ZelQuin2_Step16Panel::computeLayout (w, h);
        const juce::Rectangle<int>* stack[] = { &l.pitch, &l.octave, &l.velocity, &l.gate, &l.stepAction, &l.probability, &l.lock };
        for (size_t i = 1; i < std::size (stack); ++i)
            EXPECT_GE (stack[i]->getY(), stack[i - 1]->getBottom()) << i;
        // The lock row ends one pixel above the page's bottom edge. If the page is so low that the
        // row starts below that line, it has no height, and its bottom equals its top.
        EXPECT_EQ (l.lock.getBottom(), juce::jmax (l.lock.getY(), h - 1));
        EXPECT_EQ (l.stepLights.getX(), l.pitch.getX());
        EXPECT_LT (l.randomise.getRight(), l.pitch.getX() + l.columns[0].getX() + 1);
    }
}

// Pinned at one size, worked by hand from the layout's rules: the randomise
// strip on the left, the rows stacked under the lights, sixteen columns of
// 64 pixels centred in the rows' width.
TEST (Step16PageLayout, RectanglesPinnedAtOneSize)
{
    using R = juce::Rectangle<int>;
    // Each row starts 7 pixels below the one before: pitch ends at 28 + 179 = 207 and octave
    // starts at 214. Sixteen 64-pixel columns with 15 one-pixel gaps take 1039 of the 1051 pixels,
    // leaving 6 on each side. Column x counts from the row's left edge, not the page's.
    const auto l = ZelQuin2_Step16Panel::computeLayout (1100, 520);
    EXPECT_EQ (l.randomise, R (1, 1, 41, 513));
    EXPECT_EQ (l.pitch, R (42, 28, 1051, 179));
    EXPECT_EQ (l.octave, R (42, 214, 1051, 31));
    EXPECT_EQ (l.velocity, R (42, 252, 1051, 31));
    EXPECT_EQ (l.gate, R (42, 290, 1051, 31));
    EXPECT_EQ (l.stepAction, R (42, 328, 1051, 145));
    EXPECT_EQ (l.probability, R (42, 480, 1051, 12));
    EXPECT_EQ (l.lock, R (42, 499, 1051, 20));
    ASSERT_EQ (l.columns.size(), 16);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ (l.columns[k].getX(), 6 + 65 * k) << k;
        EXPECT_EQ (l.columns[k].getWidth(), 64) << k;
        EXPECT_EQ (l.columns[k].getHeight(), 486) << k;
    }
}
