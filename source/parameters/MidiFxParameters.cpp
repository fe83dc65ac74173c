// The MIDI effects block. Slot entries follow their value directly; a value
// with one slot has both of its slot entries shown as "Dummy".
#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"

using namespace ParameterIndex;

// Fills midiFxFirst (2250) up to, but not including, midiFxEnd (2520), with nearly all positions
// written as plain numbers. An entry added in the middle would shift those after it, along with
// fxTranspose and the constants behind the block. Many of the IDs are looked up again by
// defineValueTexts, so a renamed ID has to be renamed there too.
void ParameterTable::defineMidiEffects()
{
    setEntry (2250, "fx_oct_onoff", "FX Oct OnOff", toggle, 1);
    setValueWithSlots (2251, "fx_oct", "FX Oct", octave, 0, 2);

    setEntry (2256, "fx_tp_onoff", "FX TP OnOff", toggle, 1);
    setEntry (2257, "fx_tp_midictrl", "FX TP Midi Ctrl", toggle, 0);
    // The one value here placed by a named constant, fxTranspose; it must stay at 2258, since the
    // slots reach 2262 and the scale switch follows at 2263.
    setValueWithSlots (fxTranspose, "fx_tp", "FX TP", { -12, 12, 1 }, 0, 2);

    setEntry (2263, "fx_scale_onoff", "FX Scale OnOff", toggle, 1);
    setValueWithSlots (2264, "fx_scale_root", "FX Scale Root", { 0, 11, 1 }, 0, 2);
    setEntry (2269, "fx_scale_rootshft", "FX Scale Root Shift", toggle, 0);

    setEntry (2270, "fx_vel_onoff", "FX Vel OnOff", toggle, 1);
    setValueWithSlots (2271, "fx_vel_rnd", "FX Vel Rnd", unit, 0, 2);
    setValueWithSlots (2276, "fx_vel_rnghi", "FX Vel Rng Hi", unit, 1, 2);
    setValueWithSlots (2281, "fx_vel_rnglo", "FX Vel Rng Lo", unit, 0, 2);

    // Harmony voices interleave: pitch shift, its slots, velocity factor, its slots.
    // Their slot names use shorter stems, and voice 1's velocity sources lack a blank.
    setEntry (2286, "fx_harm_onoff", "FX Harm OnOff", toggle, 1);
    for (int v = 1; v <= 6; ++v)
    {
        // Ten entries per voice: the shift and its four slot entries, then the velocity factor and
        // its four. Voice 6 begins at 2337 and ends at 2346, next to the chance switch at 2347.
        const int b = 2287 + 10 * (v - 1);
        const auto n = juce::String (v);
        setEntry (b, "fx_harm_pshift" + n, "FX Harm P-Shift" + n, { -36, 36, 1 }, 0);
        // The two stems name the sources and the depths; the slot IDs still grow from the full
        // value ID, as in "fx_harm_pshift1_modsrc1".
        setSlots (b + 1, "fx_harm_pshift" + n, "FX P-Shift" + n + " ModS", "FX P-Shift" + n + " ModD", 2);
        // An interval of 0 makes the factor continuous, while the pitch shift above moves in whole
        // steps.
        setEntry (b + 5, "fx_harm_vel" + n, "FX Harm Vel" + n, { 0.01f, 2, 0 }, 1);
        setSlots (b + 6, "fx_harm_vel" + n, v == 1 ? "FX Vel1ModS" : "FX Vel" + n + " ModS", "FX Vel" + n + " ModD", 2);
    }

    setEntry (2347, "fx_chance_onoff", "FX Chance OnOff", toggle, 1);
    setValueWithSlots (2348, "fx_chance_ch", "FX Chance", unit, 1, 2);
    setValueWithSlots (2353, "fx_chance_tarhi", "FX Chance TarHi", unit, 1, 2);
    setValueWithSlots (2358, "fx_chance_tarlo", "FX Chance TarLo", unit, 0, 2);
    setFamily (2363, 12, "fx_chance_tarkey", "FX Chance TarKey", toggle, 1);

    setEntry (2375, "fx_necho_onoff", "FX Note Echo OnOff", toggle, 1);
    setEntry (2376, "fx_necho_delay_stime", "FX Note Echo Sync Time", sixteenSteps, 0);
    // Synced and free time are separate entries, so each keeps its own setting whichever way the
    // sync switch stands; the pair shares the single slot at 2379 and 2380.
    setEntry (2377, "fx_necho_delay_ftime", "FX Note Echo Free Time", unit, 0.5f);
    setEntry (2378, "fx_necho_delay_sync", "FX Note Echo Sync", toggle, 1);
    // The delay time's one slot, named after the delay rather than either time.
    setDummySlots (2379, "fx_necho_delay", 1);
    // One slot takes two entries, so from here each value stands three apart: 2381, 2384, 2387,
    // and then the step families from 2390.
    setEntry (2381, "fx_necho_offset", "FX Note Echo Offset", bipolar, 0);
    setDummySlots (2382, "fx_necho_offset", 1);
    setEntry (2384, "fx_necho_repeat", "FX Note Echo Repeat", { 0, 7, 1 }, 3);
    setDummySlots (2385, "fx_necho_repeat", 1);
    setEntry (2387, "fx_necho_pitch", "FX Note Echo Pitch", { -12, 12, 1 }, 0);
    setDummySlots (2388, "fx_necho_pitch", 1);
    setFamily (2390, 8, "fx_necho_stepvel", "FX Note Echo StepVel", unit, 1);
    setFamily (2398, 8, "fx_necho_steponoff", "FX Note Echo StepOn", unit, 1);
    setFamily (2406, 8, "fx_necho_stepshift", "FX Note Echo StepShift", bipolar, 0);
    // Interval 0 again: the step pitches are continuous over the same -12 to 12 that the overall
    // echo pitch covers in whole steps.
    setFamily (2414, 8, "fx_necho_steppitch", "FX Note Echo StepPitch", { -12, 12, 0 }, 0);

    setEntry (2422, "fx_midictrl_onoff", "FX MidiCtrl OnOff", toggle, 1);
    setValueWithSlots (2423, "fx_midictrl_mw", "FX MidiCtrl MW", unit, 0, 2);
    setEntry (2428, "fx_midictrl_mwmax", "FX MidiCtrl Mw Rng", unit, 1);
    setEntry (2429, "fx_midictrl_mwmin", "FX MidiCtrl Mw Min", unit, 0);
    // The pitch bend has a range entry but no minimum, so its text in defineValueTexts links to
    // one parameter where the other two link to two.
    setValueWithSlots (2430, "fx_midictrl_pb", "FX MidiCtrl PB", bipolar, 0, 2);
    setEntry (2435, "fx_midictrl_pbmax", "FX MidiCtrl PB Rng", unit, 1);
    setValueWithSlots (2436, "fx_midictrl_at", "FX MidiCtrl AT", unit, 0, 2);
    setEntry (2441, "fx_midictrl_atmax", "FX MidiCtrl AT Rng", unit, 1);
    setEntry (2442, "fx_midictrl_atmin", "FX MidiCtrl AT Min", unit, 0);

    setEntry (2443, "fx_ccctrl_onoff", "FX CcCtrl OnOff", toggle, 1);
    setEntry (2444, "fx_ccctrl_page", "FX CcCtrl Page", toggle, 0);
    for (int i = 1; i <= 8; ++i)
    {
        // Eight entries per lane: target, value, four slot entries, range and minimum. Lane 8
        // begins at 2501 and ends at 2508, right before the note gate's entries.
        const int b = 2445 + 8 * (i - 1);
        const auto n = juce::String (i);
        setEntry (b, "fx_ccctrl_target" + n, "FX CcCtrl Target" + n, { 0, 128, 1 }, 0);
        setValueWithSlots (b + 1, "fx_ccctrl_val" + n, "FX CcCtrl Val" + n, unit, 0, 2);
        // The range names put the lane number after a blank.
        setEntry (b + 6, "fx_ccctrl_val" + n + "max", "FX CcCtrl Val " + n + "Rng", unit, 1);
        setEntry (b + 7, "fx_ccctrl_val" + n + "min", "FX CcCtrl Val " + n + "Min", unit, 0);
    }

    // An unused note gate; its entries stay so saved states keep their layout.
    setEntry (2509, "fx_notegate_onoff", "Dummy", toggle, 1);
    setEntry (2510, "fx_notegate_rnghi", "Dummy", { 0, 127, 1 }, 127);
    setSlots (2511, "fx_notegate_rnghi", "Dummy", "Dummy", 2);
    setEntry (2515, "fx_notegate_rnglo", "Dummy", { 0, 127, 1 }, 0);
    // Ends at 2519, the last index before midiFxEnd.
    setSlots (2516, "fx_notegate_rnglo", "Dummy", "Dummy", 2);
}
