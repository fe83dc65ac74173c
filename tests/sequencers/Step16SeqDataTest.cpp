/*
 * Checks the Step16 pattern block without an engine: storing parameters, deriving the modulation
 * flags, and saving, loading, copying and resetting its rows. The fixture registers the parameter
 * ids before each test. Changes go in by id and are read from the row fields, or from the tree
 * that the block writes. Saved trees also serve to compare whole blocks, since a row at its
 * defaults writes no child. Ids and "snap" children count from 1, rows and step arrays from 0.
 */
#include <gtest/gtest.h>

#include "PatternTreeTestSupport.h"
#include "sequencers/Step16SeqData.h"

#include <limits>

using namespace patterntest;

namespace
{
const double notANumber = std::numeric_limits<double>::quiet_NaN();

using Step16Fixture = BlockFixture<Step16SeqData>;
} // namespace

TEST_F (Step16Fixture, StoresEachIdIntoItsFieldStepAndSlot)
{
    // Four values and three step settings give 7 x 16 ids, pitch adds 4 x 16 for its two
    // modulation slots, and velocity, octave and gate add 2 x 16 each: 112 + 64 + 96 = 272. The
    // positions fit pitches at 0 to 15, source pairs from 16 and depth pairs from 48, so
    // pitch3_moddep2 is at 48 + 2 x 2 + 1 = 53.
    ASSERT_EQ (data.parameterIds.size(), 272);
    EXPECT_EQ (data.parameterIds.indexOf ("step16_pitch3_moddep2"), 53);
    EXPECT_EQ (data.parameterIds.indexOf ("step16_gate7_modsrc1"), 198);
    EXPECT_EQ (data.parameterIds.indexOf ("step16_pitch1_modsrc2"), 17);
    EXPECT_EQ (data.parameterIds.indexOf ("step16_prob16"), 271);

    // Expected values such as 0.3f are floats because the fields are, and the comparison is made
    // in double. Whole-number fields drop the fraction (3.7 gives 3, 0.9 gives 0) and values
    // beyond a range stop at its end: source 12, action 7, octave 2. A NaN must not reach the
    // field, which still reads 0.63.
    expectStores (data, {
        { "step16_pitch3_moddep2", 0.3, 0, 0.3f, [] (auto& d) { return d.rows[0].pitchMod[2].depth2.load(); } },
        { "step16_gate7_modsrc1", 3.7, 1, 3.0, [] (auto& d) { return d.rows[1].gateMod[6].source1.load(); } },
        { "step16_gate5", 0.25, 7, 0.25, [] (auto& d) { return d.rows[7].gate[4].load(); } },
        { "step16_pitch16", 12.0, 11, 12.0, [] (auto& d) { return d.rows[11].pitch[15].load(); } },
        { "step16_oct2", -2.0, 3, -2.0, [] (auto& d) { return d.rows[3].octave[1].load(); } },
        { "step16_oct2", 9.0, 3, 2.0, [] (auto& d) { return d.rows[3].octave[1].load(); } },
        { "step16_velo1", notANumber, 3, 0.63f, [] (auto& d) { return d.rows[3].velocity[0].load(); } },
        { "step16_velo4_moddep1", -0.5, 2, -0.5, [] (auto& d) { return d.rows[2].velocityMod[3].depth1.load(); } },
        { "step16_oct9_modsrc1", 13.0, 2, 12.0, [] (auto& d) { return d.rows[2].octaveMod[8].source1.load(); } },
        { "step16_stepact4", 6.9, 5, 6.0, [] (auto& d) { return d.rows[5].stepAction[3].load(); } },
        { "step16_stepact4", 11.0, 5, 7.0, [] (auto& d) { return d.rows[5].stepAction[3].load(); } },
        { "step16_stepactdivmul12", 0.9, 5, 0.0, [] (auto& d) { return d.rows[5].stepActDivMul[11].load(); } },
        { "step16_prob8", 0.4, 9, 0.4f, [] (auto& d) { return d.rows[9].probability[7].load(); } },
    });
    EXPECT_FLOAT_EQ (data.rows[6].gate[4].load(), 0.5f); // other rows keep their values
    // The block must refuse ids it does not own, because SeqEngineFixture::set offers a refused id
    // to the next block. Velocity has no second modulation slot, so its modsrc2 is refused too.
    EXPECT_FALSE (data.handleParameterChange ("step16_lock3", 1.0, 0));
    EXPECT_FALSE (data.handleParameterChange ("step16_revskip", 1.0, 0));
    EXPECT_FALSE (data.handleParameterChange ("step16_velo4_modsrc2", 1.0, 0));
}

