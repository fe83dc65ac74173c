/*
 * Builds a session as a list of timed actions, taking each choice from one generator, so the order
 * of the draws is part of the result: adding, dropping or moving one changes what the same seed
 * gives from there on. Settings go in first at sample 0, then a save and a start, then a loop
 * steps through time and rolls for an action at each stop. The mode and flags noted while the
 * settings are drawn steer that loop. A stable sort at the end moves the key releases to their
 * place in time.
 */
#include "RandomSession.h"

#include <algorithm>

// Draws a session from a seed: a sequencer with a random pattern, a random
// rack (Harmonizer and Note Echo in most), random effect settings and
// modulation, then a timeline of what a user and a host do while it plays.
namespace randomsession
{
namespace
{
// One object draws one session: both public methods append to the same `s` and go on drawing from
// the same `r`, so call just one of them, once.
class Draw
{
public:
    explicit Draw (juce::int64 seed) : r (scramble (seed)) { s.seed = seed; }

    Session session()
    {
        // The order matters beyond the draws: the rate and length drawn here are what the timeline
        // works with, and the sequencer's mode and tie chain are read by the modulation. The save
        // follows the settings, so a later load has at least that state to go back to.
        hostSettings();
        sequencer();
        rack();
        modulation();
        inputKeys();
        s.add (0, "save");
        s.add (0, "start", { juce::String (startPosition()), juce::String (tempo()) });
        timeline();
        return s;
    }

    // A session that must play the same notes at every host block size: no
    // modulation and no sub-steps (both read once per block on purpose), and
    // the host moves that block sizes meet differently: starts in a
    // pre-roll or between two steps, loops, jumps, tempo changes, swing and
    // short taps on the trigger key. The player starts a block at every
    // host move, so each lands on the same sample at every block size.
    Session alikeSession()
    {
        // The block size and announced block keep the defaults of Session, 512 and 8,192; only
        // musical and host settings are drawn here.
        s.sampleRate = pick ({ 1920.0, 44100.0, 48000.0, 96000.0 });
        s.length = (juce::int64) (uniform (2.0, 5.0) * s.sampleRate);

        mode = pick ({ 0, 0, 1, 4, 5 });
        set ("seq_mode", mode);
        randomisePattern (0);
        set ("seq_clock", pick ({ 5, 6, 7, 7, 8 }));
        maybeSet ({ { "seq_gate", 1.0, 0.05, 1.0, false },
                    { "seq_shuffle", 0.5, 0.0, 1.0, false },
                    { "seq_clkstrthostsync", 0.2, 1, 1, true } });

        // Codes are added in rising order, each with an even chance, and are not shuffled as in
        // rackOrder(); one time in sixteen the rack is empty.
        juce::StringArray codes;
        for (int code : { 10, 20, 30, 70 })
            if (chance (0.5))
                codes.add (juce::String (code));
        s.add (0, "rack", codes);
        set ("fx_harm_pshift1", pick ({ -12, 7, 12 }));
        set ("fx_necho_repeat", between (0, 3));
        maybeSet ({ { "fx_oct", 0.5, -1, 1, true }, { "fx_tp", 0.5, -5, 5, true } });

        trigger = chance (0.4);
        if (trigger)
        {
            set ("miditrig_onoff", 1);
            set ("miditrig_mode", between (0, 2));
        }
        inputKeys();

        s.add (0, "save");
        startAlike (0);

        const auto rate = s.sampleRate;
        bool playing = true;
        for (juce::int64 t = 0;;)
        {
            // Exponentially spread gaps, about 0.3 seconds on average. The factor 0.999 keeps the
            // logarithm's argument above 0.001, so a gap stays under about 2.1 seconds, and the
            // added 1 makes time move on even for a draw of 0. A draw of 0.5 at 48 kHz gives 9,967
            // samples.
            t += 1 + (juce::int64) (-std::log (1.0 - r.nextDouble() * 0.999) * 0.3 * rate);
            if (t >= s.length)
                break;

            // A roll whose flag is off falls through to the next branch that takes it. With
            // neither trigger nor transposeKeys set, 35 to 84 all end up as a load, half of the
            // rolls made while playing.
            const int roll = r.nextInt (100);
            if (! playing)
            {
                // While stopped, the next entry is a start whatever the roll was, so the other
                // verbs are drawn only for a running transport.
                startAlike (t);
                playing = true;
            }
            else if (roll < 15)
            {
                s.add (t, "stop");
                playing = false;
                t += between (1100, (int) rate / 2);
            }
            else if (roll < 30)
                s.add (t, "loop", { juce::String (pick ({ 0.5, 1.0, 1.75, 3.0 })) });
            else if (roll < 35)
                s.add (t, "unloop");
            else if (roll < 70 && trigger)
            {
                // A tap of a few milliseconds.
                const auto length = 1 + (juce::int64) (uniform (0.0005, 0.004) * rate);
                // At 48 kHz the tap lasts 25 to 192 samples, at 1,920 Hz 1 to 8. The added 1 keeps
                // the release after the press even when the product rounds down to 0.
                s.add (t, "key", { "48", juce::String (between (1, 127)) });
                s.add (t + length, "key", { "48", "0" });
            }
            else if (roll < 80 && transposeKeys)
                press (t, between (60, 84));
            else if (roll < 85)
                s.add (t, "load", { "0" });
            else if (roll < 92)
                s.add (t, "tempo", { juce::String (tempo()) });
            else
                s.add (t, "jump", { juce::String (chance (0.5) ? uniform (0.0, 16.0) : between (0, 64) * 0.25) });
        }
        // A release is appended right after its press, so it can stand ahead of actions with an
        // earlier sample. The sort has to be stable: the settings, the save and the start share
        // sample 0 and rely on the order they were added in.
        std::stable_sort (s.actions.begin(), s.actions.end(),
                          [] (const Action& a, const Action& b) { return a.at < b.at; });
        return s;
    }

private:
    // nextDouble stays below 1, so a chance of 1.0 always succeeds, yet it still uses up a draw.
    bool chance (double p) { return r.nextDouble() < p; }
    // Both ends are included: between (0, 3) asks nextInt for one of four values. hi must not be
    // below lo, as nextInt needs a positive bound.
    int between (int lo, int hi) { return lo + r.nextInt (hi - lo + 1); }
    double uniform (double lo, double hi) { return lo + r.nextDouble() * (hi - lo); }
    // Each item is equally likely, so listing one twice doubles its weight: in { 5, 6, 7, 7, 8 }
    // the 7 comes up two times in five. The list must not be empty.
    template <typename T>
    T pick (std::initializer_list<T> items) { return *(items.begin() + r.nextInt ((int) items.size())); }

