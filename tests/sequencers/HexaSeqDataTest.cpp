/*
 * Checks how a twelve-row block of sequencer settings takes parameter changes by id, keeps its
 * routing flags, and saves and loads its rows. Values go in through setParameterValue or
 * handleParameterChange with a row number, and the tests then read the row's atomics directly or
 * compare the saved trees. Saving turns row n into a child named snap(n + 1) and leaves out rows
 * that are still at their defaults. Loading fills whatever a tree lacks with defaults, so no test
 * may count on an old value surviving a load.
 */
#include <gtest/gtest.h>

#include "PatternTreeTestSupport.h"
#include "sequencers/HexaSeqData.h"


using namespace patterntest;

namespace
{
using HexaFixture = BlockFixture<HexaSeqData>;
} // namespace

TEST_F (HexaFixture, StoresEachIdIntoItsFieldElementAndSlot)
{
    // The 101 ids are seven pitches with two source/depth slots (7 x 5 = 35), then 5, 7 and 5
    // weights with one slot (15 + 21 + 15), then three probabilities with two slots (15). Within a
    // group the values come first, then the sources, then the depths, which is why
    // hexa_pitch2_modsrc1 sits at 7 + 2 = 9. A new id in the middle moves every position after it.
    ASSERT_EQ (data.parameterIds.size(), 101);
    const std::pair<int, const char*> spots[] = {
        { 0, "hexa_pitch1" }, { 7, "hexa_pitch1_modsrc1" }, { 8, "hexa_pitch1_modsrc2" }, { 9, "hexa_pitch2_modsrc1" },
        { 21, "hexa_pitch1_moddep1" }, { 35, "hexa_stepact1" }, { 40, "hexa_stepact1_modsrc1" },
        { 50, "hexa_centerstepact1" }, { 71, "hexa_stepoct1" }, { 86, "hexa_trigprob" },
        { 88, "hexa_trigprob_modsrc2" }, { 89, "hexa_trigprob_moddep1" }, { 91, "hexa_slurprob" }, { 100, "hexa_accprob_moddep2" },
    };
    for (auto [index, id] : spots)
        EXPECT_EQ (data.parameterIds[index], id) << index;

    // Each entry gives the id, the value sent, the row, the value expected back and where to read
    // it. Sources lose their fraction (2.9 becomes 2) and stop at 12 (20 becomes 12), and a
    // probability of 2.0 is held at 1.0. Id numbers count from 1 and array elements from 0.
    expectStores (data, {
        { "hexa_pitch7", 12.0, 0, 12.0, [] (auto& d) { return d.rows[0].pitch[6].load(); } },
        { "hexa_pitch3_modsrc2", 2.9, 1, 2.0, [] (auto& d) { return d.rows[1].pitchMod[2].source2.load(); } },
        { "hexa_pitch3_moddep1", 0.5, 1, 0.5, [] (auto& d) { return d.rows[1].pitchMod[2].depth1.load(); } },
        { "hexa_stepact5", 0.75, 2, 0.75, [] (auto& d) { return d.rows[2].stepAct[4].load(); } },
        { "hexa_centerstepact7_moddep1", -1.0, 2, -1.0, [] (auto& d) { return d.rows[2].centerStepActMod[6].depth1.load(); } },
        { "hexa_stepoct2_modsrc1", 20.0, 3, 12.0, [] (auto& d) { return d.rows[3].stepOctMod[1].source1.load(); } },
        { "hexa_trigprob", 0.3, 4, 0.3, [] (auto& d) { return d.rows[4].trigProb.load(); } },
        { "hexa_trigprob_moddep2", -0.5, 4, -0.5, [] (auto& d) { return d.rows[4].trigProbDepth[1].load(); } },
        { "hexa_slurprob", 2.0, 5, 1.0, [] (auto& d) { return d.rows[5].slurProb.load(); } },
        { "hexa_accprob_modsrc1", 7.0, 11, 7.0, [] (auto& d) { return d.rows[11].accProbMod.source1.load(); } },
    });
    // The weights have a single slot, so a second source is an unknown id, just as an eighth pitch
    // is. Both must be refused with false.
    EXPECT_FALSE (data.handleParameterChange ("hexa_stepact1_modsrc2", 1.0, 0));
    EXPECT_FALSE (data.handleParameterChange ("hexa_pitch8", 1.0, 0));
}