TEST_F (Step16Fixture, PitchFlagsWatchBothSlotsAndTheOthersTheirOne)
{
    auto& pitch3 = data.rows[0].pitchMod[2];
    // A slot is live when both its source and its depth are nonzero, so a source alone leaves the
    // flag off.
    data.setParameterValue ("step16_pitch3_modsrc2", 5.0, 0);
    EXPECT_FALSE (pitch3.modActive.load());
    data.setParameterValue ("step16_pitch3_moddep2", 0.3, 0);
    EXPECT_TRUE (pitch3.modActive.load());
    // Depth 2 stays at 0.3, but without a source the slot is dead. Slot 1 then turns the flag on
    // by itself.
    data.setParameterValue ("step16_pitch3_modsrc2", 0.0, 0);
    EXPECT_FALSE (pitch3.modActive.load());
    data.setParameterValue ("step16_pitch3_modsrc1", 1.0, 0);
    data.setParameterValue ("step16_pitch3_moddep1", 0.1, 0);
    EXPECT_TRUE (pitch3.modActive.load());
    EXPECT_FALSE (data.rows[0].pitchMod[3].modActive.load());

    auto& velo4 = data.rows[0].velocityMod[3];
    data.setParameterValue ("step16_velo4_modsrc1", 2.0, 0);
    // A negative depth modulates too, so the rule is nonzero, not above zero.
    data.setParameterValue ("step16_velo4_moddep1", -0.5, 0);
    EXPECT_TRUE (velo4.modActive.load());
    data.setParameterValue ("step16_velo4_moddep1", 0.0, 0);
    EXPECT_FALSE (velo4.modActive.load());
}

TEST_F (Step16Fixture, DefaultRowsSaveNoChildAndOneChangeSavesThatRowWithEveryKey)
{
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    // The 272 parameters plus one modulation flag for each of the 4 x 16 modulated values make 336
    // keys.
    EXPECT_EQ (data.defaultTree.getNumProperties(), 336);

    data.setParameterValue ("step16_velo1", 0.625, 0); // the parameter's default differs from the row's
    const auto saved = savedRows (data);
    ASSERT_EQ (childTypes (saved), juce::StringArray ("snap1"));
    const auto child = saved.getChild (0);
    EXPECT_EQ (child.getNumProperties(), 336);
    EXPECT_DOUBLE_EQ ((double) child["step16_velo1"], 0.625);
    // The types are checked on the tree in memory, because a trip through XML turns properties
    // into text.
    EXPECT_TRUE (child["step16_pitch_modactivestate1"].isBool());
    EXPECT_TRUE (child["step16_stepact1"].isInt());
    EXPECT_TRUE (child.hasProperty ("step16_pitch16_moddep2"));
    EXPECT_FALSE (child.hasProperty ("step16_oct16_moddep2"));
}

TEST_F (Step16Fixture, RoundTripsEveryFieldThroughXml)
{
    data.setParameterValue ("step16_pitch5", 7.0, 2);
    data.setParameterValue ("step16_pitch5_modsrc2", 9.0, 2);
    data.setParameterValue ("step16_pitch5_moddep2", -0.8, 2);
    data.setParameterValue ("step16_gate16_modsrc1", 12.0, 2);
    data.setParameterValue ("step16_gate16_moddep1", 0.2, 2);
    data.setParameterValue ("step16_stepact2", 5.0, 10);
    data.setParameterValue ("step16_stepactdivmul2", 1.0, 10);
    data.setParameterValue ("step16_prob1", 0.1, 10);

    Step16SeqData loaded;
    // The loaded block has only what the tree carries. Both sides are compared through the writer,
    // so the text from XML counts only after it has been read back into fields.
    loaded.readFromValueTree (throughXml (savedRows (data)));
    EXPECT_TRUE (savedRows (loaded).isEquivalentTo (savedRows (data)));
    EXPECT_TRUE (loaded.rows[2].pitchMod[4].modActive.load());
    EXPECT_TRUE (loaded.rows[2].gateMod[15].modActive.load());
}

