// What plays is what the state says, from the first bar after any change:
// after each of a drawn sequence of actions that change the state while the
// plug-in runs (a preset loaded in the editor, a host's state restore, undo
// and redo, Initialize, a pattern randomised, snapshot selection and copy,
// the sequencer mode, a learned controller, rack edits), with the transport
// stopped or playing, the next bars equal what a fresh instance given the
// saved state plays from the same bar. Played through the processor on this
// thread, the message thread's jobs run as soon as they are armed.
//   ZQ_FRESH_SEED   the first seed (20261224)
//   ZQ_FRESH_RUNS   how many sequences, one seed each (3)
//   ZQ_FRESH_STEPS  actions per sequence (10)

#include "../gui/editor/EditorTestSupport.h"
#include "../support/SettleJobs.h"
#include "SystemTestSupport.h"
#include "gui/editor/MainMenuIds.h"

#include <cstdlib>
#include <tuple>

namespace
{
juce::int64 fromEnvironment (const char* name, juce::int64 fallback)
{
    const char* text = std::getenv (name);
    return text != nullptr && *text != 0 ? juce::String (text).getLargeIntValue() : fallback;
}

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr juce::int64 barSamples = 96000; // 120 bpm, 4/4
constexpr int barsCompared = 2;
constexpr juce::int64 comparisonSeed = 4242;
// Samples before the bar that a live instance playing on plays into it from.
constexpr int lead = 64;

juce::File mytrackPreset() { return juce::File (ZQ_SOURCE_DIR).getChildFile ("tests/system/fixtures/mytrack.zip"); }

// The notes a run plays from its first sample: every Note On, and the Note
// Offs of the notes it started (a silence's burst and the ends of notes
// started before are left out), in an order that drops only the order
// between keys at one sample.
struct Played
{
    std::vector<systest::Message> notes;
    std::array<int, 16 * 128> sounding {};

    void add (const systest::Message& m)
    {
        if (m.kind() != 0x80 && m.kind() != 0x90)
            return;
        auto& count = sounding[(size_t) (m.channel() * 128 + m.data1)];
        if (m.isNoteOn())
            ++count;
        else if (count > 0)
            --count;
        else
            return;
        notes.push_back (m);
    }

