#pragma once

#include "core/MidiInputEvents.h"
#include "core/ModRouting.h"
#include "engine/EndedNotes.h"
#include "engine/ProcBase.h"
#include "sequencers/SeqEngineBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstdint>
#include <vector>

// A note the rack adds: a harmony voice, an echo, or a harmony voice of an echo.
// parentId is what its Note Off is matched on (the step event's id for a voice,
// the echo's serial for an echo); a negative parentId marks an entry the
// note-changing effects leave alone. A negative note or offset means no Note On.
struct MidiFxNote
{
    int32_t parentId = -1;
    int32_t sampleOffset = -1;
    float velocity = 0.0f;
    int32_t note = -1;
};

// Base of the ten MIDI effects and of the rack. The rack calls processNotes of
// each effect in the user's order once per block; every list the effects
// append to has its room reserved up front and is never grown on the audio
// thread: appends beyond it are dropped (a dropped note never sounds, so it
// can never hang).
class ZelMidiFxProcBase : public ZelProcBase
{
public:
    using StepEvents = std::vector<SeqStepEvent>;
    using Notes = std::vector<MidiFxNote>;

    // Each effect leaves notes and buffer untouched while its model is off.
    virtual void processNotes (juce::MidiBuffer& midiOut, StepEvents& stepEvents, Notes& harmonyNotes,
                               Notes& echoNotes, const juce::dsp::AudioBlock<float>& modBlock,
                               const std::vector<MidiInputEvent>& midiInput, double samplesPerBeat,
                               int midiChannel, int blockLength)
    {
        juce::ignoreUnused (midiOut, stepEvents, harmonyNotes, echoNotes, modBlock, midiInput,
                            samplesPerBeat, midiChannel, blockLength);
    }

    virtual void processNoteOffs (const std::vector<EndedNote>& endedNotes, std::vector<EchoEnd>& endedEchoes,
                                  int midiChannel, int blockLength)
    {
        juce::ignoreUnused (endedNotes, endedEchoes, midiChannel, blockLength);
    }

    // The sample at which effects read modulation: the offset of the first event
    // with an offset above 0 (limited to the block), or -1 (the block maximum).
    static int modulationReadIndex (const StepEvents& stepEvents, int blockLength) noexcept;

    // The summed, depth-shaped modulation of two slots, within +-0.999999.
    // Sources outside 0..12 are clamped into it.
    float getModulationAmount (const juce::dsp::AudioBlock<float>& modBlock, int source1, float depth1,
                               int source2, float depth2, int sampleIndex) const noexcept;

    float getModulationAmount (const juce::dsp::AudioBlock<float>& modBlock, const ModRouting& routing,
                               int sampleIndex) const noexcept
    {
        return getModulationAmount (modBlock, routing.source1.load(), routing.depth1.load(),
                                    routing.source2.load(), routing.depth2.load(), sampleIndex);
    }

    // Where getModulationAmount has a channel computed before it reads it.
    virtual void setModulationSource (ModulationChannelSource* source) noexcept { modulationSource = source; }

    // Status nibble of an output channel 1..16; anything outside is clamped.
    static int channelNibble (int midiChannel) noexcept { return juce::jlimit (0, 15, midiChannel - 1); }

    // An added note's velocity byte: v x 127, ties to even, 0..127.
    static int noteVelocityByte (float velocity) noexcept
    {
        return std::isfinite (velocity) ? juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f)) : 0;
    }

    // A controller value byte: x x 127, halves away from zero, 0..127.
    static int controllerByte (float x) noexcept
    {
        return std::isfinite (x) ? (int) juce::jlimit (0.0f, 127.0f, std::round (x * 127.0f)) : 0;
    }

    static void writeMessage (juce::MidiBuffer& out, int status, int data1, int data2, int position) noexcept
    {
        const juce::uint8 bytes[3] = { (juce::uint8) status, (juce::uint8) (data1 & 0x7f), (juce::uint8) (data2 & 0x7f) };
        out.addEvent (bytes, 3, position);
    }

    static bool isLive (const SeqStepEvent& e) noexcept { return e.note >= 0 && e.sampleOffset >= 0; }
    static bool isLive (const MidiFxNote& n) noexcept { return n.note >= 0 && n.parentId >= 0; }

    // Appends without ever growing the list's storage.
    template <typename T>
    static bool appendIfRoom (std::vector<T>& list, const T& item) noexcept
    {
        if (list.size() >= list.capacity())
            return false;
        list.push_back (item);
        return true;
    }

    // Calls fn (note, velocity) for every live step event, then every live
    // harmony voice, then every live echo, in list order.
    template <typename Fn>
    static void forEachLiveNote (StepEvents& stepEvents, Notes& harmonyNotes, Notes& echoNotes, Fn&& fn)
    {
        for (auto& e : stepEvents)
            if (isLive (e))
                fn (e.note, e.velocity);
        for (auto* list : { &harmonyNotes, &echoNotes })
            for (auto& n : *list)
                if (isLive (n))
                    fn (n.note, n.velocity);
    }

    // Moves every live note by a number of semitones, kept within 0..127.
    static void shiftLiveNotes (StepEvents& stepEvents, Notes& harmonyNotes, Notes& echoNotes, int shift)
    {
        forEachLiveNote (stepEvents, harmonyNotes, echoNotes,
                         [shift] (int32_t& note, float&) { note = juce::jlimit (0, 127, note + shift); });
    }

private:
    ModulationChannelSource* modulationSource = nullptr;
};
