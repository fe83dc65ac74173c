/*
 * Checks how the Acid pattern block stores its parameters and how its twelve rows travel to and
 * from a ValueTree. The tests write by parameter ID or by tree key, then look at the fields of a
 * row or at the properties of the saved tree. The shared support helpers run the tables of cases,
 * while the getters beside each case name the field to look at. Rows count from 0 in the code and
 * from 1 in the tree, so row 2 is saved as "snap3".
 */
#include "PatternBlockTestSupport.h"

#include "sequencers/AcidSeqData.h"

#include <limits>

using namespace PatternBlockTestSupport;

namespace
{
    struct AcidFixture : ::testing::Test
    {
        // The IDs are set up before each test, since the tests address the fields through them.
        AcidFixture() { block.initParameterIds(); }
        AcidSeqData block;
    };
}

TEST_F (AcidFixture, ListsTheIdsInTheirFixedOrder)
{
    // Pitch, octave, accent, slide and on take 80 IDs each: 16 values, 32 sources, 32 depths. The
    // 16 probabilities follow without a routing of their own, which makes 5 x 80 + 16 = 416.
    // Sources and depths run step by step with both slots side by side, so seq_acc1_modsrc1 is 160
    // + 16 = 176.
    ASSERT_EQ (block.parameterIds.size(), 416);
    expectIdPositions (block, {
        { "seq_pitch1", 0 }, { "seq_pitch1_modsrc1", 16 }, { "seq_pitch1_modsrc2", 17 }, { "seq_pitch16_modsrc2", 47 },
        { "seq_pitch1_moddep1", 48 }, { "seq_oct1", 80 }, { "seq_acc1_modsrc1", 176 }, { "seq_sld16_moddep2", 319 },
        { "seq_on1", 320 }, { "seq_on1_moddep1", 368 }, { "seq_prob16", 415 },
    });
}

TEST_F (AcidFixture, EachIdStoresIntoItsFieldConverted)
{
    // Slot s of step n sits at index (n - 1) x 2 + (s - 1), so seq_pitch16_modsrc2 is entry 31.
    // Sources drop their fraction and stop at 12: 2.7 gives 2 and 40 gives 12. A switch is on only
    // above 0.5.
    expectStores<AcidSeqData, AcidSnapshot> (block, 6, {
        { "seq_pitch1", 12.0, [] (auto& r) { return r.pitch[0].load(); }, 12.0 },
        { "seq_pitch16_modsrc2", 2.7, [] (auto& r) { return r.pitchSource[31].load(); }, 2.0 },
        { "seq_pitch3_modsrc1", 40.0, [] (auto& r) { return r.pitchSource[4].load(); }, 12.0 },
        { "seq_oct5_moddep1", -0.25, [] (auto& r) { return r.octaveDepth[8].load(); }, -0.25 },
        { "seq_oct2", -2.0, [] (auto& r) { return r.octave[1].load(); }, -2.0 },
        { "seq_acc3", 1.0, [] (auto& r) { return r.accent[2].load(); }, 1.0 },
        { "seq_sld16_moddep2", 0.5, [] (auto& r) { return r.slideDepth[31].load(); }, 0.5 },
        { "seq_on5", 0.5, [] (auto& r) { return r.on[4].load(); }, 0.0 },
        { "seq_on5", 0.51, [] (auto& r) { return r.on[4].load(); }, 1.0 },
        { "seq_on2_modsrc2", 4.0, [] (auto& r) { return r.onSource[3].load(); }, 4.0 },
        { "seq_prob7", 0.3, [] (auto& r) { return r.probability[6].load(); }, 0.3 },
    });

    // Built with index 5 yet compared with every row, which works because the index is not among
    // the keys. Row 6 alone took the writes and must differ.
    const AcidSnapshot untouched (5);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (keysOf (block.rows[(size_t) i]).isEquivalentTo (keysOf (untouched)), i != 6) << "row " << i;

    // An unknown name and a seventeenth step are both refused.
    EXPECT_FALSE (block.handleParameterChange ("seq_lock1", 1.0, 0));
    EXPECT_FALSE (block.handleParameterChange ("seq_pitch17", 1.0, 0));
}

