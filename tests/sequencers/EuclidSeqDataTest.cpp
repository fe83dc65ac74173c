/*
 * Checks the stored side of the Euclidean sequencer: how ids map to rows and tracks, how rows are
 * saved and loaded, and how the block signals the engine and the editor. Each track has one
 * recompute flag shared by all rows, which is raised by a change to the rhythm, a load, a reset or
 * a row copy. A new block starts with all of them raised, so a test must lower them before it can
 * see what an action raises. Finished patterns travel the other way: they are published with their
 * rotations and taken once by the reader.
 */
#include <gtest/gtest.h>

#include "PatternTreeTestSupport.h"
#include "sequencers/EuclidSeqData.h"


using namespace patterntest;

namespace
{
// Holds a block whose recompute flags are already lowered, with helpers to lower and inspect them.
// The two queries are not opposites: with only some flags raised, anyRequest is true and
// allRequests is false. Tests therefore use the first to show that nothing was requested and the
// second to show that no track was left out.
struct EuclidFixture : BlockFixture<EuclidSeqData>
{
    EuclidFixture() { clearRequests(); }

    void clearRequests()
    {
        for (auto& flag : data.recomputePattern)
            flag.exchange (false);
    }

    bool anyRequest() const
    {
        for (auto& flag : data.recomputePattern)
            if (flag.load())
                return true;
        return false;
    }

    bool allRequests() const
    {
        for (auto& flag : data.recomputePattern)
            if (! flag.load())
                return false;
        return true;
    }
};
} // namespace

TEST (EuclidSeqData, StartsWithEveryPatternRequested)
{
    // This test needs its own block, because the fixture lowers the flags that are checked here.
    EuclidSeqData fresh;
    for (auto& flag : fresh.recomputePattern)
        EXPECT_TRUE (flag.load());
    EXPECT_FALSE (fresh.publishedChanged());
}

TEST_F (EuclidFixture, StoresEachIdIntoItsTrackFieldAndSlot)
{
    // Each track takes 44 ids: three plain settings, eight values with two sources and two depths
    // each (8 * 5 = 40), and prob. Steps of track 1 therefore sits at 3, prob at 43, and track 2
    // starts at 44.
    ASSERT_EQ (data.parameterIds.size(), 176);
    EXPECT_EQ (data.parameterIds[3], "euclid_trk1_steps");
    EXPECT_EQ (data.parameterIds[4], "euclid_trk1_steps_modsrc1");
    EXPECT_EQ (data.parameterIds[43], "euclid_trk1_prob");
    EXPECT_EQ (data.parameterIds[44], "euclid_trk2_onoff");
    EXPECT_EQ (data.parameterIds[175], "euclid_trk4_prob");

    // The two switches read a fraction differently: 0.3 turns relative mode on but leaves the
    // track off. Sources drop their fraction, so 4.8 gives 4, and a pitch of 200 is held at 127.
    // The number after the value is the row.
    expectStores (data, {
        { "euclid_trk2_prelmode", 0.3, 0, 1.0, [] (auto& d) { return d.rows[0].tracks[1].relativeMode.load(); } },
        { "euclid_trk2_onoff", 0.3, 0, 0.0, [] (auto& d) { return d.rows[0].tracks[1].on.load(); } },
        { "euclid_trk1_pmodrng", 3.0, 2, 3.0, [] (auto& d) { return d.rows[2].tracks[0].pitchModRange.load(); } },
        { "euclid_trk3_steps", 9.0, 2, 9.0, [] (auto& d) { return d.rows[2].tracks[2].steps.value.load(); } },
        { "euclid_trk4_pitch", 200.0, 5, 127.0, [] (auto& d) { return d.rows[5].tracks[3].pitch.value.load(); } },
        { "euclid_trk4_pshift", -60.0, 5, -60.0, [] (auto& d) { return d.rows[5].tracks[3].pitchShift.value.load(); } },
        { "euclid_trk1_velo_modsrc2", 4.8, 7, 4.0, [] (auto& d) { return d.rows[7].tracks[0].velocity.mod.source2.load(); } },
        { "euclid_trk2_gate_moddep1", -0.4, 7, -0.4f, [] (auto& d) { return d.rows[7].tracks[1].gate.mod.depth1.load(); } },
        { "euclid_trk3_acc", 15.0, 11, 15.0, [] (auto& d) { return d.rows[11].tracks[2].accent.value.load(); } },
        { "euclid_trk3_prob", 0.0, 0, 1.0, [] (auto& d) { return d.rows[0].tracks[2].on.load(); } }, // accepted, stores nothing
    });
    // There are only four tracks, and the on switch has no modulation slots, so both ids are
    // refused.
    EXPECT_FALSE (data.handleParameterChange ("euclid_trk5_steps", 1.0, 0));
    EXPECT_FALSE (data.handleParameterChange ("euclid_trk1_onoff_modsrc1", 1.0, 0));
}