    std::vector<systest::Message> sorted() const
    {
        auto s = notes;
        std::stable_sort (s.begin(), s.end(), [] (const systest::Message& a, const systest::Message& b)
                          { return std::make_tuple (a.sample, a.channel(), a.data1) < std::make_tuple (b.sample, b.channel(), b.data1); });
        return s;
    }
};

juce::String noteText (const systest::Message& m)
{
    return juce::String (m.sample) + (m.isNoteOn() ? " on " : " off ") + juce::String (m.data1) + "/"
         + juce::String (m.data2);
}

// The first note of one run that the other lacks. The step clock adds its
// increment sample by sample, so a bar's step that has been played into may
// fall a sample away from where a start at that bar puts it.
juce::String firstDifference (const Played& live, const Played& fresh)
{
    constexpr juce::int64 slack = 2;
    const auto a = live.sorted(), b = fresh.sorted();
    std::vector<bool> taken (b.size(), false);
    auto same = [] (const systest::Message& x, const systest::Message& y)
    { return x.status == y.status && x.data1 == y.data1 && x.data2 == y.data2 && std::abs (x.sample - y.sample) <= slack; };

    for (const auto& m : a)
    {
        size_t j = 0;
        while (j < b.size() && (taken[j] || ! same (m, b[j])))
            ++j;
        if (j == b.size())
            return juce::String ((int) a.size()) + " notes live against " + juce::String ((int) b.size())
                 + " fresh; live plays " + noteText (m) + ", fresh does not";
        taken[j] = true;
    }
    for (size_t j = 0; j < b.size(); ++j)
        if (! taken[j])
            return juce::String ((int) a.size()) + " notes live against " + juce::String ((int) b.size())
                 + " fresh; fresh plays " + noteText (b[j]) + ", live does not";
    return {};
}

// Plays the processor from a bar for the compared bars and collects what it plays.
// With a lead, it starts that many samples before the bar, and what it plays
// from a sample before the bar on counts.
Played playBars (ZelQuintara2AudioProcessor& p, systest::BlockRunner& runner, double ppq, int lead = 0)
{
    p.getMainEngine().setRandomSeed (comparisonSeed);
    runner.head.playing = true;
    runner.head.bpm = 120.0;
    runner.head.ppq = ppq;
    Played played;
    const auto start = runner.now;
    constexpr juce::int64 end = barsCompared * barSamples;
    juce::int64 done = -lead;
    for (; done < end; done += blockSize)
    {
        runner.head.ppq = ppq + (double) done * 2.0 / sampleRate;
        runner.process (blockSize);
        for (const auto meta : runner.midi)
            if (const auto at = runner.now - start - lead + meta.samplePosition; at >= -2 && at < end)
                played.add ({ at, meta.data[0], meta.numBytes > 1 ? meta.data[1] : 0, meta.numBytes > 2 ? meta.data[2] : 0 });
        runner.now += blockSize;
        if (zqtest::jobsPending (p))
            zqtest::settleJobs (p);
    }
    runner.head.ppq = ppq + (double) done * 2.0 / sampleRate;
    return played;
}

// A fresh instance given the state, started at the bar.
Played freshPlays (const juce::MemoryBlock& state, double ppq)
{
    auto fresh = systest::makeSystem (sampleRate, blockSize);
    systest::BlockRunner runner (*fresh, blockSize);
    runner.head.playing = false;
    runner.process (blockSize);
    zqtest::loadState (*fresh, state);
    zqtest::settleJobs (*fresh);
    runner.process (blockSize);
    zqtest::settleJobs (*fresh);
    return playBars (*fresh, runner, ppq);
}

// Parameters whose values change what the next bars play without moving the
// grid the two instances share: pitches, octaves, accents, slides, steps on
// and off, velocities and gates, effect settings and routings to the macros.
juce::StringArray contentParameters()
{
    juce::StringArray ids;
    for (int s = 1; s <= 16; ++s)
        for (const auto* prefix : { "seq_pitch", "seq_oct", "seq_acc", "seq_sld", "seq_on", "step16_pitch", "m5816_pitch" })
            ids.add (prefix + juce::String (s));
    for (int s = 1; s <= 7; ++s)
        ids.add ("hexa_pitch" + juce::String (s));
    ids.addArray ({ "seq_velo", "seq_gate", "seq_acc", "seq_pshift", "fx_tp", "fx_oct", "fx_necho_repeat",
                    "fx_necho_pitch", "fx_harm_pshift1", "fx_harm_pshift2", "mod_macro1", "mod_macro2",
                    "euclid_trk1_pulse", "euclid_trk2_pulse", "euclid_trk1_rot" });
    return ids;
}

class FreshSession
{
public:
    explicit FreshSession (juce::int64 seed) : random (seed), ids (contentParameters())
    {
        auto& p = h.processor();
        p.prepareToPlay (sampleRate, blockSize);
        zqtest::closeFirstLoadWindow (p);
        runner = std::make_unique<systest::BlockRunner> (p, blockSize);
        runner->head.playing = false;
        p.patternRandom.setSeed (seed);
        states.push_back (zqtest::stateOf (p));
    }

    // The fixed cases' actions.
    void loadPresetInEditor() { h.editor().loadPresetFile (mytrackPreset()); }
    void set (const juce::String& id, float value) { busysystem::set (h.processor(), id, value); zqtest::settleJobs (h.processor()); }
    void copySnapshot (int from, int to) { h.processor().copySnapshot (from, to); }
    void play (bool running)
    {
        runner->head.playing = running;
        for (int k = 0; k < 100; ++k)
            block (blockSize);
        zqtest::settleJobs (h.processor());
    }

