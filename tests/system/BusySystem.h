#pragma once

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"

#include <cmath>

// Settings that keep the whole plug-in busy: random patterns in every
// sequencer, all ten effects working, every kind of modulator with work to do
// and slots on sequencer and effect values. Shared by the system tests and the
// system benchmark; each returns false when an ID is unknown.
namespace busysystem
{
inline constexpr const char* fullRack = "MIDIFX:10 20 30 40 50 60 70 80 90 100";
inline constexpr const char* fullRackReversed = "MIDIFX:100 90 80 70 60 50 40 30 20 10";

// Sets a parameter to a plain value through the processor, as the editor does.
inline bool set (ZelQuintara2AudioProcessor& p, const juce::String& id, float plainValue)
{
    const int index = p.getParameterTable().indexOfId (id);
    if (index < 0)
        return false;
    p.setParameterByIndex (index, plainValue);
    return true;
}

// Points slot 1 of a value at a modulation source (1-4 units, 5-8 knobs, 9-12 buttons).
inline bool route (ZelQuintara2AudioProcessor& p, const juce::String& valueId, int source, float depth)
{
    return set (p, valueId + "_modsrc1", (float) source) && set (p, valueId + "_moddep1", depth);
}

// Every effect on and busy: six voices, eight echoes, notes dropped by the
// scaler, velocities and chances drawn, controllers sending, slots modulated.
inline bool makeRackBusy (ZelQuintara2AudioProcessor& p)
{
    bool ok = true;
    const int shifts[] = { -12, -5, 3, 4, 7, 12 };
    for (int v = 1; v <= 6; ++v)
        ok &= set (p, "fx_harm_pshift" + juce::String (v), (float) shifts[v - 1]);
    ok &= set (p, "fx_oct", 1);
    ok &= set (p, "fx_tp", 2);
    ok &= set (p, "fx_necho_repeat", 7);
    ok &= set (p, "fx_necho_pitch", 1);
    ok &= set (p, "fx_necho_delay_stime", 1);
    ok &= set (p, "fx_vel_rnd", 0.5f);
    ok &= set (p, "fx_chance_ch", 0.7f);
    ok &= set (p, "fx_midictrl_mw", 0.3f);
    ok &= set (p, "fx_midictrl_at", 0.2f);
    ok &= set (p, "fx_midictrl_pb", 0.1f);
    for (int k = 1; k <= 8; ++k)
    {
        ok &= set (p, "fx_ccctrl_target" + juce::String (k), (float) (20 + k));
        ok &= route (p, "fx_ccctrl_val" + juce::String (k), 1 + (k - 1) % 12, 0.8f);
    }

    ok &= route (p, "fx_oct", 5, 0.3f);
    ok &= route (p, "fx_tp", 1, 0.2f);
    ok &= route (p, "fx_scale_root", 2, 0.5f);
    ok &= route (p, "fx_vel_rnd", 3, 0.4f);
    ok &= route (p, "fx_chance_ch", 4, -0.3f);
    ok &= route (p, "fx_chance_tarhi", 6, -0.2f);
    ok &= route (p, "fx_harm_pshift1", 2, 0.3f);
    ok &= route (p, "fx_harm_vel2", 9, -0.5f);
    ok &= route (p, "fx_midictrl_mw", 1, 0.7f);
    ok &= route (p, "fx_midictrl_at", 7, 0.5f);
    ok &= route (p, "fx_midictrl_pb", 3, 0.6f);
    ok &= route (p, "fx_necho_pitch", 4, 0.3f);
    ok &= route (p, "fx_necho_repeat", 8, -0.4f);

    p.getScaleTree().setProperty ("scale_map", "SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11", nullptr);
    return ok;
}

// Busy settings for every kind of modulator in every unit, so whichever kind
// a unit runs has work to do; a drawn curve for the MPE envelopes.
inline bool makeModulatorsBusy (ZelQuintara2AudioProcessor& p)
{
    bool ok = true;
    for (int u = 1; u <= 4; ++u)
    {
        const auto m = "mod" + juce::String (u);
        ok &= set (p, "mod_unit" + juce::String (u) + "_onoff", 1);
        ok &= set (p, m + "_lfo_wave", (float) (u + 1));
        ok &= set (p, m + "_lfo_jit", 0.5f);
        ok &= set (p, m + "_lfo_smth", 0.3f);
        ok &= set (p, m + "_lfo_sync", (float) (u % 2));
        ok &= set (p, m + "_plfo_raterngonoff", 1);
        ok &= set (p, m + "_plfo_phrngonoff", 1);
        ok &= set (p, m + "_slfo_swg", 0.7f);
        ok &= set (p, m + "_slfo_spd", 3);
        for (int k = 1; k <= 16; ++k)
        {
            ok &= set (p, m + "_slfo_w" + juce::String (k), (float) ((k * 5 + u) % 13));
            ok &= set (p, m + "_slfo_vl" + juce::String (k), (float) ((k * 7 + u) % 16) / 15.0f);
        }
        ok &= set (p, m + "_mpenv_frate", 0.8f);
        ok &= set (p, m + "_sah_smth", 0.4f);
        ok &= set (p, m + "_sah_srcwave", (float) (u % 5));

        CurveText::Curve curve {};
        for (size_t i = 0; i < curve.size(); ++i)
            curve[i] = 0.5f + 0.5f * std::sin ((float) i * 0.02f * (float) u);
        p.getModulation().mpe[(size_t) (u - 1)].writeCurve (curve);
    }
    return ok;
}

// Slots of every sequencer's values on the units, knobs and buttons.
inline bool routeSequencerValues (ZelQuintara2AudioProcessor& p)
{
    bool ok = true;
    ok &= route (p, "seq_velo", 2, 0.3f);
    ok &= route (p, "seq_gate", 3, 0.5f);
    ok &= route (p, "seq_shuffle", 4, 0.5f);
    ok &= route (p, "seq_pshift", 6, 0.2f);
    ok &= route (p, "seq_strt", 9, 0.3f);
    for (int k = 1; k <= 16; ++k)
    {
        const auto n = juce::String (k);
        ok &= route (p, "seq_pitch" + n, 1, 0.4f);
        ok &= route (p, "darkseq_pitch" + n, 1, 0.4f);
        ok &= route (p, "m5816_pitch" + n, 2, 0.5f);
        ok &= route (p, "m5816_gate" + n, 3, 0.4f);
        ok &= route (p, "step16_pitch" + n, 1, 0.4f);
        ok &= route (p, "step16_velo" + n, 4, -0.3f);
    }
    for (int k = 1; k <= 7; ++k)
        ok &= route (p, "hexa_pitch" + juce::String (k), 2, 0.5f);
    ok &= route (p, "hexa_slurprob", 3, 0.6f);
    ok &= route (p, "hexa_accprob", 5, 0.5f);
    for (int t = 1; t <= 4; ++t)
    {
        const auto trk = "euclid_trk" + juce::String (t);
        ok &= route (p, trk + "_pitch", t, 0.3f);
        ok &= route (p, trk + "_pulse", 5 + t, 0.4f);
        ok &= route (p, trk + "_gate", 2, 0.6f);
    }
    return ok;
}

// Every sequencer's own features at work on top of random patterns: swing,
// step chances below one, ratchets and sub-step groups, per-step velocity and
// gate, Hexa's slurs and accents, all four Euclid tracks with accents; and a
// second slot on values already routed, so the macros and units reach several
// destinations each.
inline bool makeSequencerFeaturesBusy (ZelQuintara2AudioProcessor& p)
{
    bool ok = true;
    ok &= set (p, "seq_shuffle", 0.8f);
    ok &= set (p, "seqctrl_velo_globalstep", 1);
    ok &= set (p, "seqctrl_gate_globalstep", 1);
    for (int k = 1; k <= 16; ++k)
    {
        const auto n = juce::String (k);
        const float chance = 0.6f + 0.025f * (float) k;
        for (auto* family : { "seq_prob", "m5816_prob", "step16_prob" })
            ok &= set (p, family + n, chance);
        ok &= set (p, "seq_sld" + n, (float) (k % 3 == 0));
        ok &= set (p, "seq_acc" + n, (float) (k % 4 == 1));
        ok &= set (p, "m5816_scount" + n, (float) (k % 7));
        ok &= set (p, "m5816_sld" + n, (float) (k % 5 == 2));
        ok &= set (p, "m5816_velo" + n, 0.3f + 0.04f * (float) k);
        ok &= set (p, "step16_stepact" + n, (float) (k % 4));
        ok &= set (p, "step16_stepactdivmul" + n, (float) (k % 2));
        ok &= set (p, "step16_gate" + n, 0.2f + 0.05f * (float) k);
    }
    ok &= set (p, "hexa_trigprob", 0.85f);
    ok &= set (p, "hexa_slurprob", 0.4f);
    ok &= set (p, "hexa_accprob", 0.5f);
    for (int k = 1; k <= 5; ++k)
        ok &= set (p, "hexa_stepact" + juce::String (k), 0.2f * (float) k);
    for (int t = 1; t <= 4; ++t)
    {
        const auto trk = "euclid_trk" + juce::String (t);
        ok &= set (p, trk + "_onoff", 1);
        ok &= set (p, trk + "_acc", (float) (t + 1));
        ok &= set (p, trk + "_prob", 0.8f);
        ok &= set (p, trk + "_pmodrng", 2);
    }

    // Second slots: the macros and units on more values.
    for (auto* id : { "seq_velo", "seq_gate", "seq_shuffle", "hexa_slurprob", "hexa_accprob" })
        ok &= set (p, juce::String (id) + "_modsrc2", 10) && set (p, juce::String (id) + "_moddep2", 0.3f);
    for (auto* id : { "fx_oct", "fx_tp", "fx_vel_rnd", "fx_chance_ch", "fx_scale_root" })
        ok &= set (p, juce::String (id) + "_modsrc2", 7) && set (p, juce::String (id) + "_moddep2", -0.25f);
    return ok;
}

// Random patterns in every sequencer: slides, ties, accents, sub-steps.
inline void randomisePatterns (ZelQuintara2AudioProcessor& p)
{
    p.patternRandom.setSeed (20261217);
    p.runPatternAction (0, 6, 0, true);
    p.runPatternAction (1, 3, 0, true);
    p.runPatternAction (1, 3, 0, false);
    p.runPatternAction (2, 9, 0, true);
    p.runPatternAction (3, 6, 0, true);
    p.runPatternAction (4, 0, 0, true);
    for (int track = 0; track < 4; ++track)
        p.runPatternAction (5, track, 0, true);
}
} // namespace busysystem
