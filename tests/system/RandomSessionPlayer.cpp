#include "RandomSessionPlayer.h"

#include "../support/SettleJobs.h"

#include <algorithm>
#include <limits>

namespace randomsession
{
namespace
{
using systest::Message;

// The host's transport: a position anchored at a sample, moving at the tempo
// while playing. A loop jumps, as hosts jump, between two blocks: the block
// ends at the first sample whose position reaches the loop end, and the next
// starts at the loop start. The position of a sample is computed from the
// sample itself, never summed block by block, so every block size sees the
// same positions.
struct Transport
{
    double sampleRate = 48000.0;
    bool playing = false;
    double bpm = 120.0;
    juce::int64 anchor = 0;
    double anchorPpq = 0.0;
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;

    double ppqAt (juce::int64 t) const
    {
        if (! playing)
            return anchorPpq;
        return anchorPpq + (double) (t - anchor) * bpm / 60.0 / sampleRate;
    }

    // Where the loop jumps next, or the largest sample when it does not.
    juce::int64 loopEndSample() const
    {
        if (! playing || ! looping || loopEnd <= loopStart || anchorPpq >= loopEnd)
            return std::numeric_limits<juce::int64>::max();
        return anchor + (juce::int64) std::ceil ((loopEnd - anchorPpq) * 60.0 * sampleRate / bpm - 1.0e-6);
    }

    void jumpIfAtLoopEnd (juce::int64 t)
    {
        if (loopEndSample() <= t)
        {
            anchor = t;
            anchorPpq = loopStart;
        }
    }

    void reanchor (juce::int64 t)
    {
        anchorPpq = ppqAt (t);
        anchor = t;
    }

    void show (systest::HostPlayHead& head, juce::int64 t) const
    {
        head.playing = playing;
        head.ppq = ppqAt (t);
        head.bpm = bpm;
        head.looping = looping;
        head.loopStart = loopStart;
        head.loopEnd = loopEnd;
    }
};

using zqtest::jobsPending;

void settle (ZelQuintara2AudioProcessor& p) { zqtest::settleJobs (p); }

class Player
{
public:
    Player (const Session& s, int blockSize)
        : session (s),
          plan (s),
          fixedBlock (blockSize),
          processor (systest::makeSystem (s.sampleRate, s.preparedBlock)),
          runner (*processor, BlockPlan::maxBlock)
    {
        transport.sampleRate = s.sampleRate;
        zqtest::closeFirstLoadWindow (*processor);
        processor->getMainEngine().setRandomSeed (scramble (s.seed));
        processor->patternRandom.setSeed (scramble (s.seed + 1));

        for (const auto& a : s.actions)
            (a.verb == "key" ? keys : between).push_back (a);
    }

    Outcome run()
    {
        // After the last action comes the drain: the transport runs on, the
        // sequence is halted (the MIDI trigger in step mode, no key) and Note
        // Echo switched off, so every note ends by its own length; the drain
        // is over when nothing sounds. Then the transport stops for longer
        // than the silence countdown.
        const juce::int64 end = session.length;
        const juce::int64 tail = ZelQuin2_MainEngine::stopCountdownStart + 2 * BlockPlan::maxBlock;
        juce::int64 drainEnd = std::numeric_limits<juce::int64>::max(), total = drainEnd;
        size_t nextAction = 0, nextKey = 0;
        bool drainStarted = false, finalStopDone = false;

        while (now < total)
        {
            transport.jumpIfAtLoopEnd (now);
            for (; nextAction < between.size() && between[nextAction].at <= now; ++nextAction)
                if (! perform (between[nextAction]))
                    return finish();

            if (now >= end && ! drainStarted)
            {
                drainStarted = true;
                drainEnd = now + startDrain();
                total = drainEnd + tail;
            }

            // Looked at on a grid of its own, so the drain ends alike at every block size.
            const bool drained = drainStarted && (now - end) % drainGrid == 0 && ledger.sounding() == 0
                                 && processor->getMainEngine().getSoundingNotes().numSounding() == 0;
            if ((now >= drainEnd || drained) && ! finalStopDone)
            {
                finalStopDone = true;
                drainEnd = now;
                total = now + tail;
                if (ledger.sounding() > 0)
                    outcome.note (Outcome::soundingAfterDrain, now, ledger.describeSounding());

                perform ({ now, "stop", {} });
            }

            transport.jumpIfAtLoopEnd (now);
            juce::int64 n = fixedBlock > 0 ? fixedBlock : plan.next();
            if (nextAction < between.size())
                n = juce::jmin (n, between[nextAction].at - now);
            n = juce::jmin (n, (! drainStarted ? end : ! finalStopDone ? drainEnd : total) - now);
            if (drainStarted && ! finalStopDone)
                n = juce::jmin (n, drainGrid - (now - end) % drainGrid);
            n = juce::jmin (n, transport.loopEndSample() - now);

            for (; nextKey < keys.size() && keys[nextKey].at < now + n; ++nextKey)
                addKey (keys[nextKey]);

            playBlock ((int) n);
        }

        // The end: a stop longer than the countdown leaves nothing sounding.
        checkSilentAfterStop();
        return finish();
    }

private:
    static constexpr juce::int64 drainGrid = 4096;

