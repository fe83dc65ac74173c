/*
 * Plays step events through the effect rack one block at a time and checks the notes and MIDI
 * messages that come out. A test sets parameters and hands over an order text, sends events with
 * run or host, then compares the returned events, the output buffer and the counts of sounding
 * voices and echoes. The order has to be handed over before the block that should use it. Much of
 * the code follows an added note from its Note On to its Note Off, across block ends, resets,
 * ties, channel changes and a new order.
 */
#include "MidiFxRackTestSupport.h"
#include "../support/NoteLedger.h"

using namespace fxtest;

namespace
{
TEST (MidiFxRack, OrderTextTable)
{
    struct Case { const char* text; std::vector<int> indices; };
    // The indices fit number / 10 - 1, limited to 0..9: 71 gives 6, -30 gives 0 and 999 gives 9.
    // The first seven characters are skipped whatever they are. A piece without digits and the
    // empty piece between two blanks both read as index 0, but nothing at all after the prefix
    // gives an empty list.
    const Case cases[] = {
        { "MIDIFX:20 10 40", { 1, 0, 3 } },
        { "MIDIFX:0 -30 999", { 0, 0, 9 } },
        { "MIDIFX:20  10", { 1, 0, 0 } },
        { "MIDIFX:101", { 9 } },
        { "MIDIFX:11 71", { 0, 6 } },
        { "XXXXXXX30", { 2 } },
        { "MIDIFX:abc", { 0 } },
        { "MIDIFX:", {} },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ZelMidiFX_MainEngine::parseRackOrder (c.text), c.indices) << c.text;
}

TEST (MidiFxRack, AnOrderHandedOverIsTakenAtTheNextBlock)
{
    RackFixture f;
    f.order ("MIDIFX:20 10 40");
    EXPECT_TRUE (f.rack->getActiveOrder().empty()) << "taken over only at the next block";
    f.run ({ event (5, 100, 60) });
    EXPECT_EQ (f.rack->getActiveOrder(), (std::vector<int> { 1, 0, 3 }));
}

TEST (MidiFxRack, NothingRunsBeforeTheFirstOrder)
{
    RackFixture f;
    // Either effect would show if it ran: the octave as 72, the harmonizer as an added 67.
    f.set ("fx_oct", 1);
    f.set ("fx_harm_pshift1", 7);
    EXPECT_EQ (notesOf (f.run ({ event (5, 100, 60) })), (std::vector<int> { 60 }));
    EXPECT_TRUE (f.out.isEmpty());
}

TEST (MidiFxRack, EmptyOrderEmptiesTheRack)
{
    for (const char* empty : { "", "MIDIFX:" })
    {
        RackFixture f;
        f.set ("fx_oct", 1);
        f.order (octave);
        // Proves that the octave was at work, 60 + 12 = 72, so the 60 below shows that the empty
        // order replaced it and was not just ignored.
        EXPECT_EQ (f.run ({ event (5, 100, 60) })[0].note, 72);
        f.order (empty);
        EXPECT_EQ (f.run ({ event (6, 100, 60) })[0].note, 60) << "'" << empty << "'";
        EXPECT_TRUE (f.rack->getActiveOrder().empty());
    }
}

TEST (MidiFxRack, DuplicatesRunTwice)
{
    RackFixture f;
    f.set ("fx_oct", 1);
    f.order ("MIDIFX:10 10");
    // The second unit works on the result of the first, with the same fx_oct value: 60 + 12 + 12 =
    // 84.
    EXPECT_EQ (f.run ({ event (5, 100, 60) })[0].note, 84);
}

TEST (MidiFxRack, AddedNoteBytes)
{
    struct Case { int channel; int offset; float velocity; float factor; Message expected; };
    // Velocity 0.8 * 127 = 101.6 is sent as 102. An offset past the block is pulled back to sample
    // 511, and channels 0 and 17 are limited to 1 and 16, status bytes 0x90 and 0x9f.
    const Case cases[] = {
        { 1, 100, 0.8f, 1.0f, { 100, { 0x90, 67, 102 } } },
        { 1, 5000, 0.8f, 1.0f, { 511, { 0x90, 67, 102 } } },

        { 0, 100, 0.8f, 1.0f, { 100, { 0x90, 67, 102 } } },
        { 17, 100, 0.8f, 1.0f, { 100, { 0x9f, 67, 102 } } },
    };
    for (const auto& c : cases)
    {
        RackFixture f;
        f.channel = c.channel;
        f.order (harmonizer);
        f.set ("fx_harm_pshift1", 7);
        f.set ("fx_harm_vel1", c.factor);
        f.run ({ event (5, c.offset, 60, c.velocity) });
        EXPECT_EQ (f.messages(), (std::vector<Message> { c.expected }));
    }
}

TEST (MidiFxRack, VoiceNoteOffOneSampleBeforeItsParentEnds)
{
    struct Case { int parentOffset; int parentEnd; int offAt; };
    // The Note Off falls on the later of end - 1 and the start: an end at 100 gives 99, an end at
    // 0 stays at 0, and an end at 200 under a start at 300 gives 300.
    for (const auto& c : { Case { 0, 100, 99 }, Case { 0, 0, 0 }, Case { 300, 200, 300 } })
    {
        RackFixture f;
        f.order (harmonizer);
        f.set ("fx_harm_pshift1", 7);
        f.set ("fx_harm_pshift2", 7);
        f.run ({ event (5, c.parentOffset, 60) });
        // The count goes by voice, not by key: both voices land on 67 and still count as two.
        ASSERT_EQ (f.rack->numSoundingHarmony(), 2);

        // Ending in the block it started: never before its own Note On. Two
        // voices on one key: the second ends the first as it starts, and the
        // key gets one Note Off at the end.
        f.ended = { { 60, c.parentEnd, 5 } };
        // The buffer is not cleared after run, so the list compared below holds the start of the
        // voices as well as their end.
        f.endAddedNotes();
        const auto on = Message { c.parentOffset, { 0x90, 67, 102 } };
        const auto cut = Message { c.parentOffset, { 0x80, 67, 0 } };
        EXPECT_EQ (f.messages(), (std::vector<Message> { on, cut, on, { c.offAt, { 0x80, 67, 0 } } }));
        EXPECT_EQ (f.rack->numSoundingHarmony(), 0);
    }
}

TEST (MidiFxRack, AddedNotesEndOnTheChannelTheyStartedOn)
{
    RackFixture f;
    f.order (harmonizer);
    f.set ("fx_harm_pshift1", 7);
    f.run ({ event (5, 0, 60) });
    // The channel changes while the voice sounds. Its Note Off must still be 0x80, since 0x84
    // would leave the 67 hanging on channel 1.
    f.channel = 5;
    f.ended = { { 60, 100, 5 } };
    f.out.clear();
    f.endAddedNotes();
    EXPECT_EQ (f.messages(), (std::vector<Message> { { 99, { 0x80, 67, 0 } } }));

    f.channel = 1;
    f.run ({ event (6, 0, 60) });
    // A reset keeps the same rule: the next block ends the 67 at sample 0 on channel 1, although
    // the channel is 9 by then.
    f.rack->reset();
    f.channel = 9;
    f.run ({ event (-1, -1, -1) });
    EXPECT_EQ (f.messages(), (std::vector<Message> { { 0, { 0x80, 67, 0 } } }));
}

TEST (MidiFxRack, ResetEndsWhatSoundsAtTheNextBlock)
{
    RackFixture f;
    // The harmonizer stands before the note echo, so the echo repeats the added 67 as well as the
    // 60.
    f.order ("MIDIFX:30 70");
    f.set ("fx_harm_pshift1", 7);
    f.set ("fx_necho_delay_sync", 0);
    f.set ("fx_necho_delay_ftime", 0);
    f.host ({ event (-1, 0, 60, 0.8f, 20000) }, 512);
    // Five blocks make 2,560 samples, enough for an echo 1,440 samples after the step, while the
    // step itself lasts 20,000.
    for (int b = 0; b < 4; ++b)
        f.host ({ event (-1, -1, -1) }, 512);
    ASSERT_EQ (f.rack->numSoundingHarmony(), 1);
    ASSERT_GE (f.rack->numSoundingEchoes(), 2) << "an echo and its voice";

    f.rack->reset();
    f.sounding.clear();
    f.host ({ event (-1, 0, 48) }, 512);

    // The forgotten notes end first, at sample 0, before anything new starts.
    const auto sent = f.messages();
    // A set, because the voice and its echo share key 67 and the number of Note Offs per key does
    // not matter here.
    std::set<int> ended;
    size_t i = 0;
    for (; i < sent.size() && sent[i].bytes[0] == 0x80; ++i)
    {
        EXPECT_EQ (sent[i].position, 0);
        ended.insert (sent[i].bytes[1]);
    }
    EXPECT_EQ (ended, (std::set<int> { 60, 67 }));
    EXPECT_GT (i, 0u);
    EXPECT_EQ (f.rack->numSoundingEchoes(), 0);
}

TEST (MidiFxRack, VoicesOfAParentThatNeverSoundsAreNeverWritten)
{
    struct Case { const char* name; const char* order; SeqStepEvent e; };
    const Case cases[] = {
        { "dropped by a later scaler", "MIDIFX:30 40", event (-1, 100, 64) },
        { "negative length", harmonizer, event (-1, 100, 60, 0.8f, -5) },
    };
    for (const auto& c : cases)
    {
        RackFixture f;
        f.order (c.order);
        // Class 4 is dropped, and 64 % 12 = 4. The voice on 63 would pass the scaler by itself, so
        // only its parent's fate can silence it. The second case has no scaler in its order and
        // relies on the negative length alone.
        f.models.scale.parseScaleMap ("SCALE:0 1 2 3 -1 5 6 7 8 9 10 11");
        f.set ("fx_harm_pshift1", -1); // 64 -> 63, not in the dropped class
        f.host ({ c.e }, 512);
        EXPECT_TRUE (noteOnsOf (f.out).empty()) << c.name;
        EXPECT_EQ (f.rack->numSoundingHarmony(), 0) << c.name;
    }
}

TEST (MidiFxRack, VoicesOfATiedEventEndWithTheNoteItTiesInto)
{
    RackFixture f;
    f.order (harmonizer);
    f.set ("fx_harm_pshift1", 7);
    zqtest::NoteLedger ledger;

    f.host ({ event (-1, 0, 60, 0.8f, 3000, true) }, 512);
    ledger.add (f.out);
    // A different shift puts the second voice on its own key, so the held 67 and the new 64 can be
    // told apart.
    f.set ("fx_harm_pshift1", 4);
    f.host ({ event (-1, 10, 60, 0.8f, 3000, false) }, 512); // tied: the main engine never ends its id
    ledger.add (f.out);
    EXPECT_EQ (ledger.noteOns, 3) << "the step's 60 once, its voices 67 and 64";
    EXPECT_EQ (ledger.sounding(), 3);

    // The second step starts at sample 522 and lasts 3,000, so all three notes are due to end near
    // 3,522. These blocks run on to sample 11,264.
    for (int b = 0; b < 20; ++b)
    {
        f.host ({ event (-1, -1, -1) }, 512);
        ledger.add (f.out);
    }
    EXPECT_EQ (f.sounding.numSounding(), 0);
    EXPECT_EQ (ledger.sounding(), 0);
    EXPECT_EQ (ledger.silentNoteOffs, 0);
    EXPECT_EQ (f.rack->numSoundingHarmony(), 0);
}

TEST (MidiFxRack, NoteEchoRemovedFromTheRackEndsItsEchoes)
{
    RackFixture f;
    f.order (noteEcho);
    f.set ("fx_necho_delay_sync", 0);
    f.set ("fx_necho_delay_ftime", 0); // 1,440 samples
    zqtest::NoteLedger counter;
    f.host ({ event (-1, 0, 60, 0.8f, 20000) }, 512);
    counter.add (f.out);
    for (int b = 0; b < 4; ++b)
    {
        f.host ({ event (-1, -1, -1) }, 512);
        counter.add (f.out);
    }
    ASSERT_EQ (f.rack->numSoundingEchoes(), 1);

    // The echo started at 1,440 is still held here. The block that takes over the new order has to
    // end it at its first sample.
    f.order (octave);
    f.host ({ event (-1, -1, -1) }, 512);
    counter.add (f.out);
    EXPECT_EQ (f.messages(), (std::vector<Message> { { 0, { 0x80, 60, 0 } } }));
    EXPECT_EQ (f.rack->numSoundingEchoes(), 0);
    EXPECT_EQ (f.rack->noteEchoEngine().numPending(), 0) << "nothing of the removed unit plays later";

    // Sixty blocks are 30,720 samples, more than the step's 20,000, so the step's own note ends
    // too and the ledger must reach zero.
    for (int b = 0; b < 60; ++b)
    {
        f.host ({ event (-1, -1, -1) }, 512);
        counter.add (f.out);
    }
    EXPECT_EQ (counter.sounding(), 0);
}
} // namespace
