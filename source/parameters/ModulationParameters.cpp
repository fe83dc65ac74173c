// The four modulation units and the eight macros. Each unit holds the settings
// of all five modulator kinds at once; its type chooses which one runs.
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"

using namespace ParameterIndex;

// Writes the 145 entries of one unit, numbered from 1. Offsets are relative to the unit's first
// index and leave no gap, so adding a setting means raising modUnitStride and moving macro1 and
// the constants after it. The rate, smoothing and similar IDs are spelled out again in
// defineValueTexts and must match there.
void ParameterTable::defineModulationUnit (int unitNumber)
{
    // Unit 1 begins at 1639 and unit 2 at 1784; unit 4 covers 2074 to 2218, directly before
    // macro1.
    const int b = modUnit1 + modUnitStride * (unitNumber - 1);
    const auto n = juce::String (unitNumber);
    const auto id = "mod" + n;       // "mod3_lfo_rate"
    const auto name = "Mod" + n;     // "Mod3 LFO Rate"

    // Only the first unit runs in a fresh instance.
    setEntry (b, "mod_unit" + n + "_onoff", "Mod Unit" + n + " OnOff", toggle, unitNumber == 1 ? 1.0f : 0.0f);
    // Whole numbers 0 to 4, one for each of the five kinds. The switch and type use the
    // "mod_unit1" stem, whereas the settings below use "mod1".
    setEntry (b + 1, "mod_unit" + n + "_type", "Mod Unit" + n + " Type", { 0, 4, 1 }, 0);

    setEntry (b + 2, id + "_lfo_wave", name + " LFO Wave", { 0, 7, 1 }, 0);
    setEntry (b + 3, id + "_lfo_rate", name + " LFO Rate", unit, 0.5f);
    setEntry (b + 4, id + "_lfo_ph", name + " LFO Phase", unit, 0);
    setEntry (b + 5, id + "_lfo_offst", name + " LFO Offset", unit, 0.5f);
    setEntry (b + 6, id + "_lfo_jit", name + " LFO Jitter", unit, 0);
    setEntry (b + 7, id + "_lfo_sync", name + " LFO Sync", toggle, 0);
    setEntry (b + 8, id + "_lfo_inv", name + " LFO Inv", toggle, 0);
    setEntry (b + 9, id + "_lfo_squ", name + " LFO Square", toggle, 0);
    setEntry (b + 10, id + "_lfo_sat", name + " LFO Saturate", toggle, 0);
    setEntry (b + 11, id + "_lfo_wid", name + " LFO Width", unit, 1);
    setEntry (b + 12, id + "_lfo_smth", name + " LFO Smth", unit, 0);

    // Eight neighbours at offsets 13 to 20, with IDs ending in 1 to 8.
    setFamily (b + 13, 8, id + "_plfo_wp", name + " PLFO Prob", unit, 0.5f);
    setEntry (b + 21, id + "_plfo_raterngonoff", name + " PLFO RRng", toggle, 0);
    setEntry (b + 22, id + "_plfo_raterngmin", name + " PLFO RRngMin", unit, 0);
    setEntry (b + 23, id + "_plfo_raterngmax", name + " PLFO RRngMax", unit, 1);
    setEntry (b + 24, id + "_plfo_phrngonoff", name + " PLFO PRng", toggle, 0);
    setEntry (b + 25, id + "_plfo_phrngmin", name + " PLFO PRngMin", unit, 0);
    setEntry (b + 26, id + "_plfo_phrngmax", name + " PLFO PRngMax", unit, 1);
    setEntry (b + 27, id + "_plfo_rate", name + " PLFO Rate", unit, 0.5f);
    setEntry (b + 28, id + "_plfo_sync", name + " PLFO Sync", toggle, 0);
    setEntry (b + 29, id + "_plfo_ph", name + " PLFO Phase", unit, 0);
    setEntry (b + 30, id + "_plfo_phinv", name + " PLFO PhaseInv", toggle, 0);
    setEntry (b + 31, id + "_plfo_sat", name + " PLFO Saturetion", toggle, 0); // the saved name, misspelt
    setEntry (b + 32, id + "_plfo_squ", name + " PLFO Square", toggle, 0);

    // The overall wave goes one step beyond the per-step waves.
    setEntry (b + 33, id + "_slfo_wave", name + " SLFO Wave", { 0, 13, 1 }, 13);
    // Speed has 25 choices, 0 to 24, while the per-step rates of mode 1 below have 26, 0 to 25;
    // the two also get different text formats, so a value of one can't be read as the other.
    setEntry (b + 34, id + "_slfo_spd", name + " SLFO Spd", { 0, 24, 1 }, 9);
    setEntry (b + 35, id + "_slfo_start", name + " SLFO Start", sixteenSteps, 0);
    setEntry (b + 36, id + "_slfo_size", name + " SLFO Size", sixteenSteps, 15);
    setEntry (b + 37, id + "_slfo_swg", name + " SLFO Swg", unit, 0.5f);
    setEntry (b + 38, id + "_slfo_stepratemode", name + " SLFO StepRate Mode", toggle, 0);
    // Six families of sixteen follow, each starting 16 after the one before: offsets 39, 55, 71,
    // 87, 103 and 119, ending at 134.
    setFamily (b + 39, 16, id + "_slfo_w", name + " SLFO Wave", { 0, 12, 1 }, 12);
    setFamily (b + 55, 16, id + "_slfo_vl", name + " SLFO Val", unit, 0);
    setFamily (b + 71, 16, id + "_slfo_lk", name + " SLFO Lock", toggle, 0);
    setFamily (b + 87, 16, id + "_slfo_on", name + " SLFO OnOff", toggle, 1);
    setFamily (b + 103, 16, id + "_slfo_m1_r", name + " SLFO Mode1 Rate", { 0, 25, 1 }, 0);
    // Mode 2 keeps its own continuous rates beside mode 1's stepped ones, so both sets are stored
    // at once and neither overwrites the other.
    setFamily (b + 119, 16, id + "_slfo_m2_r", name + " SLFO Mode2 Rate", unit, 0.5f);

    setEntry (b + 135, id + "_mpenv_frate", name + " MPEnv Rate", unit, 0.5f);
    setEntry (b + 136, id + "_mpenv_srate", name + " MPEnv SyncRate", { 0, 27, 1 }, 12);
    setEntry (b + 137, id + "_mpenv_sync", name + " MPEnv Sync", toggle, 0);

    // The source wave and its rate, sync and phase come first, then the sampling rate with a sync
    // switch of its own, so the two rates can be synced separately.
    setEntry (b + 138, id + "_sah_srcwave", name + " S&H Wave", { 0, 4, 1 }, 4);
    setEntry (b + 139, id + "_sah_srcrate", name + " S&H Src Rate", unit, 0.5f);
    setEntry (b + 140, id + "_sah_srcsync", name + " S&H Src Sync", toggle, 0);
    setEntry (b + 141, id + "_sah_srcph", name + " S&H Src Ph", unit, 0);
    setEntry (b + 142, id + "_sah_dstrate", name + " S&H SmplRate", unit, 0.5f);
    setEntry (b + 143, id + "_sah_dstsync", name + " S&H Smpl Sync", toggle, 0);
    setEntry (b + 144, id + "_sah_smth", name + " S&H Smooth", unit, 0);
}

// Fills 2219 to 2226, ending just before snapshotSnap.
void ParameterTable::defineMacros()
{
    // Macros 1-4 are knobs, 5-8 on/off buttons.
    setFamily (macro1, 4, "mod_macro", "Macro", unit, 0);
    // Numbering carries on from the knobs: macro 5 lands at 2219 + 4 = 2223. The IDs follow the
    // same "mod_macro" stem, so only range and shown behaviour tell buttons from knobs.
    for (int m = 5; m <= 8; ++m)
        setEntry (macro1 + m - 1, "mod_macro" + juce::String (m), "Macro" + juce::String (m), toggle, 0);
}