TEST_F (Step16Fixture, ReadsOneChildAndFillsMissingOrBadKeysSafely)
{
    // A value other than the default in all twelve rows shows whether loading resets the rows that
    // have no child in the tree.
    for (int row = 0; row < 12; ++row)
        data.setParameterValue ("step16_stepact1", 3.0, row);

    // Child number 3 belongs to row 2. Its changed values are strings, as a state loaded from XML
    // holds them.
    const auto child = childFrom (data.defaultTree, 3,
                                  { { "step16_stepact2", "4.5" }, { "step16_pitch_modactivestate1", "0.5" },
                                    { "step16_oct_modactivestate1", "0.51" }, { "step16_pitch1", "seven" },
                                    { "step16_gate2", "nan" }, { "step16_oct3", "-99" }, { "step16_stepact5", "-3" },
                                    { "step16_pitch1_modsrc1", "1000000000000" } },
                                  { "step16_velo1", "step16_prob1", "step16_stepact1" });
    data.readFromValueTree (treeWith ("Step16_Snapshot", { child }));

    const auto& row = data.rows[2];
    EXPECT_EQ (row.stepAction[1].load(), 4);
    // A flag reads as on only above 0.5, so "0.5" is off and "0.51" is on. The octave flag comes
    // on although its source and depth are at their defaults, so loading takes the stored flag and
    // does not work it out again.
    EXPECT_FALSE (row.pitchMod[0].modActive.load());
    EXPECT_TRUE (row.octaveMod[0].modActive.load());
    // Text that is no number reads as 0, while "nan" gives the gate its default of 0.5.
    EXPECT_FLOAT_EQ (row.pitch[0].load(), 0.0f);
    EXPECT_FLOAT_EQ (row.gate[1].load(), 0.5f);
    EXPECT_FLOAT_EQ (row.octave[2].load(), -2.0f);
    EXPECT_EQ (row.stepAction[4].load(), 0);
    // 1000000000000 does not fit in an int, yet it must end at the top of the range, 12.
    EXPECT_EQ (row.pitchMod[0].source1.load(), 12);
    EXPECT_FLOAT_EQ (row.velocity[0].load(), 0.63f);
    EXPECT_FLOAT_EQ (row.probability[0].load(), 1.0f);
    EXPECT_EQ (row.stepAction[0].load(), 0); // a missing step action plays as Normal, like a missing row

    for (int r : { 0, 1, 3, 11 })
        EXPECT_EQ (data.rows[(size_t) r].stepAction[0].load(), 0) << r;
}

TEST_F (Step16Fixture, ResetAndRowCopy)
{
    data.setParameterValue ("step16_pitch3", 4.0, 2);
    data.setParameterValue ("step16_oct3_modsrc1", 4.0, 2);
    data.setParameterValue ("step16_oct3_moddep1", 0.7, 2);
    data.setParameterValue ("step16_stepactdivmul3", 1.0, 2);

    data.rows[9] = data.rows[2];
    // Assigning a row to itself must leave its values as they are.
    data.rows[9] = data.rows[9];
    // The index belongs to the position in the block, not to the contents, so neither a copy nor a
    // reset may change it. The copy of row 2 is therefore saved as snap10, beside snap3.
    EXPECT_EQ (data.rows[9].index, 9);
    EXPECT_FLOAT_EQ (data.rows[9].pitch[2].load(), 4.0f);
    EXPECT_TRUE (data.rows[9].octaveMod[2].modActive.load());
    EXPECT_EQ (data.rows[9].stepActDivMul[2].load(), 1);
    EXPECT_EQ (childTypes (savedRows (data)), juce::StringArray ({ "snap3", "snap10" }));

    data.resetToDefaults();
    EXPECT_EQ (savedRows (data).getNumChildren(), 0);
    EXPECT_FALSE (data.rows[9].octaveMod[2].modActive.load());
    EXPECT_FLOAT_EQ (data.rows[9].velocity[0].load(), 0.63f);
    EXPECT_EQ (data.rows[9].index, 9);
}
