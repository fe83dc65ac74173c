/*
 * Checks a data group that holds twelve snapshot rows plus settings shared by all rows. Parameter
 * changes go in by id, value and row; storing holds them in range, keeps the modulation flags
 * current and raises request flags. Saving writes a child only for rows that differ from the
 * defaults, and loading sets all twelve rows from a tree, with defaults for whatever is absent.
 * Rows count from 0 in the code and from 1 in the saved names, so row 4 is snap5.
 */
#include <gtest/gtest.h>

#include "../sequencers/PatternTreeTestSupport.h"
#include "engine/SeqCtrlSnapshotData.h"

#include <limits>

using namespace patterntest;

namespace
{
const double notANumber = std::numeric_limits<double>::quiet_NaN();

using SeqCtrlFixture = BlockFixture<SeqCtrlSnapshotData>;
} // namespace

TEST_F (SeqCtrlFixture, ListsEightySixIdsInTheirFixedOrder)
{
    ASSERT_EQ (data.parameterIds.size(), 86);
    // Indices 0 to 4 show how a modulated setting is laid out: its value, both sources, then both
    // depths. The further spots pin the order down the list; an id inserted anywhere would shift
    // at least the last one, 85.
    const std::pair<int, const char*> spots[] = {
        { 0, "seq_dir" }, { 1, "seq_dir_modsrc1" }, { 2, "seq_dir_modsrc2" }, { 3, "seq_dir_moddep1" },
        { 4, "seq_dir_moddep2" }, { 40, "darkseq_dir1" }, { 64, "darkseq_knobrng_moddep2" },
        { 65, "seqctrl_velo_globalstep" }, { 66, "seqctrl_gate_globalstep" }, { 67, "seq_reset" },
        { 72, "seq_mode" }, { 75, "snapshot_snap" }, { 76, "seq_pshift" }, { 82, "seq_midich" },
        { 85, "step16_revskip" },
    };
    for (auto [index, id] : spots)
        EXPECT_EQ (data.parameterIds[index], id) << index;
}

TEST_F (SeqCtrlFixture, StoresEachIdIntoItsFieldOfTheGivenRow)
{
    // Each entry gives id, incoming value, row, stored value and the field to read. Out-of-range
    // values are held at the nearest limit (30 to 24, -3 to -1), whole-number fields drop the
    // fraction (5.9 to 5, 11.7 to 11), and a source that is not a number becomes 12, the upper
    // limit. The global-step switches turn on only above 0.5. seq_midich arrives counted from 0
    // and is stored from 1, so 15 becomes 16.
    expectStores (data, {
        { "seq_dir", 3.0, 0, 3.0, [] (auto& d) { return d.rows[0].direction.value.load(); } },
        { "seq_gate", 0.8, 2, 0.8f, [] (auto& d) { return d.rows[2].gate.value.load(); } },
        { "seq_pshift", -24.0, 5, -24.0, [] (auto& d) { return d.rows[5].pitchShift.value.load(); } },
        { "seq_pshift", 30.0, 5, 24.0, [] (auto& d) { return d.rows[5].pitchShift.value.load(); } },
        { "seq_reset", 1024.0, 1, 1024.0, [] (auto& d) { return d.rows[1].resetPeriod.value.load(); } },
        { "seq_size", notANumber, 3, 15.0, [] (auto& d) { return d.rows[3].size.value.load(); } },
        { "darkseq_oct2", 2.0, 11, 2.0, [] (auto& d) { return d.rows[11].darkOctave2.value.load(); } },
        { "seq_clkmul_modsrc2", 5.9, 0, 5.0, [] (auto& d) { return d.rows[0].clockMultiplier.mod.source2.load(); } },
        { "seq_dir_modsrc1", 40.0, 0, 12.0, [] (auto& d) { return d.rows[0].direction.mod.source1.load(); } },
        { "seq_dir_modsrc1", notANumber, 0, 12.0, [] (auto& d) { return d.rows[0].direction.mod.source1.load(); } },
        { "seq_acc_moddep1", -0.25, 7, -0.25, [] (auto& d) { return d.rows[7].accent.mod.depth1.load(); } },
        { "seq_acc_moddep2", -3.0, 7, -1.0, [] (auto& d) { return d.rows[7].accent.mod.depth2.load(); } },
        { "seqctrl_velo_globalstep", 0.51, 4, 1.0, [] (auto& d) { return d.rows[4].velocityGlobalStep.load(); } },
        { "seqctrl_gate_globalstep", 0.5, 4, 0.0, [] (auto& d) { return d.rows[4].gateGlobalStep.load(); } },
        { "step16_revskip", 1.0, 6, 1.0, [] (auto& d) { return d.rows[6].step16ReverseSkip.load(); } },
        { "seq_mode", 5.0, 0, 5.0, [] (auto& d) { return d.seqMode.load(); } },
        { "seq_clktype", 2.0, 0, 2.0, [] (auto& d) { return d.clockType.load(); } },
        { "snapshot_snap", 11.7, 0, 11.0, [] (auto& d) { return d.snapshotIndex.load(); } },
        { "snapshot_snap", 30.0, 0, 11.0, [] (auto& d) { return d.snapshotIndex.load(); } },
        { "seq_midich", 0.0, 0, 1.0, [] (auto& d) { return d.midiChannel.load(); } },
        { "seq_midich", 15.0, 0, 16.0, [] (auto& d) { return d.midiChannel.load(); } },
        { "seq_clkstrthostsync", 1.0, 0, 1.0, [] (auto& d) { return d.startPosHostSync.load(); } },
    });
    // A change lands in one row only.
    EXPECT_FLOAT_EQ (data.rows[0].gate.value.load(), 0.5f);
    EXPECT_FLOAT_EQ (data.rows[3].gate.value.load(), 0.5f);
}