    // Halts the sequence; returns the longest the drain may last: a second
    // more than the longest note the sequencer still plays (a slide over rests
    // can hold for many steps). Everything sounding ends before that, the
    // added notes with the notes they belong to.
    juce::int64 startDrain()
    {
        auto& p = *processor;
        busysystem::set (p, "miditrig_onoff", 1.0f);
        busysystem::set (p, "miditrig_mode", 2.0f);
        busysystem::set (p, "fx_necho_onoff", 0.0f);
        if (! transport.playing)
            perform ({ now, "start", { "-1", juce::String (transport.bpm) } });
        settle (p);

        const auto& notes = p.getMainEngine().getSoundingNotes();
        int longest = 0;
        for (int i = 0; i < notes.numSounding(); ++i)
            longest = juce::jmax (longest, notes.at (i).remaining);
        return (juce::int64) session.sampleRate + longest;
    }

    void addKey (const Action& a)
    {
        const int note = juce::jlimit (0, 127, a.intArg (0));
        const int velocity = juce::jlimit (0, 127, a.intArg (1));
        const auto m = velocity > 0 ? juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity)
                                    : juce::MidiMessage::noteOff (1, note);
        runner.input.addEvent (m, (int) juce::jmax ((juce::int64) 0, a.at - now));
    }

    void playBlock (int n)
    {
        transport.show (runner.head, now);
        runner.now = now;
        runner.process (n);

        const bool stopped = ! transport.playing;
        for (const auto meta : runner.midi)
        {
            const Message m { now + meta.samplePosition, meta.data[0], meta.numBytes > 1 ? meta.data[1] : 0,
                              meta.numBytes > 2 ? meta.data[2] : 0 };
            if (m.kind() != 0x80 && m.kind() != 0x90)
                continue;
            outcome.notes.push_back (m);
            ledger.add (m, stopped);
            if (stopped && m.isNoteOn())
                outcome.note (Outcome::noteOnWhileStopped, m.sample, "key " + juce::String (m.data1));
            if (m.isMutedNoteOn())
                outcome.note (Outcome::mutedNoteOn, m.sample, "key " + juce::String (m.data1));
        }

        now += n;
        if (jobsPending (*processor))
            settle (*processor);
    }