TEST_F (HexaFixture, WeightFlagsDriveTheirGroupsAnyFlag)
{
    auto& row = data.rows[0];
    // The source is stored as 2, but with its depth still 0 the slot isn't live, so neither the
    // element's flag nor the group's flag may rise yet.
    data.setParameterValue ("hexa_stepact2_modsrc1", 2.9, 0);
    EXPECT_FALSE (row.stepActMod[1].modActive.load());
    EXPECT_FALSE (row.isStepActModActive.load());
    data.setParameterValue ("hexa_stepact2_moddep1", 0.3, 0);
    EXPECT_TRUE (row.stepActMod[1].modActive.load());
    EXPECT_TRUE (row.isStepActModActive.load());
    EXPECT_FALSE (row.isStepOctModActive.load());

    // With elements 2 and 4 both live, switching off element 2 must not clear the group flag. The
    // group flag has to be worked out from the whole group, not copied from the element that
    // changed last. A negative depth counts as live too.
    data.setParameterValue ("hexa_stepact4_modsrc1", 1.0, 0);
    data.setParameterValue ("hexa_stepact4_moddep1", -0.2, 0);
    data.setParameterValue ("hexa_stepact2_modsrc1", 0.0, 0);
    EXPECT_FALSE (row.stepActMod[1].modActive.load());
    EXPECT_TRUE (row.isStepActModActive.load()); // element 4 still active
    data.setParameterValue ("hexa_stepact4_moddep1", 0.0, 0);
    EXPECT_FALSE (row.isStepActModActive.load());

    // The second slot alone is enough to raise a flag. The loop then shows that the change stays
    // with element 2 and doesn't spread to the other pitches.
    data.setParameterValue ("hexa_pitch3_modsrc2", 4.0, 0);
    data.setParameterValue ("hexa_pitch3_moddep2", 0.4, 0);
    for (int e = 0; e < HexaSnapshot::pitchCount; ++e)
        EXPECT_EQ (row.pitchMod[(size_t) e].modActive.load(), e == 2) << e;

    data.setParameterValue ("hexa_accprob_modsrc2", 4.0, 0);
    data.setParameterValue ("hexa_accprob_moddep2", 0.4, 0);
    EXPECT_TRUE (row.accProbMod.modActive.load());
    EXPECT_FALSE (row.slurProbMod.modActive.load());
}

TEST_F (HexaFixture, DefaultRowsSaveNoChildAndOneChangeSavesThatRowWithEveryKey)
{
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    // 131 keys are the 101 parameter values plus 27 flags for the single elements (7 + 5 + 7 + 5 +
    // 3) and 3 flags for the weight groups.
    ASSERT_EQ (data.defaultTree.getNumProperties(), 131);

    // Row 6 is saved as snap7. One value off its default brings in the full set of keys, not just
    // the one that changed.
    data.setParameterValue ("hexa_pitch2", 5.0, 6);
    const auto saved = savedRows (data);
    ASSERT_EQ (childTypes (saved), juce::StringArray ("snap7"));
    const auto child = saved.getChild (0);
    EXPECT_EQ (child.getNumProperties(), 131);
    for (auto key : { "hexa_pitch_modactivestate7", "hexa_centerstepact7_moddep1", "hexa_stepoct5_modsrc1",
                      "hexa_trigprob_modactivestate", "hexa_accprob_moddep2", "isstepoctmodactive" })
        EXPECT_TRUE (child.hasProperty (key)) << key;
    EXPECT_FALSE (child.hasProperty ("hexa_stepact1_modsrc2"));
    EXPECT_TRUE (child["isstepactmodactive"].isBool());
}