TEST_F (EuclidFixture, OnlyRhythmChangesRequestThatTracksPattern)
{
    // Rotation and pitch do not change which hits are computed, so neither may raise a request.
    data.setParameterValue ("euclid_trk4_rot", 3.0, 0);
    data.setParameterValue ("euclid_trk4_pitch_modsrc1", 3.0, 0);
    EXPECT_FALSE (anyRequest());

    // The hits depend on the pulse and step values and also on their modulation, so a source or a
    // depth has to raise the request just as the value does.
    for (auto id : { "euclid_trk4_pulse", "euclid_trk4_pulse_modsrc2", "euclid_trk4_pulse_moddep1", "euclid_trk4_steps_moddep2" })
    {
        // The flags stay raised once set. Without lowering them each time, the first id would make
        // the check pass for the ones after it.
        clearRequests();
        data.setParameterValue (id, 1.0, 9); // any row: the request belongs to the track
        EXPECT_TRUE (data.recomputePattern[3].load()) << id;
        EXPECT_FALSE (data.recomputePattern[0].load() || data.recomputePattern[1].load() || data.recomputePattern[2].load());
    }
}

TEST_F (EuclidFixture, RoutingKeepsTheModulationFlagInStep)
{
    // A reference into the live row, so each check below sees the effect of the write before it.
    // The flag needs both a source and a depth other than 0, and it must drop again when the
    // source returns to 0.
    auto& mod = data.rows[0].tracks[1].rotation.mod;
    data.setParameterValue ("euclid_trk2_rot_modsrc1", 3.0, 0);
    EXPECT_FALSE (mod.modActive.load());
    data.setParameterValue ("euclid_trk2_rot_moddep1", 0.2, 0);
    EXPECT_TRUE (mod.modActive.load());
    data.setParameterValue ("euclid_trk2_rot_modsrc1", 0.0, 0);
    EXPECT_FALSE (mod.modActive.load());
}

TEST_F (EuclidFixture, DefaultRowsSaveNoChildAndOneChangeSavesThatRowWithEveryKey)
{
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    // The 176 ids less the four prob ids, which store nothing, leave 172 saved keys.
    ASSERT_EQ (data.defaultTree.getNumProperties(), 172);
    EXPECT_DOUBLE_EQ ((double) data.defaultTree["euclid_trk3_rot"], 6.0);
    EXPECT_DOUBLE_EQ ((double) data.defaultTree["euclid_trk4_pulse"], 5.0);

    // Row 2 is saved as snap3, since child names count from 1.
    data.setParameterValue ("euclid_trk2_steps", 3.0, 2);
    const auto saved = savedRows (data);
    ASSERT_EQ (childTypes (saved), juce::StringArray ("snap3"));
    const auto child = saved.getChild (0);
    EXPECT_EQ (child.getNumProperties(), 172);
    // The modulation flag is left out of the tree because it can be worked out from the saved
    // sources and depths.
    EXPECT_FALSE (child.hasProperty ("euclid_trk1_prob"));
    EXPECT_FALSE (child.hasProperty ("euclid_trk1_steps_modactivestate"));
    // Switches are written as doubles and sources as ints. The test fixes these types as part of
    // the saved form.
    EXPECT_TRUE (child["euclid_trk1_onoff"].isDouble());
    EXPECT_TRUE (child["euclid_trk4_pshift_modsrc2"].isInt());
}