TEST_F (AcidFixture, PitchFlagNeedsASourceAndADepthInOneSlot)
{
    // The cases build on one another. Source 2.7 is stored as 2 but has no depth yet, so the flag
    // stays down until the depth arrives. At the end both depths are still set, and it falls
    // because neither slot has a source.
    expectFlagSteps<AcidSeqData, AcidSnapshot> (block, 0, [] (auto& r) { return r.pitchModActive[2].load(); }, {
        { "seq_pitch3_modsrc1", 2.7, false },
        { "seq_pitch3_moddep1", -0.5, true },
        { "seq_pitch3_modsrc2", 1.0, true },
        { "seq_pitch3_moddep2", 0.2, true },
        { "seq_pitch3_modsrc1", 0.0, true }, // slot 2 is still live
        { "seq_pitch3_modsrc2", 0.0, false },
        { "seq_on3_modsrc1", 1.0, false },   // each value and step has its own flag
        { "seq_on3_moddep1", 1.0, false },
    });
    EXPECT_TRUE (block.rows[0].onModActive[2].load());
    EXPECT_FALSE (block.rows[0].onModActive[3].load());
}

TEST_F (AcidFixture, DefaultRowsSaveAnEmptyTree)
{
    // Rows that equal their defaults are left out of the tree, so a missing snapshot has to mean
    // defaults on loading. The switch turned off below proves that reading restores them instead
    // of keeping the old row.
    const auto tree = saveThroughXml (block);
    EXPECT_EQ (block.snapshotTree.getType().toString(), "Acid_Snapshot");
    EXPECT_EQ (block.snapshotTree.getNumChildren(), 0);

    block.rows[3].on[1] = false;
    block.readFromValueTree (tree);
    EXPECT_TRUE (block.rows[3].on[1].load());
    EXPECT_FLOAT_EQ (block.rows[3].probability[1].load(), 1.0f);
}

TEST_F (AcidFixture, OneStepOffWritesOnlyThatSnapshotWithEveryKey)
{
    block.setParameterValue ("seq_on3", 0.0, 1);
    block.writeToValueTree();

    ASSERT_EQ (block.snapshotTree.getNumChildren(), 1);
    const auto snap = block.snapshotTree.getChild (0);
    EXPECT_EQ (snap.getType().toString(), "snap2");
    // One changed step saves the whole row: 416 parameters plus 16 flags for each of the five
    // modulated values, 416 + 80 = 496.
    EXPECT_EQ (snap.getNumProperties(), 496);
    // The types are checked on the tree in memory, because a trip through XML turns properties
    // into text.
    EXPECT_TRUE (snap["seq_on3"].isBool());
    EXPECT_FALSE ((bool) snap["seq_on3"]);
    EXPECT_TRUE (snap["seq_pitch_modactivestate3"].isBool());
    EXPECT_TRUE (snap["seq_pitch3"].isDouble());
    EXPECT_TRUE (snap["seq_pitch3_modsrc1"].isInt());
    // Keys are grouped by step, 496 / 16 = 31 for each. Step 1 has its six values and five flags
    // at 0 to 10 and its twenty routing keys at 11 to 30.
    EXPECT_EQ (snap.getPropertyName (0).toString(), "seq_pitch1");
    EXPECT_EQ (snap.getPropertyName (11).toString(), "seq_pitch1_modsrc1");
    EXPECT_EQ (snap.getPropertyName (30).toString(), "seq_on1_moddep2");
}

TEST_F (AcidFixture, EveryValueSurvivesASaveAndLoadThroughXml)
{
    // Two rows are changed, so a load that mixes up rows shows in the comparison. With sources and
    // depths all set to 1 the modulation flags of row 4 must be up as well.
    setEveryParameter (block, 4, 1.0);
    block.setParameterValue ("seq_prob2", 0.25, 4);
    block.setParameterValue ("seq_on9", 0.0, 11);

    AcidSeqData loaded;
    loaded.readFromValueTree (saveThroughXml (block));
    expectSameRows (block, loaded);
    EXPECT_TRUE (loaded.rows[4].slideModActive[15].load());
    EXPECT_FALSE (loaded.rows[11].on[8].load());
}

