#include <gtest/gtest.h>

#include "engine/NoteOutput.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One written message as "position on|off key", e.g. "10 on 60".
std::vector<std::string> written (const juce::MidiBuffer& out)
{
    std::vector<std::string> list;
    for (const auto meta : out)
    {
        const bool on = (meta.data[0] & 0xf0) == 0x90;
        list.push_back (std::to_string (meta.samplePosition) + (on ? " on " : " off ") + std::to_string (meta.data[1])
                        + ((meta.data[0] & 0x0f) != 0 ? " ch" + std::to_string ((meta.data[0] & 0x0f) + 1) : ""));
    }
    return list;
}

struct Fixture
{
    std::unique_ptr<NoteOutput> notes = std::make_unique<NoteOutput>();
    juce::MidiBuffer out;

    NoteOutput::Token on (int key, int position, bool fromSequencer = false, int channel = 0)
    {
        return notes->start (channel, key, 100, position, fromSequencer);
    }
    void off (int key, int position, NoteOutput::Token t, int channel = 0) { notes->end (channel, key, position, t); }

    std::vector<std::string> flush()
    {
        out.clear();
        notes->flush (out);
        return written (out);
    }
};

using Lines = std::vector<std::string>;

TEST (NoteOutput, WritesInTimeOrderWithNoteOffsFirstAtOneSample)
{
    Fixture f;
    const auto a = f.on (60, 0, true);
    EXPECT_EQ (f.flush(), (Lines { "0 on 60" }));

    // Handed over out of order: an added note's On, then the Off it meets.
    f.on (60, 100);
    f.on (64, 100, true);
    f.off (60, 100, a);
    f.on (67, 20);
    EXPECT_EQ (f.flush(), (Lines { "20 on 67", "100 off 60", "100 on 60", "100 on 64" }));
}

TEST (NoteOutput, AKeyThatStartsAgainEndsFirstAndTheLateNoteOffIsDropped)
{
    Fixture f;
    const auto first = f.on (48, 10);
    const auto second = f.on (48, 30);
    EXPECT_EQ (f.flush(), (Lines { "10 on 48", "30 off 48", "30 on 48" }));

    // The first note's own end comes after the second started: dropped. The
    // second ends where it says, even before the first's would have.
    f.off (48, 50, second);
    f.off (48, 80, first);
    EXPECT_EQ (f.flush(), (Lines { "50 off 48" }));
    EXPECT_EQ (f.notes->numSounding(), 0);
}

TEST (NoteOutput, ANoteEndingWhereItStartsEndsAfterItsNoteOn)
{
    Fixture f;
    const auto t = f.on (70, 40);
    f.off (70, 12, t); // asked to end before it started
    EXPECT_EQ (f.flush(), (Lines { "40 on 70", "40 off 70" }));
    EXPECT_FALSE (f.notes->isSounding (0, 70));
}

TEST (NoteOutput, SilenceEndsOtherChannelsAndStartsNothingAfterIt)
{
    Fixture f;
    const auto kept = f.on (60, 0, true, 0);
    f.on (62, 0, false, 3);
    f.flush();

    f.on (64, 5);          // before the silence: starts, and ends with it
    f.notes->silence (10, 0);
    f.on (65, 10);         // at or after it: never starts
    f.on (66, 30, false, 3);
    f.off (60, 40, kept);  // already ended by the silence
    EXPECT_EQ (f.flush(), (Lines { "5 on 64", "10 off 62 ch4" }))
        << "channel 1 is left to the caller's burst";
    EXPECT_EQ (f.notes->numSounding(), 0);

    // Without a burst channel every key gets its own Note Off.
    f.on (50, 0, true, 0);
    f.notes->silence (7, -1);
    EXPECT_EQ (f.flush(), (Lines { "0 on 50", "7 off 50" }));
}

TEST (NoteOutput, StartsOnlyWhileEveryNoteOffStillFits)
{
    Fixture f;
    // Room for 10 messages in this block: each start needs its own Note Off.
    f.notes->beginBlock (10);
    std::vector<NoteOutput::Token> tokens;
    for (int key = 0; key < 8; ++key)
        tokens.push_back (f.on (40 + key, key));
    const int started = (int) std::count_if (tokens.begin(), tokens.end(), [] (auto t) { return t != 0; });
    EXPECT_EQ (started, 5);
    EXPECT_EQ (f.flush().size(), 5u);

    // What sounds keeps room for its Note Offs: nothing else fits now.
    EXPECT_FALSE (f.notes->claimRoom (1));
    EXPECT_EQ (f.on (90, 0), 0u);
    for (int key = 0; key < 5; ++key)
        f.off (40 + key, 100, tokens[(size_t) key]);
    EXPECT_EQ (f.flush().size(), 5u);
    EXPECT_EQ (f.notes->numSounding(), 0);

    // A new block, new room.
    f.notes->beginBlock (10);
    EXPECT_TRUE (f.notes->claimRoom (3));
    EXPECT_NE (f.on (90, 0), 0u);
}
} // namespace
