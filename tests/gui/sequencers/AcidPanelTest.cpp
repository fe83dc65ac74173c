/*
 * Exercises the acid sequencer's page through the processor's parameters: shifting, initialising
 * and randomising rows, note labels, the modulation strip and the layout. The fixture places the
 * page inside an editor, because a randomise request has no effect without one above it. Most
 * tests write parameters, call the page and read plain values back. The undo tests also pump
 * messages between steps, since parameter changes reach the state tree, where undo works, on a
 * timer.
 */
#include "SequencerTestSupport.h"

#include "gui/sequencers/AcidPanel.h"

using namespace zqtest;

namespace
{
struct AcidPage : SequencerFixture
{
    void SetUp() override
    {
        // The base comes first: the page is built on its processor and added to its editor.
        SequencerFixture::SetUp();
        acid = std::make_unique<ZelQuin2_AcidPanel> (processor->stepPositionValue);
        editor->addAndMakeVisible (*acid);
        acid->setBounds (0, 0, 1100, 520);
        acid->attachParameters (state());
        acid->colourMode = 0;
        acid->updateColourMode();
    }

    void TearDown() override
    {
        // The page is a child of the editor and uses the processor's step value, so it goes while
        // both still exist.
        acid.reset();
        SequencerFixture::TearDown();
    }

    // Reads one modulation slot across the sixteen steps; index 0 is step 1. With "seq_pitch" and
    // "_modsrc1", index 4 holds seq_pitch5_modsrc1.
    std::vector<float> slots (const char* prefix, const char* suffix)
    {
        std::vector<float> v;
        for (int n = 1; n <= 16; ++n)
            v.push_back (plain (prefix + juce::String (n) + suffix));
        return v;
    }

    // Every value a shift moves, by family.
    std::map<juce::String, std::vector<float>> shiftedFamilies()
    {
        std::map<juce::String, std::vector<float>> f;
        for (auto id : { "seq_pitch", "seq_oct", "seq_acc", "seq_sld", "seq_on", "seq_lock", "seq_prob" })
            f[id] = family (id);
        // The pitch row's own slots travel with the notes, unlike those in stripSlots(). These two
        // are the ones writeDistinctPattern() fills.
        f["pitch slot 1 source"] = slots ("seq_pitch", "_modsrc1");
        f["pitch slot 2 depth"] = slots ("seq_pitch", "_moddep2");
        return f;
    }

    // The slots of the step modulation strip, which a shift leaves in place.
    std::vector<float> stripSlots()
    {
        // Four rows of four slots over sixteen steps give 256 values. No "seq_prob" slots are
        // read, because the strip's Prob row edits those of "seq_on".
        std::vector<float> all;
        for (auto prefix : { "seq_oct", "seq_acc", "seq_sld", "seq_on" })
            for (auto suffix : { "_modsrc1", "_moddep1", "_modsrc2", "_moddep2" })
                for (auto v : slots (prefix, suffix))
                    all.push_back (v);
        return all;
    }

    // Gives every shifted row a pattern that looks different after a turn of one step. Octaves,
    // for example, run -1, 0, 1, 2, -2 and repeat, while accents fall on even steps.
    void writeDistinctPattern()
    {
        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            setParam (("seq_pitch" + s).toRawUTF8(), (float) (n % 13));
            setParam (("seq_oct" + s).toRawUTF8(), (float) (n % 5 - 2));
            setParam (("seq_acc" + s).toRawUTF8(), n % 2 == 0 ? 1.0f : 0.0f);
            setParam (("seq_sld" + s).toRawUTF8(), n % 3 == 0 ? 1.0f : 0.0f);
            setParam (("seq_on" + s).toRawUTF8(), n % 4 == 1 ? 0.0f : 1.0f);
            // A single lock can be followed to one exact place after each shift.
            setParam (("seq_lock" + s).toRawUTF8(), n == 6 ? 1.0f : 0.0f);
            setParam (("seq_prob" + s).toRawUTF8(), (float) n / 16.0f);
            setParam (("seq_pitch" + s + "_modsrc1").toRawUTF8(), (float) (n % 13));
            setParam (("seq_pitch" + s + "_moddep2").toRawUTF8(), (float) n / 32.0f);
            // The strip needs uneven values as well; if all its slots were equal, moving them by
            // mistake would go unnoticed.
            setParam (("seq_on" + s + "_modsrc1").toRawUTF8(), (float) ((n + 3) % 13));
            setParam (("seq_acc" + s + "_moddep1").toRawUTF8(), (float) n / 20.0f);
        }
    }