TEST_F (SeqCtrlFixture, RoutingChangesKeepTheModulationFlagInStep)
{
    // The flag is true when some slot has both a source other than 0 and a depth other than 0.
    // Slot 2 gets depth 0.4 first, which is not enough, and then source 5, which completes it.
    auto& shuffle = data.rows[0].shuffle.mod;
    data.setParameterValue ("seq_shuffle_moddep2", 0.4, 0);
    EXPECT_FALSE (shuffle.modActive.load());
    data.setParameterValue ("seq_shuffle_modsrc2", 5.0, 0);
    EXPECT_TRUE (shuffle.modActive.load());
    data.setParameterValue ("seq_shuffle", 0.9, 0); // a value leaves the flag alone
    EXPECT_TRUE (shuffle.modActive.load());
    data.setParameterValue ("seq_shuffle_modsrc1", 3.0, 0);
    data.setParameterValue ("seq_shuffle_modsrc2", 0.0, 0);
    EXPECT_FALSE (shuffle.modActive.load()); // slot 1 has depth 0
    // A negative depth counts too: slot 1 now has source 3 and depth -0.5.
    data.setParameterValue ("seq_shuffle_moddep1", -0.5, 0);
    EXPECT_TRUE (shuffle.modActive.load());
    EXPECT_FALSE (data.rows[1].shuffle.mod.modActive.load());
}

TEST_F (SeqCtrlFixture, ClockSettingsAndRequestsFollowTheirOwnRules)
{
    // Clears the flag whatever it started as, so the next check sees only the seq_clock change.
    // Reading with exchange clears it again for the snapshot change.
    data.clockSettingsChanged.exchange (false);
    data.setParameterValue ("seq_clock", 5.0, 0);
    EXPECT_EQ (data.clockIndex.load(), 5);
    EXPECT_TRUE (data.clockSettingsChanged.exchange (false));
    data.setParameterValue ("snapshot_snap", 3.0, 0);
    EXPECT_TRUE (data.clockSettingsChanged.exchange (false));
    data.setParameterValue ("seq_midich", 3.0, 0);
    EXPECT_FALSE (data.clockSettingsChanged.load());

    data.setParameterValue ("seq_restart", 1.0, 0);
    data.setParameterValue ("seq_restart", 0.0, 0);
    EXPECT_TRUE (data.restartRequested.load()); // only the engine clears it
    EXPECT_FALSE (data.resyncRequested.load());

    // An id of another group and a third source slot are both refused with false.
    EXPECT_FALSE (data.handleParameterChange ("seq_pitch1", 3.0, 0));
    EXPECT_FALSE (data.handleParameterChange ("seq_dir_modsrc3", 3.0, 0));
}

