#pragma once

#include "RandomSession.h"
#include "SystemTestSupport.h"

#include <array>

// Plays a session through a fresh processor as a host would, one block after
// the other on this (message) thread, and checks strict note balance as the
// MIDI comes out. The message thread's jobs run between blocks, all of them as
// soon as they are armed, so a session plays the same on every run.
namespace randomsession
{
struct Outcome
{
    enum Fault
    {
        stackedNoteOn,      // a key started while it sounds
        silentNoteOff,      // a key ended while it does not sound, outside a silence burst
        noteOnWhileStopped, // a Note On in a block the transport does not play
        soundingAfterStop,  // a key still sounds after a stop longer than the silence countdown
        soundingAfterDrain, // a key still sounds long after the sequence was halted, the transport running
        mutedNoteOn,        // a Note On of velocity 0, which a receiver reads as a Note Off
        badSession,         // an action the player cannot do
        numFaults
    };

    // The first fault of one kind.
    struct Record
    {
        juce::int64 sample = -1;
        juce::String detail;
        bool happened() const noexcept { return sample >= 0; }
    };

    std::array<Record, numFaults> firsts;
    // Every Note On and Note Off, at absolute samples.
    std::vector<systest::Message> notes;
    int noteOns = 0, bursts = 0;

    bool failed() const noexcept;
    bool failed (Fault f) const noexcept { return firsts[(size_t) f].happened(); }
    void note (Fault f, juce::int64 sample, const juce::String& detail);
    juce::String describe() const;
    static const char* faultName (Fault f);
};

// Plays `session` with its own block plan, or with every block `blockSize`
// long (cut where an action is due) when blockSize is above 0.
Outcome play (const Session& session, int blockSize = 0);

// A smaller session that still has a fault of the given kind: the end cut
// after the fault, a fixed block size where one does, every action that can go
// removed and every effect the rack can lose. Gives up after maxRuns plays.
Session shrink (const Session& failing, const Outcome& failure, Outcome::Fault kind, int maxRuns = 300);
} // namespace randomsession