    std::unique_ptr<ZelQuin2_AcidPanel> acid;
};
} // namespace

TEST_F (AcidPage, ShiftMovesEveryStepValueButLeavesTheModulationStripOnItsSteps)
{
    writeDistinctPattern();
    const auto before = shiftedFamilies();
    const auto stripBefore = stripSlots();

    // 0 shifts left: each step takes the value of the step after it, so step 1 now has pitch 2.
    acid->shiftSteps (0);

    for (auto& [name, values] : before)
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR (shiftedFamilies()[name][i], rotatedLeft (values)[i], 1.0e-6) << name << " step " << i + 1;
    EXPECT_EQ (stripSlots(), stripBefore);
    EXPECT_TRUE (acid->copyStepLocks()[4]) << "the lock of step 6 moved to step 5";

    // 1 shifts right and must restore everything, which also shows that no value was lost at the
    // ends of the row.
    acid->shiftSteps (1);

    for (auto& [name, values] : before)
        for (size_t i = 0; i < 16; ++i)
            EXPECT_NEAR (shiftedFamilies()[name][i], values[i], 1.0e-6) << name << " step " << i + 1;
    EXPECT_EQ (stripSlots(), stripBefore);
    EXPECT_TRUE (acid->copyStepLocks()[5]);
    // Step 1 is back at pitch 1, one semitone above C.
    EXPECT_EQ (acid->pitchOctave.noteLabels[0].getText(), "C#") << "labels follow their knobs";
}

TEST_F (AcidPage, InitialisingARowIsUndoneInOneStep)
{
    std::vector<float> accents (16, 0.0f);
    for (int n : { 1, 4, 7, 12 })
        accents[(size_t) n - 1] = 1.0f;

    for (int n = 1; n <= 16; ++n)
        setParam (("seq_acc" + juce::String (n)).toRawUTF8(), accents[(size_t) n - 1]);
    // Step 12 is the last accent set. Until the state tree has the accents, clearing them would
    // leave undo nothing to return to.
    ASSERT_TRUE (pumpUntil ([&] { return (float) state().getParameterAsValue ("seq_acc12").getValue() == 1.0f; }));

    // Row 2 is the accents and action 1 initialises; the pitch test below uses row 0 and action 0
    // to randomise.
    acid->requestRandomise (2, 1);
    EXPECT_EQ (family ("seq_acc"), std::vector<float> (16, 0.0f));
    // The cleared row has to reach the tree too before there is a change to undo.
    ASSERT_TRUE (pumpUntil ([&] { return (float) state().getParameterAsValue ("seq_acc12").getValue() == 0.0f; }));

    auto& undo = processor->getUndoManager();
    ASSERT_TRUE (undo.canUndo());
    undo.undo();
    ASSERT_TRUE (pumpUntil ([&] { return family ("seq_acc") == accents; }));
    EXPECT_EQ (family ("seq_acc"), accents);
}

TEST_F (AcidPage, RandomisingThePitchRowIsUndoneInOneStep)
{
    ASSERT_TRUE (pumpUntil ([&] { return (float) state().getParameterAsValue ("seq_pitch16").getValue() == 0.0f; }));
    const auto before = family ("seq_pitch");

    // A random row can come out equal to the old one; a few tries make that vanishingly rare.
    for (int attempt = 0; attempt < 5 && family ("seq_pitch") == before; ++attempt)
        acid->requestRandomise (0, 0);
    // With an unchanged row the undo check at the end would pass without proving anything.
    ASSERT_NE (family ("seq_pitch"), before);
    // The new pitches are random, so there is no known value to wait for; a fixed time lets them
    // reach the tree.
    pumpMessages (250);

    processor->getUndoManager().undo();
    ASSERT_TRUE (pumpUntil ([&] { return family ("seq_pitch") == before; }));
}

