#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// Hands each block's output to the host's MidiBuffer without growing it on
// the audio thread. The host's buffer is given storage of ours, sized for the
// most a block writes, by exchange; while it keeps that storage the output is
// written into it directly. Two such stores let a host replace its buffer's
// storage once and still get one of ours.
//
// The input passed through and the generated notes meet here, so this is
// where the output stays strictly balanced across both: a channel and key
// sounds one note at a time. A Note On on a key that sounds ends that note
// first, and the ended note's own Note Off is dropped when it comes. A thru
// note still sounding when thru is switched off ends at once.
class HostMidiOutput
{
public:
    // Input passed through per block; a larger flood is not passed on.
    static constexpr size_t thruBytes = 4096 * 9;

    explicit HostMidiOutput (size_t generatedBytes);

    // Audio thread. `midi` holds the block's input; afterwards it holds the
    // input when `thru` is set, the generated events, and with thru the
    // program change, if one is given.
    void deliver (juce::MidiBuffer& midi, const juce::MidiBuffer& generated, bool thru,
                  const juce::MidiMessage* programChange, int programChangePosition);

private:
    enum Owner : juce::uint8 { none, engine, input };

    bool isOwn (const juce::MidiBuffer& buffer) const noexcept;
    bool add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position) const;
    // Writes one message into `merged`, keeping each channel and key to one note.
    void pass (const juce::uint8* data, int numBytes, int position, Owner from);
    void endInputNotes (int position);

    const size_t capacity;
    std::array<juce::MidiBuffer, 2> stores;
    std::array<const juce::uint8*, 2> ownStorage {};
    juce::MidiBuffer merged;                  // the block's output, built before the host's buffer is touched
    std::array<Owner, 16 * 128> owners {};   // who started the note each channel and key sounds
    int inputSounding = 0;

    JUCE_DECLARE_NON_COPYABLE (HostMidiOutput)
};