    // The value is rounded to four decimals here, 0.123456 to 0.1235, before the session is ever
    // played. A session read back from its text therefore sets the same value as the one just
    // drawn.
    void set (juce::int64 at, const juce::String& id, double value)
    {
        s.add (at, "set", { id, juce::String (value, 4) });
    }
    void set (const juce::String& id, double value) { set (0, id, value); }

    // A setting made with its chance, to a value drawn from lo to hi.
    struct Setting
    {
        const char* id;
        double chance, lo, hi;
        // Decides how the bounds are read: true draws a whole number with both ends included, so 1
        // to 1 is a fixed value; false draws a fraction that stays below hi.
        bool whole;
    };

    // Every setting costs one draw for its chance, and a second one only when it is made; one that
    // is passed over leaves no action, so the parameter keeps the value it had.
    void maybeSet (std::initializer_list<Setting> settings)
    {
        for (const auto& x : settings)
            if (chance (x.chance))
                set (x.id, x.whole ? between ((int) x.lo, (int) x.hi) : uniform (x.lo, x.hi));
    }
    // Slot 1 is the one written each time, so routing the same value again replaces its source and
    // depth instead of adding a second route.
    void route (juce::int64 at, const juce::String& id, int source, double depth)
    {
        set (at, id + "_modsrc1", source);
        set (at, id + "_moddep1", depth);
    }