    // Does a drawn action; says what it was.
    juce::String act()
    {
        auto& p = h.processor();
        switch (random.nextInt (13))
        {
            case 0: case 1: case 2:
            {
                const auto id = ids[random.nextInt (ids.size())];
                const int index = p.getParameterTable().indexOfId (id);
                if (index < 0)
                    return "no parameter " + id;
                const auto range = p.getParameterTable().getRange (index);
                const float value = range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat()));
                p.setParameterByIndex (index, value);
                return id + " = " + juce::String (value);
            }
            case 3:
                h.editor().loadPresetFile (mytrackPreset());
                return "preset loaded in the editor";
            case 4:
            {
                const auto& state = states[(size_t) random.nextInt ((int) states.size())];
                zqtest::loadState (p, state);
                return "host state restore";
            }
            case 5: h.editor().undoOrRedo (false); return "undo";
            case 6: h.editor().undoOrRedo (true); return "redo";
            case 7: h.editor().handleMenuCommand (MainMenuIds::initialiseAll); return "Initialize";
            case 8:
            {
                const int seq = random.nextInt (6), row = random.nextInt (4);
                p.runPatternAction (seq, row, 0, random.nextBool());
                return "randomise sequencer " + juce::String (seq) + " row " + juce::String (row);
            }
            case 9:
            {
                if (random.nextBool())
                {
                    const int snap = random.nextInt (3);
                    busysystem::set (p, "snapshot_snap", (float) snap);
                    return "snapshot " + juce::String (snap + 1);
                }
                const int from = random.nextInt (3), to = random.nextInt (3);
                p.copySnapshot (from, to);
                return "snapshot copy " + juce::String (from + 1) + " to " + juce::String (to + 1);
            }
            case 10:
            {
                const int mode = random.nextInt (6);
                busysystem::set (p, "seq_mode", (float) mode);
                return "seq_mode " + juce::String (mode);
            }
            case 11:
            {
                // Learned, then moved by its controller.
                const auto id = ids[random.nextInt (ids.size())];
                const int cc = 20 + random.nextInt (10), value = random.nextInt (128);
                p.midiLearnParameter (id);
                runner->input.addEvent (juce::MidiMessage::controllerEvent (1, cc, value), 0);
                block (blockSize);
                zqtest::settleJobs (p);
                runner->input.addEvent (juce::MidiMessage::controllerEvent (1, cc, (value + 64) % 128), 0);
                block (blockSize);
                return "learn " + id + " on controller " + juce::String (cc);
            }
            default:
            {
                static const char* const orders[] = { "MIDIFX:70 20 10 40", "MIDIFX:20 10 40", "MIDIFX:", "MIDIFX:10 70",
                                                      "MIDIFX:30 20" };
                const auto* order = orders[random.nextInt (5)];
                p.getMidiFxTree().setProperty ("midifx_order", order, nullptr);
                return juce::String ("rack ") + order;
            }
        }
    }

    // After an action, done while the transport played or stood: the live
    // instance plays on into the next bar, or starts there; a fresh instance
    // given the state starts there. Then the transport plays on for a while,
    // or stands. Returns where the two differ.
    juce::String compare (bool playOn)
    {
        auto& p = h.processor();
        zqtest::pumpMessages (20);
        zqtest::settleJobs (p);
        p.beginUndoTransaction();
        const auto state = zqtest::stateOf (p);
        // What the host and the editor show is what plays: the saved state
        // writes the rows that play where a parameter disagrees with them.
        const auto document = p.createStateXml();
        for (int i = 0; i < ZelQuintara2AudioProcessor::numParameters; ++i)
        {
            const auto id = p.getParameterId (i);
            if (const auto saved = (float) document.getDoubleAttribute (id); saved != p.getParameterByIndex (i))
                return id + " shows " + juce::String (p.getParameterByIndex (i)) + " but plays " + juce::String (saved);
        }
        if (random.nextInt (4) == 0)
            states.push_back (state);

        // Playing, the live instance plays on into the bar, unless Note
        // Echo is in the rack: the echoes of notes played before the bar
        // are no part of what a fresh instance plays. Then, and stopped, it
        // starts at the bar.
        const auto order = p.getMidiFxTree().getProperty ("midifx_order").toString();
        const bool playsOn = runner->head.playing && ! order.fromFirstOccurrenceOf (":", false, false).contains ("70");
        if (! playsOn)
        {
            runner->head.playing = false;
            for (int k = 0; k < 8; ++k)
                block (blockSize);
            zqtest::settleJobs (p);
        }

        // Bars by the sample, so that no rounding moves a step across one.
        const auto position = (juce::int64) std::llround (runner->head.ppq * sampleRate / 2.0);
        const auto barStart = (position + lead + barSamples - 1) / barSamples * barSamples;
        const double bar = (double) barStart * 2.0 / sampleRate;
        for (auto at = position; playsOn && at < barStart - lead;)
        {
            const int n = (int) juce::jmin ((juce::int64) blockSize, barStart - lead - at);
            block (n);
            at += n;
            zqtest::settleJobs (p);
        }
        const auto live = playBars (p, *runner, bar, playsOn ? lead : 0);
        const auto fresh = freshPlays (state, bar);

        runner->head.playing = playOn;
        for (int k = random.nextInt (150); --k >= 0;)
            block (blockSize);
        zqtest::settleJobs (p);
        return firstDifference (live, fresh);
    }

    juce::Random random;

