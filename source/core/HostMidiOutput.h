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
// where a played note and a generated one never stack on one channel and key:
// a played Note On on a key the plug-in sounds ends that note first (its own
// Note Off is dropped when it comes), and a generated Note On on a key the
// player holds ends the played notes first (their Note Offs are dropped).
// The input otherwise passes as it came. Played notes still sounding when
// thru is switched off end at once.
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
    // Each channel and key: the generated note's state and the played notes
    // that sound or were ended early.
    struct KeyState
    {
        enum Generated : juce::uint8 { silent, sounding, endedEarly };
        Generated generated = silent;
        juce::uint16 played = 0, playedEndedEarly = 0;
    };

    bool isOwn (const juce::MidiBuffer& buffer) const noexcept;
    bool add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position) const;
    // Writes one message into `merged`, keeping played and generated notes apart.
    void pass (const juce::uint8* data, int numBytes, int position, bool fromInput);
    void passNoteOff (KeyState& key, const juce::uint8* data, int numBytes, int position, bool fromInput);
    void passNoteOn (KeyState& key, const juce::uint8* data, int numBytes, int position, bool fromInput);
    bool addNoteOff (int channel, int key, int position);
    // The engine's silence: Note Offs of keys 0 to 127 of one channel at one sample.
    static bool isSilenceBurst (juce::MidiBufferIterator at, juce::MidiBufferIterator end) noexcept;
    void passSilenceBurst (int channel, int position);
    void endPlayedNotes (int position);

    const size_t capacity;
    std::array<juce::MidiBuffer, 2> stores;
    std::array<const juce::uint8*, 2> ownStorage {};
    juce::MidiBuffer merged;                  // the block's output, built before the host's buffer is touched
    std::array<KeyState, 16 * 128> keyStates {};
    int playedSounding = 0;
    bool thruWasOn = false;

    JUCE_DECLARE_NON_COPYABLE (HostMidiOutput)
};
