#pragma once

#include "RandomSession.h"
#include "SystemTestSupport.h"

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
        none,
        stackedNoteOn,      // a key started while it sounds
        strayNoteOff,       // a key ended while it does not sound, outside a silence burst
        noteOnWhileStopped, // a Note On in a block the transport does not play
        soundingAfterStop,  // a key still sounds after a stop longer than the silence countdown
        badSession          // an action the player cannot do
    };

    Fault fault = none;
    juce::int64 faultSample = -1;
    juce::String detail;
    // Every Note On and Note Off, at absolute samples.
    std::vector<systest::Message> notes;
    int noteOns = 0, bursts = 0;
    juce::int64 samplesPlayed = 0;

    bool failed() const noexcept { return fault != none; }
    juce::String describe() const;
    static const char* faultName (Fault f);
};

// Plays `session` with its own block plan, or with every block `blockSize`
// long (cut where an action is due) when blockSize is above 0.
Outcome play (const Session& session, int blockSize = 0);

// A smaller session that still fails with the same fault: the end cut after
// the fault, a fixed block size where one does, and every action that can go
// removed. Gives up after maxRuns plays.
Session shrink (const Session& failing, const Outcome& failure, int maxRuns = 300);
} // namespace randomsession
