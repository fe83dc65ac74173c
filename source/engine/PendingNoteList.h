#pragma once

#include "engine/EndedNotes.h"
#include "engine/NoteOutput.h"
#include "sequencers/SeqEngineBase.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

// The sequencer's sounding notes: turns step events into Note Ons, cuts, ties
// or overlaps the notes still sounding (monophonic engines), ages them and
// reports the ones that end. Fixed storage: nothing allocates while playing.
class PendingNoteList
{
public:
    static constexpr int capacity = 256;
    static constexpr int euclidMode = 5;

    struct PendingNote
    {
        int note = 0;
        float velocity = 0.0f;
        int remaining = 0; // samples from the current block's start until the note ends
        bool slide = false;
        int channel = 1;
        int id = 0;
        NoteOutput::Token token = 0;
    };

    // How the MIDI trigger bears on slides after a rest.
    struct TriggerState
    {
        bool enabled = false;
        int mode = 0;
        bool runFlag = false;
    };

    // Starts the Note Ons of the block's events through `output` and appends
    // to `fates` what became of each event (while it has room). stepAt: the
    // sample of the step boundary or sub-step played in this block, -1 for
    // none; only a rest there lengthens a sliding note, and only one that
    // still sounds at that sample.
    void addStepEvents (const std::vector<SeqStepEvent>& events, const TriggerState& trigger, int seqMode,
                        double samplesPerTick, int stepAt, int n, NoteOutput& output,
                        std::vector<StepEventFate>& fates) noexcept;

    // May turn note into -1 (a tie into a sliding note of the same pitch);
    // returns the id of the note it was tied into, or -1.
    int updateLengths (int& note, int length, int offset, bool slide) noexcept;

    // A note that does not slide ends this many samples before a new note
    // starts, so a receiver hears two notes, not a legato.
    static constexpr int cutGap = 8;
    // Ends the notes that do not slide cutGap samples before `offset` (from
    // the block's start) when they would sound that long, as a note starting
    // there would.
    void cutBefore (int offset) noexcept;

    // Ages the notes by n samples and lists those that end in this block.
    void advance (std::vector<EndedNote>& ended, int n) noexcept;

    // After advance: lists the notes whose Note Off falls on the first sample
    // of the next block, so that what ends one sample before them can end at
    // the last sample of this one, whatever the block size.
    void listEndingAtNextStart (std::vector<EndedNote>& ending) const noexcept;

    // The Note Offs of the ended notes, on the channels they started on.
    static void endNotes (const std::vector<EndedNote>& ended, NoteOutput& output, int n) noexcept;

    // The id for the next step event: the counter's next value (1..4097, then
    // 0) that no sounding note carries, so an id names one note at a time.
    int takeEventId() noexcept;

    // 128 Note Offs of the channel at the given sample.
    static void allNotesOff (juce::MidiBuffer& out, int channel, int samplePosition) noexcept;
    static int statusChannel (int channel) noexcept { return juce::jlimit (0, 15, channel - 1); }

    void clear() noexcept { size = 0; }
    int numSounding() const noexcept { return size; }
    const PendingNote& at (int i) const noexcept { return notes[(size_t) i]; }

    int channel = 1;
    int nextEventId = 0;
    int minLength = 0;

private:
    // Ahead of the notes, on the line with the fields above that every sub-block reads.
    int size = 0;
    std::array<PendingNote, capacity> notes {};
};
