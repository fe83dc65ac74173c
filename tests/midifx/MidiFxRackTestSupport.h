#pragma once

#include "MidiFxModelSet.h"

#include "engine/PendingNoteList.h"
#include "midifx/MidiFxRackEngine.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

namespace fxtest
{
// Rack order texts by effect.
inline const char* const octave = "MIDIFX:10";
inline const char* const transpose = "MIDIFX:20";
inline const char* const harmonizer = "MIDIFX:30";
inline const char* const scaler = "MIDIFX:40";
inline const char* const velocity = "MIDIFX:50";
inline const char* const noteChance = "MIDIFX:60";
inline const char* const noteEcho = "MIDIFX:70";
inline const char* const midiCtrl = "MIDIFX:80";
inline const char* const midiCc = "MIDIFX:90";
inline const char* const scaler2 = "MIDIFX:100";

inline SeqStepEvent event (int id, int offset, int note, float velocity = 0.8f, int length = 3000, bool slide = false)
{
    return { id, offset, slide, length, velocity, note };
}

struct Message
{
    int position;
    std::vector<int> bytes;
    bool operator== (const Message& o) const { return position == o.position && bytes == o.bytes; }
};

inline std::ostream& operator<< (std::ostream& os, const Message& m)
{
    os << "@" << m.position << " [";
    for (auto b : m.bytes)
        os << " " << std::hex << b << std::dec;
    return os << " ]";
}

inline std::vector<Message> messagesOf (const juce::MidiBuffer& buffer)
{
    std::vector<Message> list;
    for (const auto meta : buffer)
    {
        Message m { meta.samplePosition, {} };
        for (int i = 0; i < meta.numBytes; ++i)
            m.bytes.push_back (meta.data[i]);
        list.push_back (m);
    }
    return list;
}

// The rack with every model, a twelve-channel modulation block, the note
// output and the lists the main engine hands it. run() is one block of the
// effects with every live event sounding by itself; host() plays the main
// engine's part too (numbering, sounding, Note Offs).
struct RackFixture
{
    explicit RackFixture (double sampleRate = 48000.0, int maxBlock = 8192)
        : sampleRate (sampleRate), modStorage (12, maxBlock)
    {
        // Every model holds the parameter defaults, as the processor delivers them.
        static const ParameterTable table;
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            models.deliver (table.getId (i), table.getDefault (i));

        MidiFxRackModels m { &models.oct, &models.transp, &models.harm, &models.scale, &models.velo,
                             &models.chance, &models.echo, &models.midiCtrl, &models.cc, &models.scale2 };
        rack = std::make_unique<ZelMidiFX_MainEngine> (m, *notes);
        rack->prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
        rack->veloEngine().random.setSeed (7);
        rack->chanceEngine().random.setSeed (11);
        modStorage.clear();
        out.ensureSize (1 << 18);
        ended.reserve (PendingNoteList::capacity);
        echoEnds.reserve (PendingNoteList::capacity);
        fates.reserve (256);
        sounding.minLength = 51;
        events.reserve (256);
    }

    void order (const juce::String& text) { rack->setOrderText (text); }

    void set (const juce::String& id, float value) { ASSERT_TRUE (models.deliver (id, value)) << id; }

    // Fills modulation channel `source` - 1 with one value for the whole block.
    void modulate (int source, float value) { juce::FloatVectorOperations::fill (modStorage.getWritePointer (source - 1), value, modStorage.getNumSamples()); }

    juce::dsp::AudioBlock<float> modBlock (int length)
    {
        return juce::dsp::AudioBlock<float> (modStorage).getSubBlock (0, (size_t) length);
    }

    // The effects and the added notes' Note Ons, every live event sounding by
    // itself; returns the events as the effects left them.
    std::vector<SeqStepEvent> run (std::vector<SeqStepEvent> events, int length = 512)
    {
        out.clear();
        rack->processRack (out, events, modBlock (length), input, channel, samplesPerBeat, length);
        fates.clear();
        for (const auto& e : events)
            fates.push_back ({ e.id, e.note >= 0 && e.lengthSamples >= 0 ? e.id : -1 });
        rack->startAddedNotes (fates, channel, length);
        notes->flush (out);
        return events;
    }

    // The rack's Note Offs for what ended, appended to `out`.
    void endAddedNotes (int length = 512)
    {
        rack->endAddedNotes (ended, echoEnds, channel, length);
        notes->flush (out);
    }

    // One block as the main engine runs it: numbering, the rack, the sounding
    // notes and every Note Off, into `out`.
    void host (const std::vector<SeqStepEvent>& blockEvents, int length, bool clearOut = true, int seqMode = 0)
    {
        if (clearOut)
            out.clear();
        events.clear();
        events.insert (events.end(), blockEvents.begin(), blockEvents.end());
        for (auto& e : events)
            e.id = sounding.takeEventId();
        rack->processRack (out, events, modBlock (length), input, channel, samplesPerBeat, length);
        sounding.channel = channel;
        fates.clear();
        sounding.addStepEvents (events, {}, seqMode, samplesPerBeat / 480.0, 0, length, *notes, fates);
        rack->startAddedNotes (fates, channel, length);
        ended.clear();
        echoEnds.clear();
        sounding.advance (ended, length);
        rack->endAddedNotes (ended, echoEnds, channel, length);
        PendingNoteList::endNotes (ended, *notes, length);
        notes->flush (out);
    }

    std::vector<Message> messages() const { return messagesOf (out); }

    double sampleRate;
    double samplesPerBeat = 24000.0; // 120 bpm at 48 kHz
    int channel = 1;
    MidiFxModelSet models;
    std::unique_ptr<NoteOutput> notes = std::make_unique<NoteOutput>();
    std::unique_ptr<ZelMidiFX_MainEngine> rack;
    juce::AudioBuffer<float> modStorage;
    juce::MidiBuffer out;
    std::vector<MidiInputEvent> input;
    std::vector<SeqStepEvent> events; // the block's events as host() numbered them
    std::vector<StepEventFate> fates;
    std::vector<EndedNote> ended;
    std::vector<EchoEnd> echoEnds;
    PendingNoteList sounding;
};

inline std::vector<int> notesOf (const std::vector<SeqStepEvent>& events)
{
    std::vector<int> n;
    for (const auto& e : events)
        n.push_back (e.note);
    return n;
}

// Note Ons (any velocity) of a buffer, as (position, note, velocity byte).
struct NoteOn
{
    int position, note, velocity;
    bool operator== (const NoteOn& o) const { return position == o.position && note == o.note && velocity == o.velocity; }
};

inline std::ostream& operator<< (std::ostream& os, const NoteOn& n)
{
    return os << "{" << n.position << ", " << n.note << ", " << n.velocity << "}";
}

inline std::vector<NoteOn> noteOnsOf (const juce::MidiBuffer& buffer)
{
    std::vector<NoteOn> list;
    for (const auto meta : buffer)
    {
        if (meta.numBytes == 3 && (meta.data[0] & 0xf0) == 0x90)
            list.push_back ({ meta.samplePosition, meta.data[1], meta.data[2] });
    }
    return list;
}
} // namespace fxtest
