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
//
// A host format may pass only so many events a block and drop the rest
// unseen, so the output never holds more than the event limit. The generated
// side is given its room before it runs (roomForGenerated); the input takes
// what is left, and a played Note On passes only while room stays for the
// Note Off of every note that sounds. What is dropped is therefore never the
// Note Off of a sounding note, and a dropped Note On takes its Note Off with it.
class HostMidiOutput
{
public:
    // Input passed through per block; a larger flood is not passed on.
    static constexpr size_t thruBytes = 4096 * 9;
    // JUCE's VST3 wrapper hands the host the first 2,048 events of a block.
    static constexpr int vst3EventsPerBlock = 2048;
    // A format that passes whatever the buffer holds (JUCE's VST2 wrapper).
    static constexpr int noEventLimit = 1 << 28;

    explicit HostMidiOutput (size_t generatedBytes);

    // Before the first block.
    void setEventLimit (int eventsPerBlock) noexcept { eventLimit = juce::jmax (0, eventsPerBlock); }
    int getEventLimit() const noexcept { return eventLimit; }

    // Audio thread, before the generated side runs: the events it may write
    // this block (the rest is kept for the Note Offs of the played notes).
    int roomForGenerated() const noexcept { return juce::jmax (0, eventLimit - playedSounding); }

    // Audio thread. `midi` holds the block's input; afterwards it holds the
    // input when `thru` is set, the generated events, and with thru the
    // program change, if one is given. `generatedSounding` is how many notes
    // the generated side holds at the block's end.
    void deliver (juce::MidiBuffer& midi, const juce::MidiBuffer& generated, int generatedSounding, bool thru,
                  const juce::MidiMessage* programChange, int programChangePosition);

private:
    // Each channel and key: the generated note's state, the played notes that
    // sound, and those ended early or never passed (their Note Offs are dropped).
    struct KeyState
    {
        enum Generated : juce::uint8 { silent, sounding, endedEarly };
        Generated generated = silent;
        juce::uint16 played = 0, playedEndedEarly = 0;
    };

    bool isOwn (const juce::MidiBuffer& buffer) const noexcept;
    bool add (juce::MidiBuffer& midi, const juce::uint8* data, int numBytes, int position);
    // Whether `events` more fit beside everything the block still owes: the
    // generated events not yet passed and a Note Off for each played note
    // (and `newPlayed` more).
    bool fits (int events, int newPlayed) const noexcept;
    // Writes one message into `merged`, keeping played and generated notes
    // apart; the input only where it fits.
    void pass (const juce::uint8* data, int numBytes, int position, bool fromInput, bool inputFits);
    void passNoteOff (KeyState& key, const juce::uint8* data, int numBytes, int position, bool fromInput);
    void passNoteOn (KeyState& key, const juce::uint8* data, int numBytes, int position, bool fromInput,
                     bool inputFits);
    bool addNoteOff (int channel, int key, int position);
    // The engine's silence: Note Offs of keys 0 to 127 of one channel at one sample.
    static bool isSilenceBurst (juce::MidiBufferIterator at, juce::MidiBufferIterator end) noexcept;
    void passSilenceBurst (int channel, int position);
    void endPlayedNotes (int position);

    const size_t capacity;
    std::array<juce::MidiBuffer, 2> stores;
    std::array<const juce::uint8*, 2> ownStorage {};
    juce::MidiBuffer merged;                  // the block's output, built before the host's buffer is touched
    // Every block reads these: they share a line with `merged`, ahead of the keys.
    int playedSounding = 0;
    int eventLimit = noEventLimit;
    // During deliver(): events in `merged`, generated events not yet passed,
    // and the notes the generated side holds at the block's end.
    int mergedEvents = 0, generatedLeft = 0, generatedHeld = 0;
    bool thruWasOn = false;
    std::array<KeyState, 16 * 128> keyStates {};

    JUCE_DECLARE_NON_COPYABLE (HostMidiOutput)
};
