// Known entries of the parameter table: the first and last member of every
// family and each entry whose name, default or place departs from the rules.
#include <gtest/gtest.h>

#include "parameters/ParameterTable.h"

namespace
{
// The expected content of one table position, written out by hand so that it does not depend on
// how the table builds its entries. It has to stay an aggregate: the helpers below fill it with a
// braced list in member order, so adding a constructor or reordering the members changes what
// those lists mean. Two swapped floats would still compile and would only show as failing rows.
struct Entry
{
    // The position passed to the table's getters. Repeated groups sit at a fixed distance, which
    // helps when adding rows: euclid_trk1_steps at 1466 and euclid_trk2_steps at 1510 are 44
    // apart, and mod_unit1_onoff at 1639 and mod_unit2_onoff at 1784 are 145 apart. So
    // mod3_slfo_w9 is at 1678 + 2 * 145 + 8 = 1976.
    int index;
    // Unique within the list, unlike the name, and used for lookup in both directions. The pointer
    // refers to a string literal, so copies of an entry can share it without owning anything.
    const char* id;
    // Has to match the table letter for letter, including irregular forms such as "Mod1 PLFO
    // Saturetion", "Step Arrow LEft" or "FX Vel1ModS1". It can also differ from what the ID
    // suggests: seq_on1_modsrc1 is named "Acid Prob1 ModS1", and hexa_pitch1 is named "Hexa
    // Pitch0".
    const char* name;
    // An interval of 0 stands for a continuous range and 1 for whole steps. The default is in the
    // units of the range and not normalised: the default 60 of euclid_trk1_pitch lies in 0 to 127,
    // and the default 0 of seq_pshift is the middle of -24 to 24.
    float start, end, interval, defaultValue;
    // Last and with an initialiser, so the helpers that leave it out get true; fixed() is the one
    // that sets it to false.
    bool automatable = true;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Entry. Without it a failing row would be printed as raw bytes; with it the report
// reads, for instance, "2548 rec_arm".
void PrintTo (const Entry& e, std::ostream* os) { *os << e.index << " " << e.id; }

// Builds the rows that spell out their own range and default. The four floats come in the order
// start, end, interval, default, so 0, 9, 1, 7 for seq_clock means whole steps from 0 to 9 with 7
// as the default.
Entry value (int index, const char* id, const char* name, float start, float end, float interval, float def)
{
    // Stops before the last member, which leaves automatable at true.
    return { index, id, name, start, end, interval, def };
}

// Builds a modulation source row. All of them share one shape, whole steps from 0 to 12 with
// default 0, so a row needs only index, ID and name. Changing the range here changes the
// expectation for every source row at once.
Entry source (int index, const char* id, const char* name) { return { index, id, name, 0, 12, 1, 0 }; }
// Builds a modulation depth row: continuous from -1 to 1 with the default 0 in the middle. The
// interval of 0 matters, since whole steps would leave only -1, 0 and 1.
Entry depth (int index, const char* id, const char* name) { return { index, id, name, -1, 1, 0, 0 }; }
// Builds an on/off row whose automation flag must be false. Only rec_arm and the two step arrows
// use it; other switches go through value() and are expected to be automatable.
Entry fixed (int index, const char* id, const char* name) { return { index, id, name, 0, 1, 1, 0, false }; }

// Holds a sample of the table, not all of it, weighted towards the ends of families because an
// extra or missing member moves everything behind it. Acid pitch has 16 values from 82, then four
// slots per step from 98, two sources before two depths, so the last depth is at 98 + 15 * 4 + 3 =
// 161. M5816 octave has only two slots per step from 738, which puts its last depth at 738 + 15 *
// 2 + 1 = 769.
const std::vector<Entry>& knownEntries()
{
    // A local static is built on the first call, so the list is ready whenever GoogleTest asks for
    // it and does not depend on the order in which globals are initialised.
    static const std::vector<Entry> entries {
        // Global sequencer controls.
        value (0, "seq_mode", "SEQ Mode", 0, 5, 1, 0),
        value (1, "seq_clock", "SEQ Clock", 0, 9, 1, 7),
        value (3, "seq_clkstrthostsync", "SEQ Start Pos Host Sync", 0, 1, 1, 0),
        value (4, "seq_midich", "Midi CH", 0, 15, 1, 0),
        value (5, "seq_dir", "SEQ Dir", 0, 5, 1, 0),
        source (6, "seq_dir_modsrc1", "SEQ Dir ModS1"),
        source (7, "seq_dir_modsrc2", "SEQ Dir ModS2"),
        depth (8, "seq_dir_moddep1", "SEQ Dir ModD1"),
        depth (9, "seq_dir_moddep2", "SEQ Dir ModD2"),
        value (10, "seq_clkmul", "SEQ Clock Mul", 0, 1, 0, 0.5f),
        value (25, "seq_size", "SEQ Size", 0, 15, 1, 15),
        value (45, "seq_reset", "SEQ Reset", 0, 1024, 1, 0),
        value (50, "darkseq_dir1", "DarkSEQ Dir1", 0, 2, 1, 0),
        source (51, "darkseq_dir1_modsrc1", "DarkSeq Dir1 ModS1"),
        value (60, "darkseq_oct1", "DarkSEQ Oct1", 0, 2, 1, 1),
        value (65, "darkseq_oct2", "DarkSEQ Oct2", 0, 2, 1, 1),
        depth (69, "darkseq_oct2_moddep2", "DarkSeq Oct2 ModD2"),
        value (70, "darkseq_knobrng", "DarkSEQ Knob RNG", 0, 4, 1, 0),
        source (71, "darkseq_knobrng_modsrc1", "DarkSEQ Knob RNG ModS1"),
        value (75, "seqctrl_velo_globalstep", "Velo Global/Step", 0, 1, 1, 0),
        value (76, "seqctrl_gate_globalstep", "Gate Global/Step", 0, 1, 1, 0),
        value (77, "seq_pshift", "Pitch Shift", -24, 24, 1, 0),
        depth (81, "seq_pshift_moddep2", "Pitch Shift ModD2"),

        // Acid.
        value (82, "seq_pitch1", "Acid Pitch1", 0, 12, 1, 0),
        value (97, "seq_pitch16", "Acid Pitch16", 0, 12, 1, 0),
        source (98, "seq_pitch1_modsrc1", "Acid Pitch1 ModS1"),
        source (99, "seq_pitch1_modsrc2", "Acid Pitch1 ModS2"),
        depth (100, "seq_pitch1_moddep1", "Acid Pitch1 ModD1"),
        depth (101, "seq_pitch1_moddep2", "Acid Pitch1 ModD2"),
        depth (161, "seq_pitch16_moddep2", "Acid Pitch16 ModD2"),
        value (162, "seq_oct1", "Acid Oct1", -2, 2, 1, 0),
        source (178, "seq_oct1_modsrc1", "Acid Oct1 ModS1"),
        depth (241, "seq_oct16_moddep2", "Acid Oct16 ModD2"),
        value (242, "seq_acc1", "Acid Acc1", 0, 1, 1, 0),
        depth (321, "seq_acc16_moddep2", "Acid Acc16 ModD2"),
        value (322, "seq_sld1", "Acid Slide1", 0, 1, 1, 0),
        depth (401, "seq_sld16_moddep2", "Acid Slide16 ModD2"),
        value (402, "seq_on1", "Acid OnOff1", 0, 1, 1, 1),
        value (417, "seq_on16", "Acid OnOff16", 0, 1, 1, 1),
        source (418, "seq_on1_modsrc1", "Acid Prob1 ModS1"),
        source (426, "seq_on3_modsrc1", "Acid Prob3 ModS1"),
        depth (481, "seq_on16_moddep2", "Acid Prob16 ModD2"),
        value (482, "seq_lock1", "Acid Lock1", 0, 1, 1, 0),
        value (497, "seq_lock16", "Acid Lock16", 0, 1, 1, 0),
        value (498, "seq_prob1", "Acid Prob1", 0, 1, 0, 1),
        value (513, "seq_prob16", "Acid Prob16", 0, 1, 0, 1),

        // Dark.
        value (514, "darkseq_pitch1", "Dark Pitch1", 0, 1, 0, 0),
        source (530, "darkseq_pitch1_modsrc1", "Dark Pitch1 ModS1"),
        depth (593, "darkseq_pitch16_moddep2", "Dark Pitch16 ModD2"),
        value (594, "darkseq_buttona1", "Dark ButtonA1", 0, 2, 1, 0),
        value (610, "darkseq_buttonb1", "Dark ButtonB1", 0, 2, 1, 0),
        value (625, "darkseq_buttonb16", "Dark ButtonB16", 0, 2, 1, 0),
        value (626, "darkseq_lock1", "Dark Lock1", 0, 1, 1, 0),
        value (641, "darkseq_lock16", "Dark Lock16", 0, 1, 1, 0),

        // M5816.
        value (642, "m5816_pitch1", "M5816 Pitch1", 0, 12, 1, 0),
        depth (721, "m5816_pitch16_moddep2", "M5816 Pitch16 ModD2"),
        value (722, "m5816_oct1", "M5816 Oct1", -2, 2, 1, 0),
        source (738, "m5816_oct1_modsrc1", "M5816 Oct1 ModS1"),
        depth (739, "m5816_oct1_moddep1", "M5816 Oct1 ModD1"),
        depth (769, "m5816_oct16_moddep1", "M5816 Oct16 ModD1"),
        value (770, "m5816_velo1", "M5816 Velo1", 0, 1, 0, 0.63f),
        source (786, "m5816_velo1_modsrc1", "M5816 Velo1 ModS1"),
        depth (817, "m5816_velo16_moddep1", "M5816 Velo16 ModD1"),
        value (818, "m5816_gate1", "M5816 Gate1", 0, 1, 0, 0.5f),
        depth (865, "m5816_gate16_moddep1", "M5816 Gate16 ModD1"),
        value (866, "m5816_scount1", "M5816 StepCount1", 0, 6, 1, 3),
        value (882, "m5816_step1_subonoff1", "M5816 Step1SubOnOff1", 0, 1, 1, 1),
        value (945, "m5816_step16_subonoff4", "M5816 Step16SubOnOff4", 0, 1, 1, 1),
        value (946, "m5816_step1_subconnect1", "M5816 Step1SubConnect1", 0, 1, 1, 0),
        value (993, "m5816_step16_subconnect3", "M5816 Step16SubConnect3", 0, 1, 1, 0),
        value (994, "m5816_sld1", "M5816 Slide1", 0, 1, 1, 0),
        value (1010, "m5816_skip1", "M5816 Skip1", 0, 1, 1, 0),
        value (1026, "m5816_on1", "M5816 OnOff1", 0, 1, 1, 1),
        value (1042, "m5816_lock1", "M5816 Lock1", 0, 1, 1, 0),
        value (1073, "m5816_prob16", "M5816 Prob16", 0, 1, 0, 1),

        // Step16.
        value (1074, "step16_pitch1", "Step16 Pitch1", 0, 12, 1, 0),
        depth (1153, "step16_pitch16_moddep2", "Step16 Pitch16 ModD2"),
        value (1154, "step16_oct1", "Step16 Oct1", -2, 2, 1, 0),
        source (1170, "step16_oct1_modsrc1", "Step16 Oct1 ModS1"),
        value (1202, "step16_velo1", "Step16 Velo1", 0, 1, 0, 0.625f),
        depth (1249, "step16_velo16_moddep1", "Step16 Velo16 ModD1"),
        value (1250, "step16_gate1", "Step16 Gate1", 0, 1, 0, 0.5f),
        depth (1297, "step16_gate16_moddep1", "Step16 Gate16 ModD1"),
        value (1298, "step16_stepact1", "Step16 StepAct1", 0, 7, 1, 0),
        value (1314, "step16_stepactdivmul1", "Step16 StepDivMul1", 0, 1, 1, 0),
        value (1330, "step16_lock1", "Step16 Lock1", 0, 1, 1, 0),
        value (1361, "step16_prob16", "Step16 Prob16", 0, 1, 0, 1),

        // Hexa: pitch names count from 0; one weight of each family defaults to 1.
        value (1362, "hexa_pitch1", "Hexa Pitch0", 0, 12, 1, 0),
        value (1368, "hexa_pitch7", "Hexa Pitch6", 0, 12, 1, 0),
        source (1369, "hexa_pitch1_modsrc1", "Hexa Pitch0 ModS1"),
        depth (1396, "hexa_pitch7_moddep2", "Hexa Pitch6 ModD2"),
        value (1397, "hexa_stepact1", "Hexa Step Act1", 0, 1, 0, 1),
        value (1398, "hexa_stepact2", "Hexa Step Act2", 0, 1, 0, 0),
        source (1402, "hexa_stepact1_modsrc1", "Hexa Step Act1 ModS1"),
        depth (1411, "hexa_stepact5_moddep1", "Hexa Step Act5 ModD1"),
        value (1412, "hexa_centerstepact1", "Hexa Center Step Act1", 0, 1, 0, 0),
        value (1413, "hexa_centerstepact2", "Hexa Center Step Act2", 0, 1, 0, 1),
        depth (1432, "hexa_centerstepact7_moddep1", "Hexa Center Step Act7 ModD1"),
        value (1434, "hexa_stepoct2", "Hexa Step Oct2", 0, 1, 0, 0),
        value (1435, "hexa_stepoct3", "Hexa Step Oct3", 0, 1, 0, 1),
        depth (1447, "hexa_stepoct5_moddep1", "Hexa Step Oct5 ModD1"),
        value (1448, "hexa_trigprob", "Hexa Trig Prob", 0, 1, 0, 1),
        source (1449, "hexa_trigprob_modsrc1", "Hexa Trig Prob ModS1"),
        value (1453, "hexa_slurprob", "Hexa Slur Prob", 0, 1, 0, 0),
        value (1458, "hexa_accprob", "Hexa Acc Prob", 0, 1, 0, 0),
        depth (1462, "hexa_accprob_moddep2", "Hexa Acc Prob ModD2"),

        // Euclid: per-track defaults and track 1's "Dummy" names.
        value (1463, "euclid_trk1_onoff", "Euclid Trk1 OnOff", 0, 1, 1, 1),
        value (1464, "euclid_trk1_pmodrng", "Euclid Trk1 Pitch ModRng", 0, 4, 1, 0),
        value (1465, "euclid_trk1_prelmode", "Dummy", 0, 1, 1, 0),
        value (1466, "euclid_trk1_steps", "Euclid Trk1 Steps", 0, 15, 1, 15),
        source (1467, "euclid_trk1_steps_modsrc1", "Euclid Trk1 Steps ModS1"),
        value (1471, "euclid_trk1_pulse", "Euclid Trk1 Pulse", 0, 15, 1, 3),
        value (1476, "euclid_trk1_rot", "Euclid Trk1 Rotate", 0, 15, 1, 0),
        value (1481, "euclid_trk1_pitch", "Euclid Trk1 Pitch", 0, 127, 1, 60),
        value (1486, "euclid_trk1_velo", "Euclid Trk1 Velo", 0, 1, 0, 0.63f),
        value (1491, "euclid_trk1_gate", "Euclid Trk1 Gate", 0, 1, 0, 0.5f),
        value (1496, "euclid_trk1_acc", "Dummy", 0, 15, 1, 0),
        source (1497, "euclid_trk1_acc_modsrc1", "Euclid Trk1 Acc ModS1"),
        value (1501, "euclid_trk1_pshift", "Dummy", -60, 60, 1, 0),
        source (1502, "euclid_trk1_pshift_modsrc1", "Dummy"),
        source (1503, "euclid_trk1_pshift_modsrc2", "Dummy"),
        depth (1504, "euclid_trk1_pshift_moddep1", "Dummy"),
        depth (1505, "euclid_trk1_pshift_moddep2", "Dummy"),
        value (1506, "euclid_trk1_prob", "Euclid Trk1 Prob", 0, 1, 0, 1),
        value (1510, "euclid_trk2_steps", "Euclid Trk2 Steps", 0, 15, 1, 7),
        value (1515, "euclid_trk2_pulse", "Euclid Trk2 Pulse", 0, 15, 1, 1),
        value (1520, "euclid_trk2_rot", "Euclid Trk2 Rotate", 0, 15, 1, 2),
        value (1525, "euclid_trk2_pitch", "Euclid Trk2 Pitch", 0, 127, 1, 64),
        value (1545, "euclid_trk2_pshift", "Euclid Trk2 P-Shift", -60, 60, 1, 0),
        value (1554, "euclid_trk3_steps", "Euclid Trk3 Steps", 0, 15, 1, 11),
        value (1559, "euclid_trk3_pulse", "Euclid Trk3 Pulse", 0, 15, 1, 2),
        source (1561, "euclid_trk3_pulse_modsrc2", "Euclid Trk3 Pulse ModS2"),
        value (1564, "euclid_trk3_rot", "Euclid Trk3 Rotate", 0, 15, 1, 6),
        value (1569, "euclid_trk3_pitch", "Euclid Trk3 Pitch", 0, 127, 1, 67),
        value (1598, "euclid_trk4_steps", "Euclid Trk4 Steps", 0, 15, 1, 7),
        value (1603, "euclid_trk4_pulse", "Euclid Trk4 Pulse", 0, 15, 1, 5),
        value (1608, "euclid_trk4_rot", "Euclid Trk4 Rotate", 0, 15, 1, 0),
        value (1613, "euclid_trk4_pitch", "Euclid Trk4 Pitch", 0, 127, 1, 71),
        value (1628, "euclid_trk4_acc", "Dummy", 0, 15, 1, 0),
        value (1633, "euclid_trk4_pshift", "Euclid Trk4 P-Shift", -60, 60, 1, 0),
        source (1634, "euclid_trk4_pshift_modsrc1", "Euclid Trk4 P-Shift ModS1"),
        value (1638, "euclid_trk4_prob", "Euclid Trk4 Prob", 0, 1, 0, 1),

        // Modulation units.
        value (1639, "mod_unit1_onoff", "Mod Unit1 OnOff", 0, 1, 1, 1),
        value (1640, "mod_unit1_type", "Mod Unit1 Type", 0, 4, 1, 0),
        value (1641, "mod1_lfo_wave", "Mod1 LFO Wave", 0, 7, 1, 0),
        value (1644, "mod1_lfo_offst", "Mod1 LFO Offset", 0, 1, 0, 0.5f),
        value (1650, "mod1_lfo_wid", "Mod1 LFO Width", 0, 1, 0, 1),
        value (1652, "mod1_plfo_wp1", "Mod1 PLFO Prob1", 0, 1, 0, 0.5f),
        value (1659, "mod1_plfo_wp8", "Mod1 PLFO Prob8", 0, 1, 0, 0.5f),
        value (1662, "mod1_plfo_raterngmax", "Mod1 PLFO RRngMax", 0, 1, 0, 1),
        value (1670, "mod1_plfo_sat", "Mod1 PLFO Saturetion", 0, 1, 1, 0),
        value (1672, "mod1_slfo_wave", "Mod1 SLFO Wave", 0, 13, 1, 13),
        value (1673, "mod1_slfo_spd", "Mod1 SLFO Spd", 0, 24, 1, 9),
        value (1675, "mod1_slfo_size", "Mod1 SLFO Size", 0, 15, 1, 15),
        value (1678, "mod1_slfo_w1", "Mod1 SLFO Wave1", 0, 12, 1, 12),
        value (1693, "mod1_slfo_w16", "Mod1 SLFO Wave16", 0, 12, 1, 12),
        value (1694, "mod1_slfo_vl1", "Mod1 SLFO Val1", 0, 1, 0, 0),
        value (1710, "mod1_slfo_lk1", "Mod1 SLFO Lock1", 0, 1, 1, 0),
        value (1726, "mod1_slfo_on1", "Mod1 SLFO OnOff1", 0, 1, 1, 1),
        value (1742, "mod1_slfo_m1_r1", "Mod1 SLFO Mode1 Rate1", 0, 25, 1, 0),
        value (1758, "mod1_slfo_m2_r1", "Mod1 SLFO Mode2 Rate1", 0, 1, 0, 0.5f),
        value (1774, "mod1_mpenv_frate", "Mod1 MPEnv Rate", 0, 1, 0, 0.5f),
        value (1775, "mod1_mpenv_srate", "Mod1 MPEnv SyncRate", 0, 27, 1, 12),
        value (1777, "mod1_sah_srcwave", "Mod1 S&H Wave", 0, 4, 1, 4),
        value (1782, "mod1_sah_dstsync", "Mod1 S&H Smpl Sync", 0, 1, 1, 0),
        value (1784, "mod_unit2_onoff", "Mod Unit2 OnOff", 0, 1, 1, 0),
        value (1929, "mod_unit3_onoff", "Mod Unit3 OnOff", 0, 1, 1, 0),
        value (1976, "mod3_slfo_w9", "Mod3 SLFO Wave9", 0, 12, 1, 12),
        value (1977, "mod3_slfo_w10", "Mod3 SLFO Wave10", 0, 12, 1, 12),
        value (2074, "mod_unit4_onoff", "Mod Unit4 OnOff", 0, 1, 1, 0),
        value (2105, "mod4_plfo_sat", "Mod4 PLFO Saturetion", 0, 1, 1, 0),
        value (2208, "mod4_slfo_m2_r16", "Mod4 SLFO Mode2 Rate16", 0, 1, 0, 0.5f),

        // Macros: knobs continuous, buttons whole steps.
        value (2219, "mod_macro1", "Macro1", 0, 1, 0, 0),
        value (2222, "mod_macro4", "Macro4", 0, 1, 0, 0),
        value (2223, "mod_macro5", "Macro5", 0, 1, 1, 0),
        value (2226, "mod_macro8", "Macro8", 0, 1, 1, 0),

        // Snapshots, chainer and trigger.
        value (2227, "snapshot_snap", "Snapshot", 0, 11, 1, 0),
        value (2228, "snapshot_snapmidi", "Snapshot MidiCtrl", 0, 1, 1, 0),
        value (2229, "snapshot_chainer_onoff", "Snapshot Chainer On/Off", 0, 1, 1, 0),
        value (2230, "snapshot_chainer_size", "Snapshot Chainer Size", 0, 15, 1, 3),
        value (2231, "snapshot_chainer_stepinc", "Snapshot Chainer StepInc", 0, 4, 1, 2),
        value (2232, "snapshot_chainer_step1", "Snapshot Chainer Step1", 0, 15, 1, 0),
        value (2247, "snapshot_chainer_step16", "Snapshot Chainer Step16", 0, 15, 1, 0),
        value (2248, "miditrig_onoff", "Midi Trigger On/Off", 0, 1, 1, 0),
        value (2249, "miditrig_mode", "Midi Trigger Mode", 0, 2, 1, 0),

        // MIDI effects.
        value (2250, "fx_oct_onoff", "FX Oct OnOff", 0, 1, 1, 1),
        value (2251, "fx_oct", "FX Oct", -2, 2, 1, 0),
        source (2252, "fx_oct_modsrc1", "FX Oct ModS1"),
        value (2257, "fx_tp_midictrl", "FX TP Midi Ctrl", 0, 1, 1, 0),
        value (2258, "fx_tp", "FX TP", -12, 12, 1, 0),
        depth (2262, "fx_tp_moddep2", "FX TP ModD2"),
        value (2264, "fx_scale_root", "FX Scale Root", 0, 11, 1, 0),
        value (2269, "fx_scale_rootshft", "FX Scale Root Shift", 0, 1, 1, 0),
        value (2270, "fx_vel_onoff", "FX Vel OnOff", 0, 1, 1, 1),
        value (2276, "fx_vel_rnghi", "FX Vel Rng Hi", 0, 1, 0, 1),
        depth (2285, "fx_vel_rnglo_moddep2", "FX Vel Rng Lo ModD2"),
        value (2286, "fx_harm_onoff", "FX Harm OnOff", 0, 1, 1, 1),
        value (2287, "fx_harm_pshift1", "FX Harm P-Shift1", -36, 36, 1, 0),
        source (2288, "fx_harm_pshift1_modsrc1", "FX P-Shift1 ModS1"),
        value (2292, "fx_harm_vel1", "FX Harm Vel1", 0.01f, 2, 0, 1),
        source (2293, "fx_harm_vel1_modsrc1", "FX Vel1ModS1"),
        source (2294, "fx_harm_vel1_modsrc2", "FX Vel1ModS2"),
        depth (2295, "fx_harm_vel1_moddep1", "FX Vel1 ModD1"),
        value (2297, "fx_harm_pshift2", "FX Harm P-Shift2", -36, 36, 1, 0),
        source (2298, "fx_harm_pshift2_modsrc1", "FX P-Shift2 ModS1"),
        source (2299, "fx_harm_pshift2_modsrc2", "FX P-Shift2 ModS2"),
        depth (2300, "fx_harm_pshift2_moddep1", "FX P-Shift2 ModD1"),
        depth (2301, "fx_harm_pshift2_moddep2", "FX P-Shift2 ModD2"),
        value (2302, "fx_harm_vel2", "FX Harm Vel2", 0.01f, 2, 0, 1),
        source (2303, "fx_harm_vel2_modsrc1", "FX Vel2 ModS1"),
        value (2337, "fx_harm_pshift6", "FX Harm P-Shift6", -36, 36, 1, 0),
        depth (2346, "fx_harm_vel6_moddep2", "FX Vel6 ModD2"),
        value (2348, "fx_chance_ch", "FX Chance", 0, 1, 0, 1),
        value (2363, "fx_chance_tarkey1", "FX Chance TarKey1", 0, 1, 1, 1),
        value (2374, "fx_chance_tarkey12", "FX Chance TarKey12", 0, 1, 1, 1),
        value (2375, "fx_necho_onoff", "FX Note Echo OnOff", 0, 1, 1, 1),
        value (2376, "fx_necho_delay_stime", "FX Note Echo Sync Time", 0, 15, 1, 0),
        value (2378, "fx_necho_delay_sync", "FX Note Echo Sync", 0, 1, 1, 1),
        source (2379, "fx_necho_delay_modsrc1", "Dummy"),
        depth (2380, "fx_necho_delay_moddep1", "Dummy"),
        value (2381, "fx_necho_offset", "FX Note Echo Offset", -1, 1, 0, 0),
        source (2382, "fx_necho_offset_modsrc1", "Dummy"),
        depth (2383, "fx_necho_offset_moddep1", "Dummy"),
        value (2384, "fx_necho_repeat", "FX Note Echo Repeat", 0, 7, 1, 3),
        value (2387, "fx_necho_pitch", "FX Note Echo Pitch", -12, 12, 1, 0),
        depth (2389, "fx_necho_pitch_moddep1", "Dummy"),
        value (2390, "fx_necho_stepvel1", "FX Note Echo StepVel1", 0, 1, 0, 1),
        value (2398, "fx_necho_steponoff1", "FX Note Echo StepOn1", 0, 1, 0, 1),
        value (2406, "fx_necho_stepshift1", "FX Note Echo StepShift1", -1, 1, 0, 0),
        value (2421, "fx_necho_steppitch8", "FX Note Echo StepPitch8", -12, 12, 0, 0),
        value (2428, "fx_midictrl_mwmax", "FX MidiCtrl Mw Rng", 0, 1, 0, 1),
        value (2430, "fx_midictrl_pb", "FX MidiCtrl PB", -1, 1, 0, 0),
        value (2442, "fx_midictrl_atmin", "FX MidiCtrl AT Min", 0, 1, 0, 0),
        value (2444, "fx_ccctrl_page", "FX CcCtrl Page", 0, 1, 1, 0),
        value (2445, "fx_ccctrl_target1", "FX CcCtrl Target1", 0, 128, 1, 0),
        value (2446, "fx_ccctrl_val1", "FX CcCtrl Val1", 0, 1, 0, 0),
        value (2451, "fx_ccctrl_val1max", "FX CcCtrl Val 1Rng", 0, 1, 0, 1),
        value (2467, "fx_ccctrl_val3max", "FX CcCtrl Val 3Rng", 0, 1, 0, 1),
        value (2468, "fx_ccctrl_val3min", "FX CcCtrl Val 3Min", 0, 1, 0, 0),
        value (2501, "fx_ccctrl_target8", "FX CcCtrl Target8", 0, 128, 1, 0),
        value (2508, "fx_ccctrl_val8min", "FX CcCtrl Val 8Min", 0, 1, 0, 0),
        value (2509, "fx_notegate_onoff", "Dummy", 0, 1, 1, 1),
        value (2510, "fx_notegate_rnghi", "Dummy", 0, 127, 1, 127),
        source (2511, "fx_notegate_rnghi_modsrc1", "Dummy1"),
        source (2512, "fx_notegate_rnghi_modsrc2", "Dummy2"),
        depth (2513, "fx_notegate_rnghi_moddep1", "Dummy1"),
        depth (2514, "fx_notegate_rnghi_moddep2", "Dummy2"),
        value (2515, "fx_notegate_rnglo", "Dummy", 0, 127, 1, 0),
        depth (2519, "fx_notegate_rnglo_moddep2", "Dummy2"),

        // Remaining controls.
        value (2520, "rnd_button1", "Randomize Button1", 0, 1, 1, 0),
        value (2529, "rnd_button10", "Randomize Button10", 0, 1, 1, 0),
        value (2530, "record_leng", "Record Leng", 0, 128, 1, 0),
        value (2531, "seq_restart", "SEQ Clock ReStart", 0, 1, 1, 0),
        value (2532, "seq_resync", "SEQ Clock ReSync", 0, 1, 1, 0),
        source (2533, "seq_restart_modsrc1", "Dummy1"),
        source (2534, "seq_restart_modsrc2", "Dummy2"),
        depth (2535, "seq_restart_moddep1", "Dummy1"),
        depth (2536, "seq_restart_moddep2", "Dummy2"),
        value (2537, "miditrig_glblcl", "Midi Trig Note Global/Local", 0, 1, 1, 0),
        value (2538, "miditrig_localnote", "Midi Trig Local Note", 0, 127, 1, 63),
        value (2539, "rndtrig1", "Randomize1", 0, 1, 1, 0),
        value (2547, "rndtrig9", "Randomize9", 0, 1, 1, 0),
        fixed (2548, "rec_arm", "Rec Arm"),
        fixed (2549, "steparrow1", "Step Arrow LEft"),
        fixed (2550, "steparrow2", "Step Arrow Right"),
        value (2551, "step16_revskip", "Step16 Rev Skip Mode", 0, 1, 1, 0),
        value (2552, "paramhorilock1", "ParamLock Horizontal1", 0, 1, 1, 0),
        value (2560, "paramhorilock9", "ParamLock Horizontal9", 0, 1, 1, 0),
        value (2561, "rndtrigall", "Randomize All", 0, 1, 1, 0),
        value (2562, "fx_scale2_onoff", "FX Scale2 OnOff", 0, 1, 1, 1),
        value (2563, "fx_scale2_root", "FX Scale2 Root", 0, 11, 1, 0),
        value (2564, "fx_scale2_rootshft", "FX Scale2 Root Shift", 0, 1, 1, 0),
        value (2565, "darkseq_mwsnap", "DarkSeq MW Snap", 0, 1, 1, 0),
        value (2566, "miditrig_lock", "Midi Trig Lock", 0, 1, 1, 0),
    };
    // The reference stays valid for the rest of the run because the vector is static, and being
    // const it cannot be altered by one test for the next.
    return entries;
}

// GoogleTest creates a new fixture object for each row, so anything that should outlive one row
// has to be static, as the table is.
class ParameterTableEntries : public ::testing::TestWithParam<Entry>
{
protected:
    // Hands out a const reference, so no row can change the table that the following rows read.
    static const ParameterTable& table()
    {
        // Built on the first call and then reused. As an ordinary fixture member the whole table,
        // with more than 2500 entries, would be constructed again for every row.
        static const ParameterTable t;
        return t;
    }
};

// Supplies the last part of each test name, for example "0_seq_mode". GoogleTest accepts only
// letters, digits and underscores here and requires every name to be unique. The IDs in the list
// meet the first rule, and the index in front makes the second hold as long as no position is
// listed twice. A new ID with a dash or a space would have to be converted here.
std::string entryName (const ::testing::TestParamInfo<Entry>& info)
{
    // Begins with a std::string so that each plus joins text; adding the bare index to a literal
    // would move a pointer instead.
    return std::to_string (info.param.index) + "_" + info.param.id;
}
} // namespace

// Runs once per row and reads the entry in both directions, from index to content and from ID back
// to index. All checks are EXPECTs, so a row that is off in several fields reports each of them in
// one run. When name, range and default all fail together, the entry has probably moved; a single
// failure points to that field.
TEST_P (ParameterTableEntries, HoldsIdNameRangeDefaultAndAutomationFlag)
{
    const auto& e = GetParam();
    const auto& t = table();

    // Placed first because it tells whether the right entry is being looked at: if the ID differs,
    // the mismatches after it describe some other parameter.
    EXPECT_EQ (t.getId (e.index), e.id);
    // Names cannot identify an entry, since "Dummy" occurs many times, for instance at 1465, 1496
    // and 1501; that is why the lookup at the end goes by ID.
    EXPECT_EQ (t.getName (e.index), e.name);
    // Compares exactly, without tolerance. Most bounds are whole numbers, which float holds
    // exactly; the start 0.01f of fx_harm_vel1 matches only if the table holds the very same
    // float.
    EXPECT_EQ (t.getRangeStart (e.index), e.start);
    EXPECT_EQ (t.getRangeEnd (e.index), e.end);
    // Tells apart ranges with equal ends: mod_macro4 and mod_macro5 both run from 0 to 1, but the
    // first has interval 0 and the second 1.
    EXPECT_EQ (t.getRange (e.index).interval, e.interval);
    // Allows a few units in the last place, unlike the exact checks above, because defaults such
    // as 0.63f have no exact binary form and may differ by rounding. The tolerance is far too
    // small to confuse the 0.63 of m5816_velo1 with the 0.625 of step16_velo1.
    EXPECT_FLOAT_EQ (t.getDefault (e.index), e.defaultValue);
    // Checked for every row, so a parameter that wrongly lost its automation fails just as one
    // that wrongly gained it.
    EXPECT_EQ (t.isAutomatable (e.index), e.automatable);
    // The way back from ID to index. It also catches an ID that is present twice: the getId check
    // above would pass, but the search would fail for a row if it stopped at the other copy.
    EXPECT_EQ (t.indexOfId (e.id), e.index);
}

// Turns each row of the list into a test of its own, so one wrong entry does not hide the rest and
// can be run alone with a filter such as *2548_rec_arm. A new row in knownEntries() is picked up
// without further changes. Leaving out entryName would number the tests by place in the list, and
// those numbers would shift with each inserted row.
INSTANTIATE_TEST_SUITE_P (KnownEntries, ParameterTableEntries, ::testing::ValuesIn (knownEntries()), entryName);
