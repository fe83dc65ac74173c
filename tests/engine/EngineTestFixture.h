#pragma once

#include <gtest/gtest.h>

#include "engine/MainEngine.h"
#include "engine/MidiTrigData.h"
#include "engine/SeqCtrlSnapshotData.h"
#include "engine/SnapshotChainerData.h"
#include "ModelAccess.h"
#include "sequencers/AcidSeqData.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace enginetest
{
// One generated MIDI message at an absolute sample (counted from the first block).
struct Event
{
    juce::int64 sample = 0;
    int status = 0;
    int data1 = 0;
    int data2 = 0;

    bool isNoteOn() const noexcept { return (status & 0xf0) == 0x90 && data2 > 0; }
    bool isNoteOff() const noexcept { return (status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && data2 == 0); }
};

// What a fake host reports for the block starting at an absolute sample.
using HostFn = std::function<juce::Optional<juce::AudioPlayHead::PositionInfo> (juce::int64 blockStart)>;

inline juce::AudioPlayHead::PositionInfo playingAt (double ppq, double bpm = 120.0)
{
    juce::AudioPlayHead::PositionInfo p;
    p.setIsPlaying (true);
    p.setPpqPosition (ppq);
    p.setBpm (bpm);
    return p;
}

// A host whose transport is stopped: no position at all.
inline HostFn stoppedHost()
{
    return [] (juce::int64) { return juce::Optional<juce::AudioPlayHead::PositionInfo>(); };
}

// The data blocks of a fresh processor at their defaults (channel 1, snapshot
// keys from 36), the real main engine over them, and a block-by-block driver.
struct EngineFixture
{
    SeqCtrlSnapshotData seqCtrl;
    SnapshotChainerData chainer;
    MidiTrigData trig;
    AcidSeqData acid;
    std::unique_ptr<MidiRecData, void (*) (MidiRecData*)> rec { createRecData(), destroyRecData };
    juce::Value stepValue, chainerValue;
    std::unique_ptr<ZelQuin2_MainEngine> engine;
    double sampleRate = 48000.0;
    std::vector<MidiInputEvent> noInput;

    explicit EngineFixture (double sr = 48000.0, int maxBlock = 8192) : sampleRate (sr)
    {
        seqCtrl.initParameterIds();
        chainer.initParameterIds();
        trig.initParameterIds();
        acid.initParameterIds();
        chainer.snapshotKeyBase = 36;
        trig.globalNote = 48;

        engine = std::make_unique<ZelQuin2_MainEngine> (links());
        engine->setRandomSeed (1234);
        engine->prepare ({ sr, (juce::uint32) maxBlock, 2 });
    }

    // The engine's view of the data blocks above.
    MainEngineLinks links()
    {
        MainEngineLinks l;
        l.seqCtrl = &seqCtrl;
        l.chainer = &chainer;
        l.acid = &acid;
        l.midiTrig = &trig;
        l.recorder = rec.get();
        l.stepPositionValue = &stepValue;
        l.chainerPositionValue = &chainerValue;
        return l;
    }

    // Delivers a parameter change to whichever block owns it (snapshot row 0).
    void set (const juce::String& id, double value, int row = 0)
    {
        const bool taken = seqCtrl.handleParameterChange (id, value, row) || acid.handleParameterChange (id, value, row)
                           || chainer.handleParameterChange (id, value) || trig.handleParameterChange (id, value);
        ASSERT_TRUE (taken) << id;
    }

    double samplesPerBeat (double bpm = 120.0) const { return 60.0 / bpm * sampleRate; }

    // A host playing from startPpq at a steady tempo, reporting each block's first sample.
    HostFn steadyHost (double bpm = 120.0, double startPpq = 0.0) const
    {
        const double spb = samplesPerBeat (bpm);
        return [=] (juce::int64 start) { return juce::Optional<juce::AudioPlayHead::PositionInfo> (playingAt (startPpq + (double) start / spb, bpm)); };
    }

    // A host looping loopStart..loopEnd; it wraps its position between blocks.
    HostFn loopingHost (double loopStart, double loopEnd, double bpm = 120.0) const
    {
        const double spb = samplesPerBeat (bpm);
        return [=] (juce::int64 start)
        {
            double ppq = (double) start / spb;
            if (ppq >= loopEnd)
                ppq = loopStart + std::fmod (ppq - loopStart, loopEnd - loopStart);
            auto p = playingAt (ppq, bpm);
            p.setIsLooping (true);
            p.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });
            return juce::Optional<juce::AudioPlayHead::PositionInfo> (p);
        };
    }

    // Runs blocks from absolute sample `from` for `length` samples; returns the
    // generated events with absolute sample positions.
    std::vector<Event> run (const HostFn& host, juce::int64 from, juce::int64 length, int blockSize,
                            const std::function<void (juce::int64, std::vector<MidiInputEvent>&)>& input = {})
    {
        std::vector<Event> result;
        juce::MidiBuffer hostMidi, out;
        std::vector<MidiInputEvent> events;

        for (juce::int64 start = from; start < from + length; start += blockSize)
        {
            const int n = (int) juce::jmin ((juce::int64) blockSize, from + length - start);
            events.clear();
            if (input)
                input (start, events);
            out.clear();
            engine->processSequencers (hostMidi, out, events, host (start), n);

            for (const auto meta : out)
            {
                EXPECT_GE (meta.samplePosition, 0);
                EXPECT_LT (meta.samplePosition, n);
                Event e;
                e.sample = start + meta.samplePosition;
                e.status = meta.data[0];
                e.data1 = meta.numBytes > 1 ? meta.data[1] : 0;
                e.data2 = meta.numBytes > 2 ? meta.data[2] : 0;
                result.push_back (e);
            }
        }
        return result;
    }
};