TEST_F (SeqCtrlFixture, DefaultRowsSaveNoChildAndOneChangeSavesExactlyThatRow)
{
    EXPECT_EQ (savedRows (data).getType().toString(), "SeqCtrl_Snapshot");
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    EXPECT_EQ (data.snapshotTree.getNumProperties(), 0);

    data.setParameterValue ("seq_gate", 0.8, 4);
    const auto saved = savedRows (data);
    ASSERT_EQ (childTypes (saved), juce::StringArray ("snap5"));
    const auto child = saved.getChild (0);
    EXPECT_EQ (child.getNumProperties(), 93); // 92 row keys and the reverse-skip mode
    EXPECT_EQ (child.getNumProperties(), data.defaultTree.getNumProperties());
    for (auto key : { "seq_dir", "seq_dir_modactivestate", "seq_reset_modactivestate", "seq_pshift_moddep2",
                      "darkseq_knobrng_modsrc1", "seqctrl_gate_globalstep", "step16_revskip" })
        EXPECT_TRUE (child.hasProperty (key)) << key;
    // The value is held as a float, so the saved double is 0.8f widened, about 0.800000012, and
    // not 0.8.
    EXPECT_DOUBLE_EQ ((double) child["seq_gate"], (double) 0.8f);
    EXPECT_TRUE (child["seq_dir_modsrc1"].isInt());
}

TEST_F (SeqCtrlFixture, RoundTripsEveryRowFieldThroughXml)
{
    data.setParameterValue ("seq_dir", 4.0, 0);
    // A source and a depth in the same slot also set row 3's modulation flag, which must come back
    // with them.
    data.setParameterValue ("seq_reset_modsrc2", 12.0, 3);
    data.setParameterValue ("seq_reset_moddep2", -0.75, 3);
    data.setParameterValue ("darkseq_knobrng_moddep1", 0.125, 3);
    data.setParameterValue ("seqctrl_velo_globalstep", 1.0, 11);
    data.setParameterValue ("step16_revskip", 1.0, 8);
    data.setParameterValue ("seq_pshift", -7.0, 8);

    // A fresh group starts from the defaults, so the changes found in it after loading came from
    // the XML. Comparing the two saved trees covers all rows at once.
    SeqCtrlSnapshotData loaded;
    loaded.readFromValueTree (throughXml (savedRows (data)));
    EXPECT_TRUE (savedRows (loaded).isEquivalentTo (savedRows (data)));
    EXPECT_TRUE (loaded.rows[3].resetPeriod.mod.modActive.load());
    EXPECT_EQ (loaded.rows[8].step16ReverseSkip.load(), 1);
    EXPECT_EQ (loaded.rows[8].index, 8);
}

TEST_F (SeqCtrlFixture, ATreeWithOneChildPutsTheOtherRowsBackToTheirDefaults)
{
    // All rows start away from their default of 0.5, so a row the load skips would still show 0.9.
    // The one child, numbered 3, belongs to row 2.
    for (int row = 0; row < 12; ++row)
        data.setParameterValue ("seq_velo", 0.9, row);

    data.readFromValueTree (treeWith ("SeqCtrl_Snapshot", { childFrom (data.defaultTree, 3, { { "seq_velo", "0.25" } }) }));
    for (int row = 0; row < 12; ++row)
        EXPECT_FLOAT_EQ (data.rows[(size_t) row].velocity.value.load(), row == 2 ? 0.25f : 0.5f) << row;
}

