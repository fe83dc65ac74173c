/*
 * Checks how a pattern block with sixteen steps per row turns parameter changes and loaded trees
 * into stored values, modulation flags and jump and stop bookkeeping. Most tests write through the
 * block by id, value and row, then read the row's atomics directly. Others pass the block through
 * its value tree, where a row still at its defaults leaves no child. The bookkeeping is derived
 * from the flow buttons when one is written, while a load takes it from the tree as stored, so
 * several tests depend on which of the two happened last.
 */
#include "PatternBlockTestSupport.h"

#include "sequencers/DarkSeqData.h"


using namespace PatternBlockTestSupport;

namespace
{
    struct DarkFixture : ::testing::Test
    {
        DarkFixture() { block.initParameterIds(); }

        // Steps count from 0 here and from 1 in the id, so setFlow (5, 1.0) writes
        // darkseq_buttonb6. A value of 1 marks a jump, 2 marks a stop and 0 clears the step.
        void setFlow (int step, double value, int row = 0)
        {
            block.setParameterValue ("darkseq_buttonb" + juce::String (step + 1), value, row);
        }

        // Positions are zero-based steps, and -1 means there is none. A single jump fills only the
        // first position, so last stays -1 until a second jump exists.
        void expectBookkeeping (int count, int first, int last, int stop, int row = 0)
        {
            const auto& r = block.rows[(size_t) row];
            EXPECT_EQ (r.numbJumps.load(), count);
            EXPECT_EQ (r.firstJump.load(), first);
            EXPECT_EQ (r.lastJumps.load(), last);
            EXPECT_EQ (r.stopPos.load(), stop);
        }

        DarkSeqData block;
    };
}

TEST_F (DarkFixture, EachIdStoresIntoItsFieldConverted)
{
    // Sixteen pitches, 32 sources, 32 depths and two sets of sixteen buttons make 112. The sources
    // start at 16, so step 2 slot 1 is 16 + 2 = 18, and the depths start at 16 + 32 = 48.
    ASSERT_EQ (block.parameterIds.size(), 112);
    EXPECT_EQ (block.parameterIds.indexOf ("darkseq_pitch2_modsrc1"), 18);
    EXPECT_EQ (block.parameterIds.indexOf ("darkseq_pitch1_moddep1"), 48);
    EXPECT_EQ (block.parameterIds.indexOf ("darkseq_buttonb16"), 111);

    // The values go to row 3. A modulation slot is (step - 1) * 2 + slot - 1, so pitch4_modsrc2 is
    // entry 7. Sources and buttons drop their fraction (3.9 gives 3), and buttons are also held to
    // at most 2.
    expectStores<DarkSeqData, DarkSnapshot> (block, 3, {
        { "darkseq_pitch4", 0.7, [] (auto& r) { return r.pitch[3].load(); }, 0.7 },
        { "darkseq_pitch4_modsrc2", 3.9, [] (auto& r) { return r.modSource[7].load(); }, 3.0 },
        { "darkseq_pitch4_moddep1", 0.1, [] (auto& r) { return r.modDepth[6].load(); }, 0.1 },
        { "darkseq_buttona2", 1.9, [] (auto& r) { return r.buttonA[1].load(); }, 1.0 },
        { "darkseq_buttona2", 7.0, [] (auto& r) { return r.buttonA[1].load(); }, 2.0 },
        { "darkseq_buttonb9", 2.0, [] (auto& r) { return r.buttonB[8].load(); }, 2.0 },
    });

    // depths keep double precision
    EXPECT_EQ (block.rows[3].modDepth[6].load(), 0.1);
    // An id with the right prefix but no such field is refused, and so is an id with another
    // block's prefix.
    EXPECT_FALSE (block.handleParameterChange ("darkseq_lock1", 1.0, 0));
    EXPECT_FALSE (block.handleParameterChange ("seq_pitch1", 1.0, 0));
}