    // A start in a pre-roll, between two steps or on one.
    void startAlike (juce::int64 at)
    {
        // Positions are in quarter notes, so a whole number times 0.25 lies on a sixteenth: 13
        // gives 3.25. The uniform draw falls between two of them almost every time.
        if (chance (0.3))
            s.add (at, "preroll", { juce::String (uniform (0.01, 2.0)), juce::String (tempo()) });
        else
            s.add (at, "start", { juce::String (chance (0.5) ? uniform (0.0, 16.0) : between (0, 64) * 0.25),
                                  juce::String (tempo()) });
    }

    double tempo() { return chance (0.5) ? pick ({ 90.0, 120.0, 128.0, 140.0, 174.0 }) : uniform (50.0, 220.0); }
    double startPosition()
    {
        // Half of the starts are at 0, a quarter on a sixteenth up to 16, and a quarter anywhere
        // below 32.
        if (chance (0.5))
            return 0.0;
        return chance (0.5) ? between (0, 64) * 0.25 : uniform (0.0, 32.0);
    }

    void hostSettings()
    {
        s.sampleRate = pick ({ 44100.0, 48000.0, 48000.0, 96000.0 });
        // A block size of 0 makes BlockPlan draw a new size for each block from blockSeed.
        // Otherwise one size is drawn evenly on a logarithmic scale, which favours small blocks: a
        // middle draw gives exp (0.5 * ln 8193), cut to 90 samples.
        if (chance (0.4))
        {
            s.blockSize = 0;
            s.blockSeed = s.seed;
        }
        else
            s.blockSize = juce::jlimit (1, BlockPlan::maxBlock, (int) std::exp (uniform (0.0, std::log (8193.0))));

        // In three sessions out of ten the host announces less than the largest block, so the
        // blocks it then hands out can be longer than announced.
        s.preparedBlock = chance (0.7) ? BlockPlan::maxBlock : pick ({ 64, 256, 512, 2048 });
        // Tiny blocks cost a call each: shorter sessions.
        const double seconds = s.blockSize > 0 && s.blockSize < 32 ? uniform (1.0, 2.5) : uniform (3.0, 12.0);
        s.length = (juce::int64) (seconds * s.sampleRate);
    }

    void sequencer()
    {
        mode = r.nextInt (6);
        set ("seq_mode", mode);

        // Acid often keeps its one pitch and slides, so steps tie into the
        // sounding note: a chain of ties.
        tieChain = mode == 0 && chance (0.5);
        if (tieChain)
        {
            // About 14 of the 16 steps get their slide. All sixteen are written, the zeros too,
            // and the full pattern draw is left out on this path.
            for (int k = 1; k <= 16; ++k)
                set ("seq_sld" + juce::String (k), chance (0.85) ? 1 : 0);
            if (chance (0.3))
                s.add (0, "pattern", { "0", "1", "1" }); // octaves only
        }
        else
            randomisePattern (0);

        set ("seq_clock", pick ({ 4, 5, 6, 7, 7, 7, 8, 9 }));
        // Gate and velocity have chance 1.0 and so are set in every session; the others mostly
        // stay at their defaults.
        maybeSet ({ { "seq_clktype", 0.2, 1, 2, true },
                    { "seq_gate", 1.0, 0.0, 1.0, false },
                    { "seq_velo", 1.0, 0.1, 1.0, false },
                    { "seq_shuffle", 0.4, 0.0, 1.0, false },
                    { "seq_dir", 0.3, 0, 5, true },
                    { "seq_strt", 0.2, 0, 15, true },
                    { "seq_size", 0.2, 0, 15, true },
                    { "seq_midich", 0.3, 0, 15, true },
                    { "seq_pshift", 0.2, -12, 12, true },
                    { "seq_reset", 0.1, 1, 40, true },
                    { "seq_clkstrthostsync", 0.2, 1, 1, true } });

        // Snapshots that differ, chosen later by keys.
        if (chance (0.4))
        {
            snapshotKeys = true;
            set ("snapshot_snapmidi", 1);
            // The snapshot is selected before its pattern and gate are written; with the order
            // turned round they would be made under the one selected before. Going back to 0
            // afterwards leaves the later settings to be made there.
            for (int snap = 1; snap <= 3; ++snap)
            {
                set ("snapshot_snap", snap);
                randomisePattern (0);
                set ("seq_gate", uniform (0.0, 1.0));
            }
            set ("snapshot_snap", 0);
            if (chance (0.3))
            {
                set ("snapshot_chainer_onoff", 1);
                set ("snapshot_chainer_size", between (1, 3));
                for (int k = 1; k <= 4; ++k)
                    set ("snapshot_chainer_step" + juce::String (k), between (0, 3));
            }
        }

        if (chance (0.1))
        {
            trigger = true;
            set ("miditrig_onoff", 1);
            set ("miditrig_mode", between (0, 2));
        }
    }