TEST_F (SeqCtrlFixture, MissingKeysTakeTheirDefaultsAndBadValuesAreHeldInRange)
{
    // These two keys are left out of the child below; values other than their defaults show that
    // loading does not keep the old ones.
    data.setParameterValue ("seq_size", 3.0, 0);
    data.setParameterValue ("seq_clkmul", 0.9, 0);
    const auto child = childFrom (data.defaultTree, 1,
                                  { { "seq_gate", "abc" }, { "seq_dir", "nan" }, { "seq_strt", "1e9" },
                                    { "seq_pshift", "-inf" }, { "seq_velo_modsrc1", "99" }, { "seq_velo_moddep1", "-7" },
                                    { "seq_acc_modsrc2", "-4" }, { "seq_acc_modactivestate", "0.51" },
                                    { "seqctrl_velo_globalstep", "0.5" }, { "step16_revskip", "3" } },
                                  { "seq_size", "seq_clkmul" });
    // The root's type is not checked: Anything loads as well.
    data.readFromValueTree (treeWith ("Anything", { child }));

    const auto& row = data.rows[0];
    EXPECT_FLOAT_EQ (row.size.value.load(), 15.0f);
    EXPECT_FLOAT_EQ (row.clockMultiplier.value.load(), 0.5f);
    EXPECT_FLOAT_EQ (row.gate.value.load(), 0.0f); // not a number reads as 0
    // Text reading as nan or -inf loads as 0, so seq_pshift becomes 0 and not its lower limit of
    // -24, while the finite 1e9 is held at 15.
    EXPECT_FLOAT_EQ (row.direction.value.load(), 0.0f);
    EXPECT_FLOAT_EQ (row.startStep.value.load(), 15.0f);
    EXPECT_FLOAT_EQ (row.pitchShift.value.load(), 0.0f);
    EXPECT_EQ (row.velocity.mod.source1.load(), 12);
    EXPECT_FLOAT_EQ (row.velocity.mod.depth1.load(), -1.0f);
    EXPECT_EQ (row.accent.mod.source2.load(), 0);
    EXPECT_TRUE (row.accent.mod.modActive.load()); // flags load as saved
    EXPECT_FALSE (row.velocityGlobalStep.load());
    EXPECT_EQ (row.step16ReverseSkip.load(), 1);
}

TEST_F (SeqCtrlFixture, AnInvalidTreeChangesNothing)
{
    data.setParameterValue ("seq_gate", 0.8, 6);
    // Row 6 was changed first because an invalid tree taken for an empty one would put it back to
    // 0.5.
    data.readFromValueTree (juce::ValueTree());
    EXPECT_FLOAT_EQ (data.rows[6].gate.value.load(), 0.8f);
}

TEST_F (SeqCtrlFixture, ResetRestoresEveryRowAndKeepsThePerformanceSettings)
{
    data.setParameterValue ("seq_clock", 3.0, 0);
    data.setParameterValue ("seq_midich", 9.0, 0);
    for (int row = 0; row < 12; ++row)
    {
        data.setParameterValue ("seq_size", 4.0, row);
        data.setParameterValue ("seq_dir_modsrc1", 2.0, row);
        data.setParameterValue ("seq_dir_moddep1", 0.5, row);
        data.setParameterValue ("step16_revskip", 1.0, row);
    }
    data.resetToDefaults();
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    EXPECT_FALSE (data.rows[7].direction.mod.modActive.load());
    EXPECT_EQ (data.rows[7].index, 7);
    // seq_clock and seq_midich lie outside the rows and survive; channel 9 reads back as 10
    // because channels are stored from 1.
    EXPECT_EQ (data.clockIndex.load(), 3);
    EXPECT_EQ (data.midiChannel.load(), 10);
}

TEST_F (SeqCtrlFixture, RowCopyTakesEveryFieldButTheIndex)
{
    data.setParameterValue ("seq_gate", 0.8, 2);
    data.setParameterValue ("seq_gate_modsrc1", 4.0, 2);
    data.setParameterValue ("seq_gate_moddep1", 0.3, 2);
    data.setParameterValue ("seqctrl_gate_globalstep", 1.0, 2);
    data.setParameterValue ("step16_revskip", 1.0, 2);

    // Row assignment copies values, routings, flags and switches but leaves the target's index, so
    // row 9 still saves as snap10.
    data.rows[9] = data.rows[2];
    EXPECT_EQ (data.rows[9].index, 9);
    EXPECT_FLOAT_EQ (data.rows[9].gate.value.load(), 0.8f);
    EXPECT_EQ (data.rows[9].gate.mod.source1.load(), 4);
    EXPECT_TRUE (data.rows[9].gate.mod.modActive.load());
    EXPECT_TRUE (data.rows[9].gateGlobalStep.load());
    EXPECT_EQ (data.rows[9].step16ReverseSkip.load(), 1);

    const auto saved = savedRows (data);
    ASSERT_EQ (childTypes (saved), juce::StringArray ({ "snap3", "snap10" }));
}