TEST_F (HexaFixture, RoundTripsEveryFieldThroughXml)
{
    data.setParameterValue ("hexa_pitch7_modsrc2", 12.0, 1);
    data.setParameterValue ("hexa_pitch7_moddep2", 0.6, 1);
    data.setParameterValue ("hexa_centerstepact3", 0.4, 1);
    data.setParameterValue ("hexa_stepoct5_modsrc1", 6.0, 1);
    data.setParameterValue ("hexa_stepoct5_moddep1", -0.9, 1);
    data.setParameterValue ("hexa_trigprob", 0.35, 9);
    data.setParameterValue ("hexa_trigprob_moddep1", 0.15, 9);
    data.setParameterValue ("hexa_trigprob_modsrc1", 1.0, 9);

    // The loaded block never has its parameter ids filled in: reading a tree goes by the rows' own
    // keys, not by the id list.
    HexaSeqData loaded;
    loaded.readFromValueTree (throughXml (savedRows (data)));
    // Both blocks are saved again before comparing, so the check covers every saved key with its
    // type, and also that the same rows count as default.
    EXPECT_TRUE (savedRows (loaded).isEquivalentTo (savedRows (data)));
    EXPECT_TRUE (loaded.rows[1].isStepOctModActive.load());
    EXPECT_TRUE (loaded.rows[9].trigProbModActive.load());
    EXPECT_DOUBLE_EQ (loaded.rows[9].trigProb.load(), data.rows[9].trigProb.load());
}

TEST_F (HexaFixture, MissingKeysTakeTheirPerKeyDefaults)
{
    // Gives every row a value that isn't the default, so a load that merely skipped missing keys
    // or missing rows would leave 0.2 behind and be noticed.
    for (int row = 0; row < 12; ++row)
        data.setParameterValue ("hexa_stepoct3", 0.2, row);

    // Starts from a full default child for snap5, overrides three keys with text values and
    // removes three others. Out-of-range text is clamped: "2.5" becomes 1 and "-4" becomes 0. The
    // removed keys show that defaults belong to the key and not to the group, since hexa_stepoct3
    // falls back to 1 and hexa_stepoct2 to 0.
    const auto child = childFrom (data.defaultTree, 5, { { "hexa_slurprob", "2.5" }, { "hexa_pitch1", "-4" }, { "isstepactmodactive", "1" } },
                                  { "hexa_trigprob", "hexa_stepoct3", "hexa_stepoct2" });
    data.readFromValueTree (treeWith ("Hexa_Snapshot", { child }));
    const auto& row = data.rows[4];
    EXPECT_DOUBLE_EQ (row.trigProb.load(), 1.0);
    EXPECT_FLOAT_EQ (row.stepOct[2].load(), 1.0f);
    EXPECT_FLOAT_EQ (row.stepOct[1].load(), 0.0f);
    EXPECT_FLOAT_EQ (row.slurProb.load(), 1.0f);
    EXPECT_FLOAT_EQ (row.pitch[0].load(), 0.0f);
    // The flag comes from its key although no source or depth in this row is live, so loading
    // doesn't work flags out from the routing.
    EXPECT_TRUE (row.isStepActModActive.load());
    EXPECT_FLOAT_EQ (data.rows[0].stepOct[2].load(), 1.0f); // no child: defaults
}

TEST_F (HexaFixture, ResetRestoresEverythingAndRowCopyKeepsTheIndex)
{
    data.setParameterValue ("hexa_accprob", 0.4, 3);
    data.setParameterValue ("hexa_accprob_modsrc1", 2.0, 3);
    data.setParameterValue ("hexa_accprob_moddep1", 0.5, 3);
    data.setParameterValue ("hexa_centerstepact2_modsrc1", 2.0, 3);
    data.setParameterValue ("hexa_centerstepact2_moddep1", 0.5, 3);

    // Assigning a row carries over values and flags but not the index. Row 8 must go on calling
    // itself 8, or it would be saved under the name of another row.
    data.rows[8] = data.rows[3];
    EXPECT_EQ (data.rows[8].index, 8);
    EXPECT_FLOAT_EQ (data.rows[8].accProb.load(), 0.4f);
    EXPECT_TRUE (data.rows[8].accProbMod.modActive.load());
    EXPECT_TRUE (data.rows[8].isCenterStepModActive.load());
    EXPECT_EQ (childTypes (savedRows (data)), juce::StringArray ({ "snap4", "snap9" }));

    data.resetToDefaults();
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    EXPECT_FLOAT_EQ (data.rows[3].accProb.load(), 0.0f);
    EXPECT_FALSE (data.rows[3].accProbMod.modActive.load()); // a stale flag would round the probability
    EXPECT_FALSE (data.rows[8].isCenterStepModActive.load());
    EXPECT_EQ (data.rows[8].index, 8);
}
