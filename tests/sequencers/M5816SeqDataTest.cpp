/*
 * Checks a row block with sixteen steps and up to four sub-steps in each: where its ids sit, how
 * values are converted, and how rows are saved, loaded, copied and reset. Unlike a block that
 * leaves out default rows, this one writes twelve full rows at every save. Values arrive by two
 * routes, by parameter id and by tree key, and the two don't convert alike, so they are tested
 * apart. The routing flags follow stored sources and depths, while a loaded flag is taken as it
 * stands.
 */
#include "PatternBlockTestSupport.h"

#include "sequencers/M5816SeqData.h"


using namespace PatternBlockTestSupport;

namespace
{
    struct M5816Fixture : ::testing::Test
    {
        M5816Fixture() { block.initParameterIds(); }
        M5816SeqData block;
    };

    void expectRowDefaults (const M5816Snapshot& r)
    {
        // A newly built row serves as the reference, so the defaults aren't repeated here. The
        // comparison is by saved keys, so the differing row index doesn't disturb it.
        const M5816Snapshot fresh (0);
        EXPECT_TRUE (keysOf (r).isEquivalentTo (keysOf (fresh))) << "row " << r.index;
    }
}

TEST_F (M5816Fixture, EachIdStoresIntoItsFieldConverted)
{
    // The groups follow each other in runs of sixteen steps, and the slots or sub-steps of one
    // step stay together. Pitch has two slots, so its sources fill 16 to 47. The sub-step switches
    // start at 240, four to a step, which puts the second one of step 3 at 240 + 2 x 4 + 1 = 249.
    // The joins follow at 304 with three to a step, ending at 304 + 15 x 3 + 2 = 351.
    ASSERT_EQ (block.parameterIds.size(), 416);
    expectIdPositions (block, {
        { "m5816_pitch1_modsrc2", 17 }, { "m5816_pitch1_moddep1", 48 }, { "m5816_oct1", 80 }, { "m5816_velo1_modsrc1", 144 },
        { "m5816_gate16_moddep1", 223 }, { "m5816_scount1", 224 }, { "m5816_step3_subonoff2", 249 },
        { "m5816_step16_subconnect3", 351 }, { "m5816_sld1", 352 }, { "m5816_on1", 384 }, { "m5816_prob16", 415 },
    });

    // Pitch sources lie in one flat array, two to a step, so slot 2 of step 3 is element 2 x 2 + 1
    // = 5. Step actions lose their fraction and stay within 0 to 6, so 5.9 gives 5 and 11 gives 6.
    // A switch sent 0.5 by id ends up off.
    expectStores<M5816SeqData, M5816Snapshot> (block, 7, {
        { "m5816_pitch2", 11.0, [] (auto& r) { return r.pitch[1].load(); }, 11.0 },
        { "m5816_pitch3_modsrc2", 3.7, [] (auto& r) { return r.pitchSource[5].load(); }, 3.0 },
        { "m5816_oct4_moddep1", -0.75, [] (auto& r) { return r.octaveDepth[3].load(); }, -0.75 },
        { "m5816_velo4", 0.9, [] (auto& r) { return r.velocity[3].load(); }, 0.9 },
        { "m5816_gate7_modsrc1", 4.0, [] (auto& r) { return r.gateSource[6].load(); }, 4.0 },
        { "m5816_scount9", 5.9, [] (auto& r) { return r.stepAction[8].load(); }, 5.0 },
        { "m5816_scount9", 11.0, [] (auto& r) { return r.stepAction[8].load(); }, 6.0 },
        { "m5816_step3_subonoff2", 0.5, [] (auto& r) { return r.subStepOn[2][1].load(); }, 0.0 },
        { "m5816_step16_subconnect3", 1.0, [] (auto& r) { return r.subStepConnect[15][2].load(); }, 1.0 },
        { "m5816_skip12", 1.0, [] (auto& r) { return r.skip[11].load(); }, 1.0 },
        { "m5816_on5", 0.0, [] (auto& r) { return r.on[4].load(); }, 0.0 },
        { "m5816_prob1", 0.125, [] (auto& r) { return r.probability[0].load(); }, 0.125 },
    });

    // No other row may have been touched by the stores into row 7.
    for (int i = 0; i < 12; ++i)
        if (i != 7)
            expectRowDefaults (block.rows[(size_t) i]);
    EXPECT_FALSE (block.handleParameterChange ("m5816_lock1", 1.0, 0));
}