    // Randomises the rows of the active sequencer's pattern.
    void randomisePattern (juce::int64 at)
    {
        // The first argument repeats the mode, so `mode` must already hold the sequencer meant
        // when this is called. Mode 1 needs two actions, one for each half, and mode 5 one for
        // each of its four tracks.
        switch (mode)
        {
            case 0: s.add (at, "pattern", { "0", "6", "1" }); break;
            case 1: s.add (at, "pattern", { "1", "3", "1" }); s.add (at, "pattern", { "1", "3", "0" }); break;
            case 2: s.add (at, "pattern", { "2", "9", "1" }); break;
            case 3: s.add (at, "pattern", { "3", "6", "1" }); break;
            case 4: s.add (at, "pattern", { "4", "0", "1" }); break;
            default:
                for (int track = 0; track < 4; ++track)
                    s.add (at, "pattern", { "5", juce::String (track), "1" });
                break;
        }
    }

    juce::StringArray rackOrder()
    {
        juce::StringArray codes;
        // Codes 30 and 70 come in 85 times out of 100 and the other eight 35 times, so a rack
        // holds 4.5 effects on average and may hold none.
        for (int code = 10; code <= 100; code += 10)
            if (chance (code == 30 || code == 70 ? 0.85 : 0.35))
                codes.add (juce::String (code));
        // One time in ten a code already in the list is added again, so a rack order with a
        // duplicate gets played too.
        if (! codes.isEmpty() && chance (0.1))
            codes.add (codes[r.nextInt (codes.size())]);
        // A Fisher-Yates shuffle: each place from the last down swaps with itself or an earlier
        // one, which makes every order equally likely. An empty or single-entry list skips the
        // loop.
        for (int i = codes.size() - 1; i > 0; --i)
            codes.getReference (i).swapWith (codes.getReference (r.nextInt (i + 1)));
        return codes;
    }

    void rack()
    {
        s.add (0, "rack", rackOrder());

        const int voices = between (0, 6);
        for (int v = 1; v <= voices; ++v)
        {
            set ("fx_harm_pshift" + juce::String (v), pick ({ -12, -7, -5, 3, 4, 7, 12, 24 }) * (chance (0.1) ? 0 : 1));
            if (chance (0.3))
                set ("fx_harm_vel" + juce::String (v), uniform (0.01, 2.0));
        }

        if (chance (0.7))
            set ("fx_necho_delay_stime", between (0, 15));
        else
        {
            // The free time is written together with switching the sync off; the branch above
            // leaves the sync setting alone.
            set ("fx_necho_delay_sync", 0);
            set ("fx_necho_delay_ftime", uniform (0.0, 1.0));
        }
        set ("fx_necho_repeat", between (0, 7));
        if (chance (0.5))
            set ("fx_necho_pitch", chance (0.5) ? 0 : between (-12, 12));
        if (chance (0.3))
            set ("fx_necho_offset", uniform (-1.0, 1.0));
        // The steps are drawn whatever fx_necho_repeat came out as, since the timeline and the
        // modulation routes can change that setting later.
        for (int k = 1; k <= 8; ++k)
        {
            const auto n = juce::String (k);
            if (chance (0.15))
                set ("fx_necho_steponoff" + n, 0);
            if (chance (0.2))
                set ("fx_necho_stepvel" + n, uniform (0.0, 1.0));
            if (chance (0.2))
                set ("fx_necho_stepshift" + n, uniform (-1.0, 1.0));
        }

        maybeSet ({ { "fx_oct", 0.5, -2, 2, true },
                    { "fx_tp", 0.5, -12, 12, true },
                    { "fx_scale_root", 0.5, 0, 11, true },
                    { "fx_vel_rnd", 0.4, 0.0, 1.0, false },
                    { "fx_chance_ch", 0.4, 0.2, 1.0, false },
                    { "fx_midictrl_mw", 0.3, 0.0, 1.0, false },
                    { "fx_ccctrl_target1", 0.3, 1, 120, true } });
    }