inline std::vector<juce::int64> noteOnSamples (const std::vector<Event>& events)
{
    std::vector<juce::int64> s;
    for (const auto& e : events)
        if (e.isNoteOn())
            s.push_back (e.sample);
    return s;
}

inline std::vector<Event> noteOns (const std::vector<Event>& events)
{
    std::vector<Event> s;
    for (const auto& e : events)
        if (e.isNoteOn())
            s.push_back (e);
    return s;
}

// The first Note Off of `note` at or after `from`, or -1.
inline juce::int64 noteOffAfter (const std::vector<Event>& events, int note, juce::int64 from)
{
    for (const auto& e : events)
        if (e.isNoteOff() && e.data1 == note && e.sample >= from)
            return e.sample;
    return -1;
}

// Every Note On is followed, in output order, by a Note Off of its key and channel.
inline void expectNoHangingNotes (const std::vector<Event>& events)
{
    int open[16][128] {};
    for (const auto& e : events)
    {
        auto& count = open[e.status & 0x0f][e.data1 & 0x7f];
        if (e.isNoteOn())
            ++count;
        else if (e.isNoteOff())
            count = 0; // one Note Off ends the key
    }
    for (int ch = 0; ch < 16; ++ch)
        for (int note = 0; note < 128; ++note)
            EXPECT_EQ (open[ch][note], 0) << "note " << note << " on channel " << ch + 1 << " never ends";
}

// Counts of 128-note silence bursts: runs of Note Offs 0..127 at one sample.
inline int countSilenceBursts (const std::vector<Event>& events, juce::int64* firstAt = nullptr)
{
    int bursts = 0;
    for (size_t i = 0; i + 127 < events.size(); ++i)
    {
        bool burst = true;
        for (int k = 0; k < 128 && burst; ++k)
            burst = events[i + (size_t) k].isNoteOff() && events[i + (size_t) k].data1 == k
                    && events[i + (size_t) k].sample == events[i].sample;
        if (burst)
        {
            if (bursts == 0 && firstAt != nullptr)
                *firstAt = events[i].sample;
            ++bursts;
            i += 127;
        }
    }
    return bursts;
}
} // namespace enginetest