private:
    // One block at the transport's position, counted in samples so that no
    // rounding moves a step across a bar.
    void block (int n)
    {
        const auto at = (juce::int64) std::llround (runner->head.ppq * sampleRate / 2.0);
        runner->head.ppq = (double) at * 2.0 / sampleRate;
        runner->process (n);
        runner->now += n;
        if (runner->head.playing)
            runner->head.ppq = (double) (at + n) * 2.0 / sampleRate;
    }

    zqtest::HeadlessEditor h;
    std::unique_ptr<systest::BlockRunner> runner;
    juce::StringArray ids;
    std::vector<juce::MemoryBlock> states;
};
} // namespace

TEST (LiveAgainstFreshState, TheNextBarsPlayWhatAFreshInstanceGivenTheStatePlays)
{
    const auto firstSeed = fromEnvironment ("ZQ_FRESH_SEED", 20261224);
    const auto runs = fromEnvironment ("ZQ_FRESH_RUNS", 3);
    const auto steps = fromEnvironment ("ZQ_FRESH_STEPS", 10);

    for (juce::int64 run = 0; run < runs; ++run)
    {
        const auto seed = firstSeed + run;
        FreshSession session (seed);
        juce::StringArray done;
        bool playing = false;
        for (int step = 0; step < steps; ++step)
        {
            done.add (session.act() + (playing ? " (playing)" : " (stopped)"));
            playing = session.random.nextBool();
            const auto fault = session.compare (playing);
            if (fault.isNotEmpty())
            {
                ADD_FAILURE() << "seed " << seed << ", after: " << done.joinIntoString ("; ") << "\n" << fault;
                break;
            }
        }
    }
}

// The drawn check's fixed cases: a preset loaded in the editor after the
// transport has played, then another sequencer mode; a snapshot copied into
// the row that plays; a sequencer that plays again while the transport runs.
TEST (LiveAgainstFreshState, FixedCasesPlayWhatAFreshInstancePlays)
{
    {
        FreshSession session (1);
        session.play (true);
        session.play (false);
        session.loadPresetInEditor();
        EXPECT_EQ (session.compare (false), juce::String()) << "the preset loaded in the editor";
        session.set ("seq_mode", 0.0f);
        EXPECT_EQ (session.compare (false), juce::String()) << "the preset's Acid pattern";
    }
    {
        FreshSession session (2);
        session.set ("snapshot_snap", 1.0f);
        session.set ("seq_pitch1", 5.0f);
        session.set ("seq_acc2", 1.0f);
        session.set ("snapshot_snap", 0.0f);
        session.play (true);
        session.copySnapshot (1, 0);
        EXPECT_EQ (session.compare (true), juce::String()) << "snapshot 2 copied into snapshot 1, which plays";
    }
    {
        // Acid stops part way through its pattern, Hexa plays on, Acid again:
        // it plays from the grid's step, as a fresh instance does.
        FreshSession session (3);
        session.set ("seq_pitch1", 3.0f);
        session.set ("seq_oct2", 2.0f);
        session.play (true);
        session.set ("seq_mode", 4.0f);
        session.play (true);
        session.set ("seq_mode", 0.0f);
        EXPECT_EQ (session.compare (true), juce::String()) << "Acid again while playing";
    }
}
