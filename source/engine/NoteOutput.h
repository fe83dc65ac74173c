#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

// The one way the engine's notes reach the output. Within a sub-block the
// sequencer and the effects rack hand their Note Ons and Note Offs here in
// whatever order they work them out; flush() writes them in time order, Note
// Offs ahead of Note Ons at one sample, and keeps the output strictly
// balanced: a channel and key sounds at most one note at a time. A note that
// starts on a key that still sounds ends the earlier note first, and the
// earlier note's own Note Off is dropped when it comes. Each started note has
// a token its Note Off must name, so a late Note Off never ends a newer note.
//
// Fixed storage, audio thread only. What one host block may write is bounded
// (beginBlock), and a Note On is refused unless room is left for the Note Off
// of every note that sounds: a refused note never sounds, so it never hangs.
class NoteOutput
{
public:
    using Token = uint32_t; // 0: no note

    // Staged messages per sub-block; flush() writes at most this many.
    static constexpr int capacity = 8192;
    // Room a silence burst of 128 Note Offs takes.
    static constexpr int burstMessages = 128;

    NoteOutput() noexcept;

    // A new host block whose output buffer can take `roomInMessages` more
    // messages of up to three bytes.
    void beginBlock (int roomInMessages) noexcept;

    // Stages a Note On; returns its token, or 0 when there is no room or the
    // velocity is below 1 (the note must then be forgotten: a receiver reads
    // velocity 0 as a Note Off). At one sample, added notes start before the
    // sequencer's own.
    Token start (int channelNibble, int key, int velocity, int position, bool fromSequencer) noexcept;

    // Stages the Note Off of a started note. One that starts and ends at the
    // same sample ends right after its Note On.
    void end (int channelNibble, int key, int position, Token token) noexcept;

    // Everything ends at `position`: the keys that sound on other channels
    // than `burstChannelNibble` get their Note Off (the caller writes the
    // channel's burst; -1: every key), and no note staged to start at or
    // after it starts.
    void silence (int position, int burstChannelNibble) noexcept;

    // Claims room for messages the caller writes itself (controllers, a burst).
    bool claimRoom (int messages) noexcept;

    // Writes what was staged, in time order, at its positions in `out`.
    void flush (juce::MidiBuffer& out) noexcept;

    int numSounding() const noexcept { return held; }
    bool isSounding (int channelNibble, int key) const noexcept { return holder[slot (channelNibble, key)] != 0; }

private:
    enum Phase : uint8_t { noteOff, silenceAll, addedNoteOn, stepNoteOn, noteOffAfterItsOn };

    struct Staged
    {
        int32_t position;
        int32_t order;
        Token token;
        uint8_t phase, channel, key, velocity;
    };

    static size_t slot (int channelNibble, int key) noexcept
    {
        return (size_t) ((channelNibble & 0x0f) * 128 + (key & 0x7f));
    }

    void stage (int position, Phase phase, int channelNibble, int key, int velocity, Token token) noexcept;
    // Messages still to come for what sounds and what was started in this sub-block.
    int committed() const noexcept { return spent + held + 2 * onsStaged; }

    static constexpr int silenceSlots = 8;

    // Every block reads and most write these: one line, ahead of the arrays.
    int count = 0, onsStaged = 0, silences = 0;
    int held = 0;
    Token nextToken = 1, firstToken = 1;
    int budget = 0, spent = 0;

    std::array<Staged, capacity> staged {};
    std::array<int32_t, capacity> onIndex {}; // staged index of each Note On of this sub-block, by token
    std::array<Token, 16 * 128> holder {};    // the note each channel and key sounds
};
