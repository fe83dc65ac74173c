// The fixed indices that code uses in place of IDs must name the entries they mean.
#include <gtest/gtest.h>

#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"

namespace
{
// Ties together a constant, a literal position and the ID that the table must hold there. The
// position is typed in, not computed, because comparing the constant with the table alone would
// miss a shift of both: with one entry added at the front and all constants raised by one, they
// would still agree, yet every literal here would be off by one.
struct NamedIndex
{
    // May be an expression, which tests a stride as well as a start: euclidTrack1 + 3 *
    // euclidTrackStride must come to 1463 + 3 * 44 = 1595, the first entry of track 4.
    int constant;
    int expected; // the position other code relies on
    const char* id;
};

namespace PI = ParameterIndex;

// Each row: the constant, the index it must hold, and the entry found there.
const NamedIndex namedIndices[] = {
    { PI::seqMode, 0, "seq_mode" },
    { PI::seqClock, 1, "seq_clock" },
    { PI::seqClockType, 2, "seq_clktype" },
    { PI::seqClockStartHostSync, 3, "seq_clkstrthostsync" },
    { PI::seqMidiChannel, 4, "seq_midich" },
    { PI::seqDir, 5, "seq_dir" },
    { PI::seqClockMul, 10, "seq_clkmul" },
    { PI::seqShuffle, 15, "seq_shuffle" },
    { PI::seqStart, 20, "seq_strt" },
    { PI::seqSize, 25, "seq_size" },
    { PI::seqVelo, 30, "seq_velo" },
    { PI::seqGate, 35, "seq_gate" },
    { PI::seqAcc, 40, "seq_acc" },
    { PI::seqReset, 45, "seq_reset" },
    { PI::darkDir1, 50, "darkseq_dir1" },
    { PI::darkDir2, 55, "darkseq_dir2" },
    { PI::darkOct1, 60, "darkseq_oct1" },
    { PI::darkOct2, 65, "darkseq_oct2" },
    { PI::darkKnobRange, 70, "darkseq_knobrng" },
    { PI::veloGlobalStep, 75, "seqctrl_velo_globalstep" },
    { PI::gateGlobalStep, 76, "seqctrl_gate_globalstep" },
    { PI::seqPitchShift, 77, "seq_pshift" },

    { PI::acidPitch1, 82, "seq_pitch1" },
    { PI::acidPitchSlots1, 98, "seq_pitch1_modsrc1" },
    { PI::acidOct1, 162, "seq_oct1" },
    { PI::acidOctSlots1, 178, "seq_oct1_modsrc1" },
    { PI::acidAcc1, 242, "seq_acc1" },
    { PI::acidAccSlots1, 258, "seq_acc1_modsrc1" },
    { PI::acidSlide1, 322, "seq_sld1" },
    { PI::acidSlideSlots1, 338, "seq_sld1_modsrc1" },
    { PI::acidOn1, 402, "seq_on1" },
    { PI::acidProbSlots1, 418, "seq_on1_modsrc1" },
    { PI::acidLock1, 482, "seq_lock1" },
    { PI::acidProb1, 498, "seq_prob1" },

    { PI::darkPitch1, 514, "darkseq_pitch1" },
    { PI::darkPitchSlots1, 530, "darkseq_pitch1_modsrc1" },
    { PI::darkButtonA1, 594, "darkseq_buttona1" },
    { PI::darkButtonB1, 610, "darkseq_buttonb1" },
    { PI::darkLock1, 626, "darkseq_lock1" },

    { PI::m5816Pitch1, 642, "m5816_pitch1" },
    { PI::m5816PitchSlots1, 658, "m5816_pitch1_modsrc1" },
    { PI::m5816Oct1, 722, "m5816_oct1" },
    { PI::m5816OctSlots1, 738, "m5816_oct1_modsrc1" },
    { PI::m5816Velo1, 770, "m5816_velo1" },
    { PI::m5816VeloSlots1, 786, "m5816_velo1_modsrc1" },
    { PI::m5816Gate1, 818, "m5816_gate1" },
    { PI::m5816GateSlots1, 834, "m5816_gate1_modsrc1" },
    { PI::m5816StepCount1, 866, "m5816_scount1" },
    { PI::m5816SubOnOff1, 882, "m5816_step1_subonoff1" },
    { PI::m5816SubConnect1, 946, "m5816_step1_subconnect1" },
    { PI::m5816Slide1, 994, "m5816_sld1" },
    { PI::m5816Skip1, 1010, "m5816_skip1" },
    { PI::m5816On1, 1026, "m5816_on1" },
    { PI::m5816Lock1, 1042, "m5816_lock1" },
    { PI::m5816Prob1, 1058, "m5816_prob1" },

    { PI::step16Pitch1, 1074, "step16_pitch1" },
    { PI::step16PitchSlots1, 1090, "step16_pitch1_modsrc1" },
    { PI::step16Oct1, 1154, "step16_oct1" },
    { PI::step16OctSlots1, 1170, "step16_oct1_modsrc1" },
    { PI::step16Velo1, 1202, "step16_velo1" },
    { PI::step16VeloSlots1, 1218, "step16_velo1_modsrc1" },
    { PI::step16Gate1, 1250, "step16_gate1" },
    { PI::step16GateSlots1, 1266, "step16_gate1_modsrc1" },
    { PI::step16StepAct1, 1298, "step16_stepact1" },
    { PI::step16StepActDivMul1, 1314, "step16_stepactdivmul1" },
    { PI::step16Lock1, 1330, "step16_lock1" },
    { PI::step16Prob1, 1346, "step16_prob1" },

    { PI::hexaPitch1, 1362, "hexa_pitch1" },
    { PI::hexaPitchSlots1, 1369, "hexa_pitch1_modsrc1" },
    { PI::hexaStepAct1, 1397, "hexa_stepact1" },
    { PI::hexaStepActSlots1, 1402, "hexa_stepact1_modsrc1" },
    { PI::hexaCenterStepAct1, 1412, "hexa_centerstepact1" },
    { PI::hexaCenterStepActSlots1, 1419, "hexa_centerstepact1_modsrc1" },
    { PI::hexaStepOct1, 1433, "hexa_stepoct1" },
    { PI::hexaStepOctSlots1, 1438, "hexa_stepoct1_modsrc1" },
    { PI::hexaTrigProb, 1448, "hexa_trigprob" },
    { PI::hexaSlurProb, 1453, "hexa_slurprob" },
    { PI::hexaAccProb, 1458, "hexa_accprob" },

    { PI::euclidTrack1, 1463, "euclid_trk1_onoff" },
    { PI::euclidTrack1 + PI::euclidTrackStride, 1507, "euclid_trk2_onoff" },
    { PI::euclidTrack1 + 3 * PI::euclidTrackStride, 1595, "euclid_trk4_onoff" },
    { PI::euclidTrack1Steps, 1466, "euclid_trk1_steps" },
    { PI::euclidTrack1Steps + 3 * PI::euclidTrackStride, 1598, "euclid_trk4_steps" },
    { PI::euclidTrack1Pulse + 2 * PI::euclidTrackStride, 1559, "euclid_trk3_pulse" },
    { PI::euclidTrack1Rotate + PI::euclidTrackStride, 1520, "euclid_trk2_rot" },
    { PI::euclidTrack1Prob, 1506, "euclid_trk1_prob" },

    { PI::modUnit1, 1639, "mod_unit1_onoff" },
    { PI::modUnit1 + 3 * PI::modUnitStride, 2074, "mod_unit4_onoff" },
    { PI::macro1, 2219, "mod_macro1" },

    { PI::snapshotSnap, 2227, "snapshot_snap" },
    { PI::snapshotSnapMidi, 2228, "snapshot_snapmidi" },
    { PI::chainerOnOff, 2229, "snapshot_chainer_onoff" },
    { PI::chainerSize, 2230, "snapshot_chainer_size" },
    { PI::chainerStepInc, 2231, "snapshot_chainer_stepinc" },
    { PI::chainerStep1, 2232, "snapshot_chainer_step1" },
    { PI::midiTrigOnOff, 2248, "miditrig_onoff" },
    { PI::midiTrigMode, 2249, "miditrig_mode" },

    { PI::midiFxFirst, 2250, "fx_oct_onoff" },
    { PI::midiFxEnd - 1, 2519, "fx_notegate_rnglo_moddep2" },
    { PI::fxTranspose, 2258, "fx_tp" },

    { PI::randomButton1, 2520, "rnd_button1" },
    { PI::recordLength, 2530, "record_leng" },
    { PI::seqRestart, 2531, "seq_restart" },
    { PI::seqResync, 2532, "seq_resync" },
    { PI::midiTrigGlobalLocal, 2537, "miditrig_glblcl" },
    { PI::midiTrigLocalNote, 2538, "miditrig_localnote" },
    { PI::randomTrigger1, 2539, "rndtrig1" },
    { PI::randomTriggerEnd - 1, 2547, "rndtrig9" },
    { PI::recArm, 2548, "rec_arm" },
    { PI::stepArrowLeft, 2549, "steparrow1" },
    { PI::stepArrowRight, 2550, "steparrow2" },
    { PI::stepArrowEnd - 1, 2550, "steparrow2" },
    { PI::step16RevSkip, 2551, "step16_revskip" },
    { PI::rowLock1, 2552, "paramhorilock1" },
    { PI::randomTriggerAll, 2561, "rndtrigall" },
    { PI::scale2OnOff, 2562, "fx_scale2_onoff" },
    { PI::scale2Root, 2563, "fx_scale2_root" },
    { PI::scale2RootShift, 2564, "fx_scale2_rootshft" },
    { PI::darkModWheelSnap, 2565, "darkseq_mwsnap" },
    { PI::midiTrigLock, 2566, "miditrig_lock" },
};
} // namespace