TEST_F (EuclidFixture, ReadingRestoresRowsRecomputesFlagsAndRequestsEveryPattern)
{
    // Source and depth of the same slot are both set, so row 4 has an active flag that the load
    // must be able to rebuild.
    data.setParameterValue ("euclid_trk1_pitch_modsrc2", 6.0, 4);
    data.setParameterValue ("euclid_trk1_pitch_moddep2", 0.5, 4);
    data.setParameterValue ("euclid_trk3_onoff", 0.0, 4);
    data.setParameterValue ("euclid_trk3_prelmode", 1.0, 4);
    data.setParameterValue ("euclid_trk2_pmodrng", 2.0, 11);
    const auto saved = throughXml (savedRows (data));

    EuclidSeqData loaded;
    // A new block starts with the flags raised. Lowering them first makes the check after the load
    // prove that reading raised them.
    for (auto& flag : loaded.recomputePattern)
        flag.exchange (false);
    loaded.readFromValueTree (saved);
    EXPECT_TRUE (savedRows (loaded).isEquivalentTo (savedRows (data)));
    EXPECT_TRUE (loaded.rows[4].tracks[0].pitch.mod.modActive.load()); // not in the tree: recomputed
    for (auto& flag : loaded.recomputePattern)
        EXPECT_TRUE (flag.load());

    // One child only, with a missing key and values out of range.
    clearRequests();
    // Row 4 is changed again and has no child in the tree that follows, so the load has to put it
    // back to its defaults and not leave the old values standing.
    data.setParameterValue ("euclid_trk3_steps", 1.0, 4);
    // The child is number 2 and fills row 1. It lacks the pitch of track 3 and carries values
    // outside their ranges.
    data.readFromValueTree (treeWith ("Euclid_Snapshot",
                                      { childFrom (data.defaultTree, 2,
                                                   { { "euclid_trk2_prelmode", "0.3" }, { "euclid_trk2_onoff", "0.3" },
                                                     { "euclid_trk1_steps", "40" }, { "euclid_trk1_pulse_modsrc1", "-2" } },
                                                   { "euclid_trk3_pitch" }) }));
    EXPECT_TRUE (allRequests());
    const auto& row1 = data.rows[1];
    // A relative mode of 0.3 read from a tree is off, whereas the same number arriving as a
    // parameter change turns it on.
    EXPECT_FALSE (row1.tracks[1].relativeMode.load());
    EXPECT_FALSE (row1.tracks[1].on.load());
    // A stored 40 is held at 15, the setting for sixteen steps, and a source of -2 becomes 0. The
    // missing pitch takes the default of its own track, 67.
    EXPECT_FLOAT_EQ (row1.tracks[0].steps.value.load(), 15.0f);
    EXPECT_EQ (row1.tracks[0].pulses.mod.source1.load(), 0);
    EXPECT_FLOAT_EQ (row1.tracks[2].pitch.value.load(), 67.0f);

    const auto& row4 = data.rows[4].tracks[2]; // no child: the per-track defaults
    EXPECT_FLOAT_EQ (row4.steps.value.load(), 11.0f);
    EXPECT_FLOAT_EQ (row4.pulses.value.load(), 2.0f);
    EXPECT_FLOAT_EQ (row4.rotation.value.load(), 6.0f);
    EXPECT_FLOAT_EQ (row4.pitch.value.load(), 67.0f);
    EXPECT_TRUE (row4.on.load());

    clearRequests();
    // An invalid tree raises no request, in contrast to a tree that holds only some of the rows.
    data.readFromValueTree (juce::ValueTree());
    EXPECT_FALSE (anyRequest());
}

TEST_F (EuclidFixture, ResetIsCompleteAndRequestsEveryPattern)
{
    // Row 6 gets a switched-off track, a changed value and an active modulation, so a reset that
    // missed any of these kinds of field would show.
    data.setParameterValue ("euclid_trk2_onoff", 0.0, 6);
    data.setParameterValue ("euclid_trk2_velo", 0.1, 6);
    data.setParameterValue ("euclid_trk2_velo_modsrc1", 2.0, 6);
    data.setParameterValue ("euclid_trk2_velo_moddep1", 0.3, 6);
    // The writes above changed no rhythm setting, but the flags are lowered here so that the later
    // check depends on the reset alone.
    clearRequests();

    data.resetToDefaults();
    EXPECT_TRUE (allRequests());
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    EXPECT_TRUE (data.rows[6].tracks[1].on.load());
    EXPECT_FALSE (data.rows[6].tracks[1].velocity.mod.modActive.load());
    // The index says which row this is, and resetting its contents must leave it alone.
    EXPECT_EQ (data.rows[6].index, 6);
}