TEST_F (AcidPage, ARequestWithoutAnEditorAboveDoesNothing)
{
    ZelQuin2_AcidPanel loose (processor->stepPositionValue);
    loose.attachParameters (state());
    setParam ("seq_acc3", 1.0f);
    // The same call clears the accents in the test above, where the page sits in an editor.
    loose.requestRandomise (2, 1);
    EXPECT_EQ (plain ("seq_acc3"), 1.0f);
}

TEST_F (AcidPage, NoteNamesChangeOnlyLabels)
{
    setParam ("seq_pitch3", 4.0f);
    EXPECT_EQ (acid->pitchOctave.noteLabels[2].getText(), "E");
    // Spoils the label without notifying, so only updatePitchNoteNames() can bring the "E" back.
    acid->pitchOctave.noteLabels[2].setText ("?", juce::dontSendNotification);

    acid->updatePitchNoteNames();
    EXPECT_EQ (acid->pitchOctave.noteLabels[2].getText(), "E");
    EXPECT_EQ (plain ("seq_pitch3"), 4.0f);
}

TEST_F (AcidPage, TheProbRowOfTheModulationStripEditsTheTriggerSlots)
{
    auto& probPair = acid->modulationStrip.units[4].pairs[3];
    EXPECT_EQ (acid->modulationStrip.units[4].labels[3].getText(), "Prob");
    probPair.slots[0].setSource (3);
    // Unit 4 is step 5. Its fourth pair is labelled "Prob" but writes the slot of "seq_on", and
    // the step's probability itself stays at 1.
    EXPECT_EQ (plain ("seq_on5_modsrc1"), 3.0f);
    EXPECT_EQ (plain ("seq_prob5"), 1.0f);
}

TEST (AcidPageLayout, EachLightLiesOverItsColumnAndTheRandomiseColumnGivesWay)
{
    for (auto [w, h] : { std::pair { 1100, 520 }, std::pair { 1500, 700 }, std::pair { 600, 300 }, std::pair { 2200, 1040 } })
    {
        SCOPED_TRACE (juce::String (w) + "x" + juce::String (h));
        const auto l = ZelQuin2_AcidPanel::computeLayout (w, h);
        ASSERT_EQ (l.columns.size(), 16);
        EXPECT_EQ (l.columns[1].getX() - l.columns[0].getX(), l.columns[0].getWidth() + 1);
        // The lights and the strips measure from one left edge.
        EXPECT_EQ (l.stepLights.getX(), l.pitchOctave.getX());
        // Columns are measured from the strips' left edge, so that edge is added to get page
        // coordinates.
        EXPECT_EQ (l.stepLights.getRight(), l.pitchOctave.getX() + l.columns[15].getRight());
        // The right edge is exclusive: the randomise column may touch column 0 but not overlap it.
        EXPECT_LT (l.randomise.getRight(), l.pitchOctave.getX() + l.columns[0].getX() + 1);
        EXPECT_GE (l.lock.getHeight(), 0);
    }

    // Too narrow for sixteen columns: column 0 starts left of the strips' space
    // and the randomise column ends one pixel before it.
    const auto narrow = ZelQuin2_AcidPanel::computeLayout (600, 300);
    EXPECT_LT (narrow.columns[0].getX(), 0);
}

TEST_F (AcidPage, StepLightsSitOverTheStripsColumnsOnThePage)
{
    // First, middle and last step: a small error in column spacing would add up towards the right.
    for (int i : { 0, 7, 15 })
    {
        acid->stepLights.showStep (i);
        // Only x and width are compared, so the light is moved into page coordinates horizontally
        // alone.
        const auto light = acid->stepLights.getLightPath().getBounds().translated ((float) acid->stepLights.getX(), 0.0f);
        const auto button = acid->getLocalArea (&acid->accentRow, acid->accentRow.buttons[(size_t) i].getBounds());
        EXPECT_FLOAT_EQ (light.getX(), (float) button.getX()) << i;
        EXPECT_FLOAT_EQ (light.getWidth(), (float) button.getWidth()) << i;
    }
}