TEST_F (M5816Fixture, FlagsFollowTheirOwnValuesRouting)
{
    // A source without depth leaves the flag down, the depth raises it, and taking the source back
    // to 0 drops it again although the depth is still 0.3.
    expectFlagSteps<M5816SeqData, M5816Snapshot> (block, 0, [] (auto& r) { return r.pitchModActive[2].load(); }, {
        { "m5816_pitch3_modsrc2", 5.0, false },
        { "m5816_pitch3_moddep2", 0.3, true },
        { "m5816_pitch3_modsrc2", 0.0, false },
    });

    block.setParameterValue ("m5816_velo4_modsrc1", 2.0, 0);
    block.setParameterValue ("m5816_velo4_moddep1", -0.5, 0);
    EXPECT_TRUE (block.rows[0].velocityModActive[3].load());

    block.setParameterValue ("m5816_gate7_modsrc1", 4.0, 0);
    block.setParameterValue ("m5816_gate7_moddep1", -0.25, 0);
    EXPECT_TRUE (block.rows[0].gateModActive[6].load());
    // Element 6 exists in the velocity and octave groups too, so a flag wired to the wrong group
    // would show up here.
    EXPECT_FALSE (block.rows[0].velocityModActive[6].load());
    EXPECT_FALSE (block.rows[0].octaveModActive[6].load());
}