// Walks the rows with two checks that share the constant, so passing both means that constant,
// literal and table position are all equal.
TEST (ParameterIndices, EveryConstantNamesTheEntryItMeans)
{
    // Built once before the loop, since the rows only look things up in it.
    const ParameterTable table;
    for (const auto& row : namedIndices)
    {
        // Catches a constant that moved even if the table moved with it. EXPECT lets the loop go
        // on after a mismatch, so a single misplaced entry shows up as the full list of rows it
        // shifted, each labelled with its ID.
        EXPECT_EQ (row.constant, row.expected) << row.id;
        // Searches by ID instead of reading the entry at the index, so a failure prints where the
        // entry really is. For acidPitchSlots1 the search must return 98, which is the 16 pitches
        // after 82.
        EXPECT_EQ (table.indexOfId (row.id), row.constant) << row.id;
    }
}

// Checks the borders of ranges that loops walk with a less-than test. An end that is one too high
// would take in a neighbour, and one too low would drop the last member.
TEST (ParameterIndices, RangeEndsCloseTheirFamilies)
{
    // The ends are exclusive: the entry there belongs to something else.
    const ParameterTable table;
    // The last trigger, rndtrig9, is at 2547, so the end is 2548, where rec_arm sits.
    EXPECT_EQ (table.getId (ParameterIndex::randomTriggerEnd), "rec_arm");
    // 2548 - 2539 = 9, so end minus start is the number of triggers with no correction by one.
    EXPECT_EQ (ParameterIndex::randomTriggerEnd - ParameterIndex::randomTrigger1, 9);
    // The two step arrows are at 2549 and 2550, which puts the end at 2551.
    EXPECT_EQ (table.getId (ParameterIndex::stepArrowEnd), "step16_revskip");
    EXPECT_EQ (table.getId (ParameterIndex::midiFxEnd), "rnd_button1");
    // Covers 2250 to 2519 and tests every entry, because correct borders alone would not reveal a
    // foreign entry in the middle. The prefix does not define the range by itself: fx_scale2_onoff
    // at 2562 has it too but lies outside.
    for (int i = ParameterIndex::midiFxFirst; i < ParameterIndex::midiFxEnd; ++i)
        EXPECT_TRUE (table.getId (i).startsWith ("fx_")) << i;
    // Guards the lower border: 2249 must still belong to the MIDI trigger, so the range does not
    // start too late.
    EXPECT_EQ (table.getId (ParameterIndex::midiFxFirst - 1), "miditrig_mode");
}