TEST_F (DarkFixture, JumpAndStopBookkeepingFollowsEveryFlowChange)
{
    setFlow (5, 1.0);
    expectBookkeeping (1, 5, -1, -1);

    // Clearing step 5 must take it out of the count. The jumps are then 2, 9 and 12, where 1.9 is
    // cut to 1 and still counts as a jump.
    setFlow (5, 0.0);
    setFlow (2, 1.0);
    setFlow (9, 1.0);
    setFlow (12, 1.9);
    expectBookkeeping (3, 2, 12, -1);

    // With stops at 4 and 11 the higher one is reported. Clearing 11 has to bring back 4, so the
    // position must come from a new scan of the row and not from the last write. Stops leave the
    // jump count at 3.
    setFlow (4, 2.0);
    setFlow (11, 2.0);
    expectBookkeeping (3, 2, 12, 11);
    setFlow (11, 0.0);
    expectBookkeeping (3, 2, 12, 4);

    expectBookkeeping (0, -1, -1, -1, 1);
}

TEST_F (DarkFixture, PitchFlagNeedsASourceAndADepthInOneSlot)
{
    // The entries run in order on the same row and build on each other. The depth of 0.2 alone
    // gives false because the source was just set to 0, and restoring the source then turns the
    // flag on. A depth of 1.0e-60 would become 0 as a float, so the test for zero has to use the
    // double.
    expectFlagSteps<DarkSeqData, DarkSnapshot> (block, 0, [] (auto& r) { return r.pitchModActive[4].load(); }, {
        { "darkseq_pitch5_modsrc1", 3.0, false },
        { "darkseq_pitch5_modsrc1", 0.0, false },
        { "darkseq_pitch5_moddep1", 0.2, false },
        { "darkseq_pitch5_modsrc1", 3.0, true },
        { "darkseq_pitch5_moddep1", 1.0e-60, true }, // a tiny double depth is still live
        { "darkseq_pitch5_moddep1", 0.0, false },
    });
    EXPECT_FALSE (block.rows[0].pitchModActive[5].load());
}

TEST_F (DarkFixture, OneButtonChangeSavesOneChildWithAllKeys)
{
    block.writeToValueTree();
    EXPECT_EQ (block.snapshotTree.getType().toString(), "Dark_Snapshot");
    EXPECT_EQ (block.snapshotTree.getNumChildren(), 0);
    // The 112 parameters, four bookkeeping values and sixteen modulation flags add up to 132 keys.
    EXPECT_EQ (block.defaultTree.getNumProperties(), 132);

    // Row 7 is saved as snap8, because child names count from 1. One changed button is enough to
    // write the row with its full set of keys, in a fixed order that begins with the bookkeeping.
    block.setParameterValue ("darkseq_buttona1", 1.0, 7);
    block.writeToValueTree();
    ASSERT_EQ (block.snapshotTree.getNumChildren(), 1);
    const auto snap = block.snapshotTree.getChild (0);
    EXPECT_EQ (snap.getType().toString(), "snap8");
    EXPECT_EQ (snap.getNumProperties(), 132);
    EXPECT_EQ (snap.getPropertyName (0).toString(), "numbjumps");
    EXPECT_EQ (snap.getPropertyName (4).toString(), "darkseq_pitch1");
    EXPECT_EQ (snap.getPropertyName (8).toString(), "darkseq_pitch1_modsrc1");
    EXPECT_EQ ((int) snap["firstjump"], -1);
    EXPECT_EQ ((int) snap["darkseq_buttona1"], 1);
}

TEST_F (DarkFixture, EveryValueSurvivesASaveAndLoadThroughXml)
{
    // Writing 1.0 throughout row 0 makes all sixteen flow buttons jumps, which gives the count of
    // 16 checked below.
    setEveryParameter (block, 0, 1.0);
    block.setParameterValue ("darkseq_pitch3_moddep2", -0.123456789012, 6);
    setFlow (3, 2.0, 6);

    DarkSeqData loaded;
    loaded.readFromValueTree (saveThroughXml (block));
    expectSameRows (block, loaded);
    // Step 3 slot 2 is entry (3 - 1) * 2 + 1 = 5. The depth has been through text, so it is
    // compared within a tolerance and not for exact equality.
    EXPECT_NEAR (loaded.rows[6].modDepth[5].load(), -0.123456789012, 1.0e-7);
    EXPECT_EQ (loaded.rows[0].numbJumps.load(), 16);
    EXPECT_EQ (loaded.rows[6].stopPos.load(), 3);
}