TEST_F (M5816Fixture, EverySaveWritesAllTwelveRowsInFull)
{
    const auto tree = saveThroughXml (block);
    EXPECT_EQ (block.snapshotTree.getType().toString(), "M5816_Snapshot");
    // A saved row has 30 keys per step, 480 in total, of which seven belong to sub-steps: four
    // switches and three joins. The default tree has 23 per step, which is seven fewer.
    EXPECT_EQ (block.defaultTree.getNumProperties(), 16 * 23);
    ASSERT_EQ (block.snapshotTree.getNumChildren(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (block.snapshotTree.getChild (i).getType().toString(), "snap" + juce::String (i + 1));
        EXPECT_EQ (block.snapshotTree.getChild (i).getNumProperties(), 480);
    }

    const auto snap = block.snapshotTree.getChild (0);
    // Pins the order of the keys within a step. The action comes last before the sub-step keys,
    // and from position 23 switches and joins alternate until the fourth switch at 29, which has
    // no join after it.
    EXPECT_EQ (snap.getPropertyName (9).toString(), "m5816_pitch1_modsrc1");
    EXPECT_EQ (snap.getPropertyName (22).toString(), "m5816_scount1");
    EXPECT_EQ (snap.getPropertyName (23).toString(), "m5816_step1_subonoff1");
    EXPECT_EQ (snap.getPropertyName (24).toString(), "m5816_step1_subconnect1");
    EXPECT_EQ (snap.getPropertyName (29).toString(), "m5816_step1_subonoff4");
    // The types are checked on the block's own tree, where values are still numbers and booleans.
    // After XML they are text, which is what the load below has to cope with.
    EXPECT_TRUE (snap["m5816_scount1"].isInt());
    EXPECT_TRUE (snap["m5816_pitch_modactivestate1"].isBool());
    EXPECT_TRUE (snap["m5816_velo1"].isDouble());

    M5816SeqData loaded;
    loaded.readFromValueTree (tree);
    expectSameRows (block, loaded);
}

TEST_F (M5816Fixture, EveryValueSurvivesASaveAndLoadThroughXml)
{
    setEveryParameter (block, 3, 1.0);
    // Sub-steps are on by default, so storing 1.0 into them changes nothing. Switching one off
    // gives the load a value that a default could not imitate.
    block.setParameterValue ("m5816_step2_subonoff3", 0.0, 3);
    block.setParameterValue ("m5816_velo2", 0.33, 10);

    M5816SeqData loaded;
    loaded.readFromValueTree (saveThroughXml (block));
    expectSameRows (block, loaded);
    EXPECT_TRUE (loaded.rows[3].subStepConnect[0][0].load());
    EXPECT_FALSE (loaded.rows[3].subStepOn[1][2].load());
    EXPECT_EQ (loaded.rows[3].stepAction[0].load(), 1);
}

TEST_F (M5816Fixture, MissingRowsAndSubStepKeysReadAsTheRowDefaults)
{
    // Joins are off by default. Setting one in every row makes any value that outlives the load
    // visible.
    for (auto& r : block.rows)
        r.subStepConnect[0][0] = true;

    juce::ValueTree tree ("M5816_Snapshot");
    juce::ValueTree snap3 ("snap3");
    // The number is stored as text, the form it has after being read from XML. snap3 fills row 2,
    // where every other key is missing.
    snap3.setProperty ("m5816_pitch1", "4", nullptr);
    tree.appendChild (snap3, nullptr);
    block.readFromValueTree (tree);

    EXPECT_FLOAT_EQ (block.rows[2].pitch[0].load(), 4.0f);
    for (int i = 0; i < 12; ++i)
    {
        if (i != 2)
            expectRowDefaults (block.rows[(size_t) i]);
        for (int s = 0; s < 16; ++s)
        {
            EXPECT_TRUE (block.rows[(size_t) i].subStepOn[s][3].load());
            EXPECT_FALSE (block.rows[(size_t) i].subStepConnect[s][0].load()) << "row " << i << " step " << s;
        }
    }
}

TEST_F (M5816Fixture, KeysAreParsedPerKindAndClamped)
{
    // The kinds differ in how they read text. Numbers are clamped, and "nan" gives the default
    // action 3 instead of 0. The same "0.5" leaves a routing flag off but turns a sub-step switch
    // on, whereas 0.5 sent to that switch by id turned it off. Merging these readings would change
    // how existing trees load.
    expectKeyReads<M5816Snapshot> (block.rows[0], {
        { "m5816_scount4", "4.5", [] (auto& r) { return r.stepAction[3].load(); }, 4.0 },
        { "m5816_scount4", "9", [] (auto& r) { return r.stepAction[3].load(); }, 6.0 },
        { "m5816_scount4", "-2", [] (auto& r) { return r.stepAction[3].load(); }, 0.0 },
        { "m5816_scount4", "nan", [] (auto& r) { return r.stepAction[3].load(); }, 3.0 },
        { "m5816_pitch_modactivestate4", "0.5", [] (auto& r) { return r.pitchModActive[3].load(); }, 0.0 },
        { "m5816_step4_subonoff1", "0.5", [] (auto& r) { return r.subStepOn[3][0].load(); }, 1.0 },
        { "m5816_step4_subonoff1", "off", [] (auto& r) { return r.subStepOn[3][0].load(); }, 0.0 },
        { "m5816_step4_subconnect2", "1", [] (auto& r) { return r.subStepConnect[3][1].load(); }, 1.0 },
        { "m5816_pitch4_modsrc1", "77", [] (auto& r) { return r.pitchSource[6].load(); }, 12.0 },
        { "m5816_gate4", "2.5", [] (auto& r) { return r.gate[3].load(); }, 1.0 },
        { "m5816_velo4", "", [] (auto& r) { return r.velocity[3].load(); }, 0.0 },
    });
}

TEST_F (M5816Fixture, LoadedFlagsStayUntilTheirRoutingIsStored)
{
    // Storing the gate value must leave the loaded flag alone. Only the id of a source, which
    // belongs to the routing, has it worked out again.
    expectLoadedFlagKept<M5816SeqData, M5816Snapshot> (block, "m5816_gate_modactivestate2",
                                                        [] (auto& r) { return r.gateModActive[1].load(); },
                                                        "m5816_gate2", "m5816_gate2_modsrc1");
}

TEST_F (M5816Fixture, RowCopyTakesEveryFieldButTheIndexAndResetRestoresDefaults)
{
    // With 1.0 everywhere, sources and depths are both live, so the copy has raised flags to carry
    // over as well. The one switch turned off afterwards shows that the copy takes the actual
    // values and not defaults.
    setEveryParameter (block, 2, 1.0);
    block.setParameterValue ("m5816_step5_subonoff4", 0.0, 2);

    expectCopyKeepsIndex (block, 2, 9);
    EXPECT_FALSE (block.rows[9].subStepOn[4][3].load());
    EXPECT_TRUE (block.rows[9].velocityModActive[0].load());

    expectResetToFresh (block);
    EXPECT_FLOAT_EQ (block.rows[9].velocity[0].load(), 0.63f);
    EXPECT_EQ (block.rows[9].stepAction[0].load(), 3);
    EXPECT_FALSE (block.rows[9].subStepConnect[0][0].load());
}