    // A value with a modulation slot, of the active sequencer or the rack.
    juce::String modulatedValue()
    {
        const auto k = juce::String (between (1, 16));
        const auto v = juce::String (between (1, 6));
        const auto t = juce::String (between (1, 4));
        // `mode` plays no part in the choice, so a route can name a value of a sequencer other
        // than the selected one.
        switch (r.nextInt (16))
        {
            case 0: return "seq_gate";
            case 1: return "seq_velo";
            case 2: return "seq_shuffle";
            case 3: return "seq_pshift";
            case 4: return "fx_harm_pshift" + v;
            case 5: return "fx_harm_vel" + v;
            case 6: return pick<const char*> ({ "fx_necho_delay", "fx_necho_offset", "fx_necho_repeat", "fx_necho_pitch" });
            case 7: return pick<const char*> ({ "fx_oct", "fx_tp", "fx_scale_root", "fx_vel_rnd", "fx_chance_ch" });
            case 8: return "seq_pitch" + k;
            case 9: return "darkseq_pitch" + k;
            case 10: return "m5816_pitch" + k;
            case 11: return "m5816_gate" + k;
            case 12: return "step16_pitch" + k;
            case 13: return "step16_velo" + k;
            case 14: return "hexa_pitch" + juce::String (between (1, 7));
            default: return "euclid_trk" + t + pick<const char*> ({ "_pitch", "_pulse", "_gate" });
        }
    }

    void modulation()
    {
        for (int u = 1; u <= 4; ++u)
        {
            if (! chance (0.6))
                continue;
            const auto m = "mod" + juce::String (u);
            set ("mod_unit" + juce::String (u) + "_onoff", 1);
            set ("mod_unit" + juce::String (u) + "_type", between (0, 4));
            set (m + "_lfo_wave", between (0, 7));
            set (m + "_lfo_rate", uniform (0.0, 1.0));
            set (m + "_lfo_jit", chance (0.3) ? uniform (0.0, 1.0) : 0.0);
            set (m + "_lfo_sync", between (0, 1));
            set (m + "_plfo_rate", uniform (0.0, 1.0));
            set (m + "_slfo_spd", between (0, 24));
            for (int k = 1; k <= 4; ++k)
                set (m + "_slfo_vl" + juce::String (k), uniform (0.0, 1.0));
            set (m + "_mpenv_frate", uniform (0.0, 1.0));
            set (m + "_sah_srcrate", uniform (0.0, 1.0));
            set (m + "_sah_dstrate", uniform (0.0, 1.0));
        }
        for (int k = 1; k <= 8; ++k)
            if (chance (0.3))
                set ("mod_macro" + juce::String (k), k <= 4 ? uniform (0.0, 1.0) : 1.0);

        const int routes = between (0, 8);
        // The source is drawn without regard to which units were switched on above. Two routes to
        // the same value leave only the later one, so fewer than `routes` may remain.
        for (int i = 0; i < routes; ++i)
            route (0, modulatedValue(), between (1, 12), uniform (-1.0, 1.0));

        // Voices of a tie chain on moving pitches: a voice that never ends
        // shows even when later voices take other keys.
        if (tieChain && chance (0.5))
        {
            // Comes after the random routes so that it replaces whatever they gave the first
            // voice's pitch. The unit has to be switched on here because the loop above may have
            // passed it over.
            set ("mod_unit1_onoff", 1);
            route (0, "fx_harm_pshift1", 1, uniform (0.2, 0.6));
        }
    }

    void inputKeys()
    {
        transposeKeys = chance (0.4);
        if (transposeKeys)
            set ("fx_tp_midictrl", 1);
    }