TEST_F (AcidFixture, ReadingKeepsACopyOfTheLoadedTree)
{
    juce::ValueTree tree ("Acid_Snapshot");
    juce::ValueTree snap3 ("snap3");
    snap3.setProperty ("seq_pitch1", "5", nullptr);
    tree.appendChild (snap3, nullptr);

    // A value that is no default in every row shows that loading also resets the rows the tree
    // does not name.
    for (auto& r : block.rows)
        r.pitch[0] = 9.0f;
    block.readFromValueTree (tree);

    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ (block.rows[(size_t) i].pitch[0].load(), i == 2 ? 5.0f : 0.0f);

    // The caller's tree shares its data between handles, so only a deep copy keeps the 5 when
    // snap3 changes to 7.
    snap3.setProperty ("seq_pitch1", "7", nullptr);
    ASSERT_EQ (block.snapshotTree.getNumChildren(), 1);
    EXPECT_EQ (block.snapshotTree.getChild (0)["seq_pitch1"].toString(), "5");

    // An invalid tree is ignored and the stored one stays.
    block.readFromValueTree (juce::ValueTree());
    EXPECT_EQ (block.snapshotTree.getNumChildren(), 1);

    // reading its own tree back neither empties it nor loses the rows
    block.readFromValueTree (block.snapshotTree);
    EXPECT_EQ (block.snapshotTree.getNumChildren(), 1);
    EXPECT_FLOAT_EQ (block.rows[2].pitch[0].load(), 5.0f);
}

TEST_F (AcidFixture, KeysReadWithTheirDefaultsAndRanges)
{
    // A void var stands for a missing key and gives the default. Text is read as a number, so
    // "true" and "x1" count as 0, even where the default is 1. Numbers out of range are limited:
    // 30 becomes 12. "nan" gives the default, and "1e999", too large for a double, gives 0 where
    // "1e300" is limited to 1.
    expectKeyReads<AcidSnapshot> (block.rows[0], {
        { "seq_prob7", juce::var(), [] (auto& r) { return r.probability[6].load(); }, 1.0 },
        { "seq_on7", juce::var(), [] (auto& r) { return r.on[6].load(); }, 1.0 },
        { "seq_pitch7_modsrc1", juce::var(), [] (auto& r) { return r.pitchSource[12].load(); }, 0.0 },
        { "seq_on7", "0.4", [] (auto& r) { return r.on[6].load(); }, 0.0 },
        { "seq_on7", "true", [] (auto& r) { return r.on[6].load(); }, 0.0 },
        { "seq_pitch7", "30", [] (auto& r) { return r.pitch[6].load(); }, 12.0 },
        { "seq_oct7", "-9", [] (auto& r) { return r.octave[6].load(); }, -2.0 },
        { "seq_prob7", "nan", [] (auto& r) { return r.probability[6].load(); }, 1.0 },
        { "seq_prob7", "x1", [] (auto& r) { return r.probability[6].load(); }, 0.0 },
        { "seq_acc7_modsrc2", "13", [] (auto& r) { return r.accentSource[13].load(); }, 12.0 },
        { "seq_acc7_modsrc2", "3.9", [] (auto& r) { return r.accentSource[13].load(); }, 3.0 },
        { "seq_acc7_moddep2", "1e300", [] (auto& r) { return r.accentDepth[13].load(); }, 1.0 },
        { "seq_acc7_moddep2", "1e999", [] (auto& r) { return r.accentDepth[13].load(); }, 0.0 },
    });
}

TEST_F (AcidFixture, LoadedFlagsStayAsStoredUntilTheirRoutingChanges)
{
    // A stored flag is taken as it is, not worked out again from the sources and depths. The two
    // IDs at the end are the step's value, which is no part of the routing, and a depth, which is.
    expectLoadedFlagKept<AcidSeqData, AcidSnapshot> (block, "seq_sld_modactivestate4",
                                                      [] (auto& r) { return r.slideModActive[3].load(); },
                                                      "seq_sld4", "seq_sld4_moddep2");
}

TEST_F (AcidFixture, RowCopyTakesEveryFieldButTheIndexAndResetRestoresDefaults)
{
    setEveryParameter (block, 2, 1.0);
    block.setParameterValue ("seq_on4", 0.0, 2);

    // Copying row 2 over row 5 must leave row 5 its own index, as that ties it to its place.
    expectCopyKeepsIndex (block, 2, 5);
    EXPECT_FALSE (block.rows[5].on[3].load());
    EXPECT_TRUE (block.rows[5].pitchModActive[0].load());

    expectResetToFresh (block);
}