TEST_F (EuclidFixture, RowCopyKeepsTheIndexCopiesFlagsAndRequestsEveryPattern)
{
    data.setParameterValue ("euclid_trk1_pulse", 7.0, 2);
    // Source and depth together make the gate flag active in row 2. The copy has to carry that
    // flag, as no later write to row 9 would set it.
    data.setParameterValue ("euclid_trk1_gate_modsrc1", 2.0, 2);
    data.setParameterValue ("euclid_trk1_gate_moddep1", 0.3, 2);
    clearRequests();

    data.copyRow (2, 9);
    // The flags name a track and not a row, so a copy raises all four, whatever the row it writes
    // to.
    EXPECT_TRUE (allRequests());
    EXPECT_EQ (data.rows[9].index, 9);
    EXPECT_FLOAT_EQ (data.rows[9].tracks[0].pulses.value.load(), 7.0f);
    EXPECT_TRUE (data.rows[9].tracks[0].gate.mod.modActive.load());
    // Both the source row 2 and the target row 9 now differ from the defaults, so both are saved.
    EXPECT_EQ (childTypes (savedRows (data)), juce::StringArray ({ "snap3", "snap10" }));
}

TEST (EuclidPublishedPatterns, ReachTheEditorRotatedAndWhole)
{
    EuclidSeqData data;
    EuclidPatterns in;
    // Here lengths are real step counts, not the stored settings one below them.
    in.lengths = { 8, 8, 12, 1 };
    in.hits[0] = { 1, 0, 0, 1, 0, 0, 1, 0 };
    in.hits[1] = { 1, 0, 0, 0, 1, 0, 0, 0 };
    in.hits[2] = { 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 };
    in.hits[3] = { 1 };

    EuclidPatterns out;
    EXPECT_FALSE (data.takePublishedPatterns (out));

    // The rotation is applied on publishing and moves hits to later steps, wrapping at each
    // track's own length. The hits of track 2 go from 0 and 4 to 2 and 6. Track 4 has a single
    // step, so a rotation of 5 leaves its hit in place.
    data.publishPatterns (in, { 0, 2, 6, 5 });
    EXPECT_TRUE (data.publishedChanged());
    ASSERT_TRUE (data.takePublishedPatterns (out));
    EXPECT_FALSE (data.publishedChanged());
    EXPECT_EQ (out.lengths, in.lengths);
    EXPECT_EQ (out.hits[0], in.hits[0]);
    const std::array<uint8_t, 16> track2 { 0, 0, 1, 0, 0, 0, 1, 0 };
    const std::array<uint8_t, 16> track3 { 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0 };
    EXPECT_EQ (out.hits[1], track2);
    EXPECT_EQ (out.hits[2], track3);
    EXPECT_EQ (out.hits[3][0], 1);
    // Taking a set uses it up, so a second call finds nothing until the next publication.
    EXPECT_FALSE (data.takePublishedPatterns (out));

    // Only the newest of several publications arrives; odd lengths and rotations are held in range.
    data.publishPatterns (in, { 1, 1, 1, 1 });
    // Lengths are held to 1 to 16, so 0 becomes 1 and 40 becomes 16. The range matters because
    // positions are wrapped at the length and each pattern has sixteen entries.
    in.lengths = { 0, 40, 4, 4 };
    in.hits[2] = { 1, 1, 0, 0 };
    data.publishPatterns (in, { 0, 0, -1, 0 });
    ASSERT_TRUE (data.takePublishedPatterns (out));
    EXPECT_EQ (out.lengths[0], 1);
    EXPECT_EQ (out.lengths[1], 16);
    // A rotation of -1 moves hits one step earlier: 1100 becomes 1001, with the hit on step 0
    // wrapping to step 3.
    const std::array<uint8_t, 16> rotatedLeft { 1, 0, 0, 1 };
    EXPECT_EQ (out.hits[2], rotatedLeft);
}