    // A key pressed at `at` and let go a while later.
    void press (juce::int64 at, int note)
    {
        // The release comes 1 sample to a quarter of a second later, at 48 kHz up to 12,000
        // samples. It may fall past the session's length, or after a second press of the same
        // note.
        s.add (at, "key", { juce::String (note), juce::String (between (1, 127)) });
        s.add (at + between (1, (int) s.sampleRate / 4), "key", { juce::String (note), "0" });
    }

    void timeline()
    {
        const auto rate = s.sampleRate;
        juce::int64 t = 0;
        bool playing = true;

        while (true)
        {
            // The same spread of gaps as in alikeSession(), with 0.4 seconds as its scale: a draw
            // of 0.5 at 48 kHz moves on 13,290 samples, and the longest gap is about 2.8 seconds.
            t += 1 + (juce::int64) (-std::log (1.0 - r.nextDouble() * 0.999) * 0.4 * rate);
            if (t >= s.length)
                break;

            // Key rolls whose flag is off pass down the chain: with all three off, 42 to 77 all
            // change a voice's pitch. Rolls of 97 and above add nothing, so that moment goes by
            // without an action.
            const int roll = r.nextInt (100);
            if (! playing)
            {
                // The -1 asks the player to resume where the transport stopped; the other starts
                // go to a position of their own.
                s.add (t, "start", { juce::String (chance (0.4) ? -1.0 : startPosition()), juce::String (tempo()) });
                playing = true;
            }
            else if (roll < 10)
            {
                s.add (t, "stop");
                playing = false;
                // Stops shorter and longer than the silence countdown.
                t += chance (0.3) ? between (1, 1000) : between (1100, (int) rate);
            }
            else if (roll < 16)
                s.add (t, "tempo", { juce::String (tempo()) });
            else if (roll < 21)
                s.add (t, "jump", { juce::String (startPosition()) });
            else if (roll < 28)
                s.add (t, "loop", { juce::String (pick ({ 0.5, 1.0, 2.0, 3.5, 4.0 })) });
            else if (roll < 31)
                s.add (t, "unloop");
            else if (roll < 35)
                s.add (t, "save");
            else if (roll < 42)
                s.add (t, "load", { juce::String (r.nextInt (4)) });
            else if (roll < 55 && transposeKeys)
                press (t, between (60, 84));
            else if (roll < 65 && snapshotKeys)
                press (t, between (36, 39));
            else if (roll < 70 && trigger)
                press (t, 48);
            else if (roll < 78)
                set (t, "fx_harm_pshift" + juce::String (between (1, 6)), between (-24, 24));
            else if (roll < 82)
                s.add (t, "rack", rackOrder());
            else if (roll < 85)
                randomisePattern (t);
            else if (roll < 88)
                set (t, "seq_midich", between (0, 15));
            else if (roll < 91)
                set (t, "fx_necho_repeat", between (0, 7));
            else if (roll < 94)
                route (t, modulatedValue(), between (1, 12), uniform (-1.0, 1.0));
            else if (roll < 96)
                set (t, "seq_gate", uniform (0.0, 1.0));
            else if (roll < 97)
            {
                // The member is updated along with the parameter so that a later
                // randomisePattern() writes to the sequencer now selected.
                mode = r.nextInt (6);
                set (t, "seq_mode", mode);
            }
        }

        // Keys are written with their release; the list stays in time order.
        std::stable_sort (s.actions.begin(), s.actions.end(),
                          [] (const Action& a, const Action& b) { return a.at < b.at; });
    }

    juce::Random r;
    Session s;
    // Mirrors the last seq_mode written to the session.
    int mode = 0;
    // The three key flags record which kinds of keys the settings switched on; the timeline
    // presses a key only when its flag is set. tieChain links the slides to the modulation of the
    // first voice.
    bool snapshotKeys = false, transposeKeys = false, trigger = false, tieChain = false;
};
} // namespace

Session draw (juce::int64 seed)
{
    return Draw (seed).session();
}

Session drawAlike (juce::int64 seed)
{
    return Draw (seed).alikeSession();
}
} // namespace randomsession