TEST_F (DarkFixture, LoadedBookkeepingStaysUntilAFlowButtonChanges)
{
    // The child holds two flow buttons and no bookkeeping keys, with the values as text, the form
    // they have after XML.
    juce::ValueTree tree ("Dark_Snapshot");
    juce::ValueTree snap ("snap3");
    snap.setProperty ("darkseq_buttonb7", "2", nullptr);
    snap.setProperty ("darkseq_buttonb2", "1", nullptr);
    tree.appendChild (snap, nullptr);

    block.readFromValueTree (tree);
    // The jump and the stop are loaded, but the missing bookkeeping keys fall back to their
    // defaults and are not worked out from the buttons.
    expectBookkeeping (0, -1, -1, -1, 2);
    EXPECT_EQ (block.rows[2].buttonB[6].load(), 2);

    // Step 0 already holds 0, yet writing it again rescans the row. The scan finds the jump at
    // step 1 (buttonb2) and the stop at step 6 (buttonb7).
    setFlow (0, 0.0, 2);
    expectBookkeeping (1, 1, -1, 6, 2);
}

TEST_F (DarkFixture, StoredIndicesAreClampedToTheSteps)
{
    // Positions are held to -1 to 15, the count to at most 16 and sources to at most 12. Text that
    // is not a number reads as 0, an infinite pitch also becomes 0, and fractions are cut, so 3.8
    // gives 3. The flag differs: 0.6 reads as on.
    expectKeyReads<DarkSnapshot> (block.rows[0], {
        { "firstjump", "40", [] (auto& r) { return r.firstJump.load(); }, 15.0 },
        { "firstjump", "-7", [] (auto& r) { return r.firstJump.load(); }, -1.0 },
        { "lastjumps", "abc", [] (auto& r) { return r.lastJumps.load(); }, 0.0 },
        { "numbjumps", "99", [] (auto& r) { return r.numbJumps.load(); }, 16.0 },
        { "stoppos", "3.8", [] (auto& r) { return r.stopPos.load(); }, 3.0 },
        { "darkseq_buttona4", "1.9", [] (auto& r) { return r.buttonA[3].load(); }, 1.0 },
        { "darkseq_buttona4", "-5", [] (auto& r) { return r.buttonA[3].load(); }, 0.0 },
        { "darkseq_pitch4_modsrc1", "250", [] (auto& r) { return r.modSource[6].load(); }, 12.0 },
        { "darkseq_pitch4", "inf", [] (auto& r) { return r.pitch[3].load(); }, 0.0 },
        { "darkseq_pitch_modactivestate4", "0.6", [] (auto& r) { return r.pitchModActive[3].load(); }, 1.0 },
    });
}

TEST_F (DarkFixture, RowCopyTakesTheBookkeepingAndResetClearsIt)
{
    setFlow (3, 1.0, 2);
    setFlow (8, 1.0, 2);
    setFlow (10, 2.0, 2);
    block.setParameterValue ("darkseq_pitch1_modsrc2", 5.0, 2);
    block.setParameterValue ("darkseq_pitch1_moddep2", 0.5, 2);

    // Row 2 is copied to row 9. The bookkeeping and the pitch flag must arrive with the buttons,
    // since no parameter write follows that would derive them again.
    expectCopyKeepsIndex (block, 2, 9);
    expectBookkeeping (2, 3, 8, 10, 9);
    EXPECT_TRUE (block.rows[9].pitchModActive[0].load());

    expectResetToFresh (block);
    for (int i = 0; i < 12; ++i)
        expectBookkeeping (0, -1, -1, -1, i);
    EXPECT_EQ (block.rows[9].buttonB[8].load(), 0);
    // Each step owns two neighbouring slots, so slot 31 belongs to step 31 / 2 = 15, and the first
    // slot of step 15 is 30.
    EXPECT_EQ (block.slotToStep[31], 15);
    EXPECT_EQ (block.stepToSlot[15], 30);
}