    bool perform (const Action& a)
    {
        auto& p = *processor;

        if (a.verb == "set")
        {
            if (! busysystem::set (p, a.args[0], (float) a.arg (1)))
            {
                outcome.note (Outcome::badSession, a.at, "no parameter " + a.args[0]);
                return false;
            }
        }
        else if (a.verb == "pattern")
            p.runPatternAction (a.intArg (0), a.intArg (1), 0, a.intArg (2) != 0);
        else if (a.verb == "rack")
            p.getMidiFxTree().setProperty ("midifx_order", "MIDIFX:" + a.args.joinIntoString (" "), nullptr);
        else if (a.verb == "start")
        {
            checkSilentAfterStop();
            // A negative position resumes where the transport stopped.
            if (a.arg (0) >= 0.0)
                transport.anchorPpq = a.arg (0);
            transport.playing = true;
            transport.anchor = now;
            transport.bpm = a.arg (1);
        }
        else if (a.verb == "preroll")
        {
            checkSilentAfterStop();
            transport.anchorPpq = -a.arg (0);
            transport.playing = true;
            transport.anchor = now;
            transport.bpm = a.arg (1);
        }
        else if (a.verb == "stop")
        {
            transport.reanchor (now);
            if (transport.playing)
                stoppedAt = now;
            transport.playing = false;
        }
        else if (a.verb == "tempo")
        {
            transport.reanchor (now);
            transport.bpm = a.arg (0);
        }
        else if (a.verb == "jump")
        {
            transport.anchor = now;
            transport.anchorPpq = a.arg (0);
        }
        else if (a.verb == "loop")
        {
            // A loop of the given beats from the sixteenth now playing.
            transport.reanchor (now);
            transport.looping = true;
            transport.loopStart = juce::jmax (0.0, std::floor (transport.anchorPpq * 4.0) / 4.0);
            transport.loopEnd = transport.loopStart + a.arg (0);
        }
        else if (a.verb == "unloop")
        {
            transport.reanchor (now);
            transport.looping = false;
        }
        else if (a.verb == "save")
            states.push_back (zqtest::stateOf (p));
        else if (a.verb == "load")
        {
            if (! states.empty())
                zqtest::loadState (p, states[(size_t) a.intArg (0) % states.size()]);
        }
        else
        {
            outcome.note (Outcome::badSession, a.at, "no verb " + a.verb);
            return false;
        }

        settle (p);
        return true;
    }

    void checkSilentAfterStop()
    {
        const juce::int64 countdown = ZelQuin2_MainEngine::stopCountdownStart + 1;
        if (! transport.playing && now - stoppedAt >= countdown && ledger.sounding() > 0)
            outcome.note (Outcome::soundingAfterStop, now,
                          "stopped at " + juce::String (stoppedAt) + ": " + ledger.describeSounding());
    }

    Outcome finish()
    {
        ledger.finish();
        for (const auto* f : { &ledger.firstStackedNoteOn, &ledger.firstSilentNoteOff })
            if (f->happened())
                outcome.note (f == &ledger.firstStackedNoteOn ? Outcome::stackedNoteOn : Outcome::silentNoteOff,
                              f->sample, f->describe());
        outcome.noteOns = ledger.noteOns;
        outcome.bursts = ledger.bursts;
        return std::move (outcome);
    }

    const Session& session;
    BlockPlan plan;
    const int fixedBlock;
    std::unique_ptr<ZelQuintara2AudioProcessor> processor;
    systest::BlockRunner runner;
    Transport transport;
    systest::NoteLedger ledger;
    std::vector<Action> between, keys;
    std::vector<juce::MemoryBlock> states;
    juce::int64 now = 0, stoppedAt = 0;
    Outcome outcome;
};
} // namespace

bool Outcome::failed() const noexcept
{
    return std::any_of (firsts.begin(), firsts.end(), [] (const Record& r) { return r.happened(); });
}

void Outcome::note (Fault f, juce::int64 sample, const juce::String& detail)
{
    if (! failed (f))
        firsts[(size_t) f] = { sample, detail };
}

const char* Outcome::faultName (Fault f)
{
    switch (f)
    {
        case stackedNoteOn: return "stacked Note On";
        case silentNoteOff: return "Note Off of a silent key";
        case noteOnWhileStopped: return "Note On while stopped";
        case soundingAfterStop: return "sounding after a stop";
        case soundingAfterDrain: return "sounding after the drain";
        case mutedNoteOn: return "Note On of velocity 0";
        case badSession: return "bad session";
        case numFaults: break;
    }
    return "?";
}

juce::String Outcome::describe() const
{
    juce::String text;
    for (int f = 0; f < numFaults; ++f)
        if (failed ((Fault) f))
            text << faultName ((Fault) f) << " at sample " << firsts[(size_t) f].sample << ": "
                 << firsts[(size_t) f].detail << "; ";
    return text.isEmpty() ? juce::String (noteOns) + " Note Ons, " + juce::String (bursts) + " silence bursts" : text;
}

Outcome play (const Session& session, int blockSize)
{
    return Player (session, blockSize).run();
}
} // namespace randomsession
