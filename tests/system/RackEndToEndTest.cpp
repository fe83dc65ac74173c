#include "RandomSessionPlayer.h"
#include "SystemTestSupport.h"

#include <algorithm>
#include <map>
#include <tuple>

// The default Acid pattern through Octave, Harmonizer and Note Echo, checked
// message by message against what each effect's rules give for it.
using namespace systest;

namespace
{
// Where the default clock's sixteen steps of the first bar fall at 120 bpm and 48 kHz.
constexpr juce::int64 firstBarSteps[16] = { 0, 6000, 12001, 18001, 24002, 30002, 36003, 42003,
                                            48004, 54005, 60005, 66006, 72006, 78007, 84007, 90008 };

// The order of messages at one sample: the Note Offs (the rack's voices, its
// echoes, the sequencer's), then the Note Ons (voices, echoes, the sequencer's).
enum Rank { voiceOff, echoOff, stepOff, voiceOn, echoOn, stepOn };

struct Expected
{
    juce::int64 sample;
    Rank rank;
    int step, part; // ties: the older step first, the step's own note before its voice
    int status, note, velocity;

    auto key() const { return std::tie (sample, rank, step, part); }
};

// Octave +1 puts the step's 48 on 60; voice 1 (+7) adds 67; Note Echo at its
// defaults (a sixteenth, four echoes) with pitch 1 repeats both, a semitone
// higher each time. Every note lasts as long as the step's (2,993 samples);
// added notes end one sample before theirs would.
std::vector<Expected> expectedFirstBar (juce::int64 until)
{
    constexpr int length = 2993, delay = 6000, velocityByte = 64;
    std::vector<Expected> list;

    for (int k = 0; k < 16; ++k)
    {
        const auto s = firstBarSteps[k];
        list.push_back ({ s, voiceOn, k, 1, 0x90, 67, velocityByte });
        list.push_back ({ s, stepOn, k, 0, 0x90, 60, velocityByte });
        list.push_back ({ s + length - 1, voiceOff, k, 1, 0x80, 67, 0 });
        list.push_back ({ s + length, stepOff, k, 0, 0x80, 60, 0 });

        for (int j = 1; j <= 4; ++j)
        {
            const auto e = s + j * delay;
            for (int part : { 0, 1 })
            {
                const int note = (part == 0 ? 60 : 67) + j;
                list.push_back ({ e, echoOn, k, part, 0x90, note, velocityByte });
                list.push_back ({ e + length - 1, echoOff, k, part, 0x80, note, 0 });
            }
        }
    }

    list.erase (std::remove_if (list.begin(), list.end(), [until] (const Expected& x) { return x.sample >= until; }),
                list.end());
    std::sort (list.begin(), list.end(), [] (const Expected& a, const Expected& b) { return a.key() < b.key(); });
    return list;
}
} // namespace

TEST (RackEndToEnd, DefaultAcidThroughOctaveHarmonizerAndNoteEcho)
{
    auto p = makeSystem (48000.0, 512);
    set (*p, "fx_oct", 1);
    set (*p, "fx_harm_pshift1", 7);
    set (*p, "fx_necho_pitch", 1);
    setRackOrder (*p, "MIDIFX:10 30 70");

    BlockRunner runner (*p, 512);
    // Up to where the second bar's first step would add to the picture.
    constexpr juce::int64 until = 95000;
    auto out = runner.play (until, 512);
    out.erase (std::remove_if (out.begin(), out.end(), [] (const Message& m) { return m.sample >= until; }), out.end());

    const auto expected = expectedFirstBar (until);
    ASSERT_EQ (out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i)
    {
        const auto& e = expected[i];
        const auto& m = out[i];
        EXPECT_TRUE (m.sample == e.sample && m.status == e.status && m.data1 == e.note && m.data2 == e.velocity)
            << "message " << i << ": got " << m.sample << " " << std::hex << m.status << std::dec << " " << m.data1
            << " " << m.data2 << ", expected " << e.sample << " " << std::hex << e.status << std::dec << " " << e.note
            << " " << e.velocity;
    }
}

TEST (RackEndToEnd, RemovingTheRackEndsEveryAddedNote)
{
    auto p = makeSystem (48000.0, 512);
    set (*p, "fx_harm_pshift1", 7);
    set (*p, "fx_necho_repeat", 7);
    set (*p, "seq_gate", 1);
    setRackOrder (*p, "MIDIFX:30 70");

    BlockRunner runner (*p, 512);
    auto out = runner.play (20000, 512);
    setRackOrder (*p, "MIDIFX:");
    const auto after = runner.play (48000, 512);
    out.insert (out.end(), after.begin(), after.end());

    // Each Note On has a Note Off of its own; the step's note 48 goes on playing.
    std::map<int, int> open;
    for (const auto& m : out)
        open[m.data1] += m.isNoteOn() ? 1 : (m.isNoteOff() ? -1 : 0);
    for (const auto& [note, count] : open)
        EXPECT_EQ (count, note == 48 ? 1 : 0) << "note " << note;

    for (const auto& m : after)
    {
        if (m.isNoteOn())
        {
            EXPECT_EQ (m.data1, 48) << "an added note after the rack was emptied, at " << m.sample;
        }
    }
}

// Voices and echoes that started on one channel end on it, also when the
// channel changes while they sound and the transport stops right after.
TEST (RackEndToEnd, ChannelChangeThenStopLeavesNothingSounding)
{
    for (int stopAfter : { 0, 512, 2048 })
    {
        auto p = makeSystem (48000.0, 512);
        set (*p, "fx_harm_pshift1", 7);
        set (*p, "fx_harm_pshift2", -5);
        set (*p, "fx_necho_delay_ftime", 0);
        set (*p, "fx_necho_delay_sync", 0);
        set (*p, "seq_gate", 1);
        setRackOrder (*p, "MIDIFX:30 70");

        BlockRunner runner (*p, 512);
        NoteLedger ledger;
        auto account = [&ledger] (const std::vector<Message>& list, bool stopped)
        {
            for (const auto& m : list)
                ledger.add (m, stopped);
        };

        account (runner.play (14 * 512, 512), false); // voices and echoes sound from sample 12001 on
        set (*p, "seq_midich", 4);
        account (runner.play (stopAfter, 512), false);
        runner.head.playing = false;
        account (runner.play (4 * 512, 512), true);

        EXPECT_EQ (ledger.sounding(), 0) << "stop " << stopAfter << " samples after the change: "
                                         << ledger.describeSounding();
        EXPECT_EQ (ledger.noteOnsWhileStopped, 0);
    }
}

// A voice ends one sample before its step's note, and an echo one sample before
// its parent's length has passed, also when that end falls on the first sample
// of a block, which at one-sample blocks every end does.
TEST (RackEndToEnd, AddedNotesEndOneSampleBeforeTheirNoteAtEveryBlockSize)
{
    struct Case
    {
        const char* name;
        const char* session;
        int addedKey, offsetFromEnd; // an added note's Note Off, this far from its note's (key 48) end
    };

    const Case cases[] = {
        { "voice", "0 rack 30\n0 set fx_harm_pshift1 7\n", 55, 1 },
        // Echoes a beat later, of notes 2,993 samples long.
        { "echo", "0 rack 70\n0 set fx_necho_delay_stime 3\n0 set fx_necho_pitch 2\n", 50, 1 - 24000 },
    };

    for (const auto& c : cases)
    {
        const auto session = randomsession::Session::parse (
            "session seed 1 rate 48000 prepared 512 block 512 blockseed 0 length 96000\n" + juce::String (c.session)
            + "0 start 0 120\n");
        ASSERT_TRUE (session.has_value());

        const auto reference = randomsession::play (*session);
        ASSERT_GT (reference.noteOns, 16) << c.name;
        const auto& notes = reference.notes;
        for (const auto& m : notes)
            if (m.isNoteOff() && m.data1 == c.addedKey && m.sample < session->length)
            {
                EXPECT_TRUE (std::any_of (notes.begin(), notes.end(), [&] (const Message& note)
                             { return note.isNoteOff() && note.data1 == 48 && note.sample == m.sample + c.offsetFromEnd; }))
                    << c.name << " Note Off at " << m.sample;
            }

        for (int blockSize : { 1, 2, 3, 7 })
        {
            const auto out = randomsession::play (*session, blockSize).notes;
            ASSERT_EQ (out.size(), notes.size()) << c.name << ", block size " << blockSize;
            for (size_t i = 0; i < out.size(); ++i)
                EXPECT_TRUE (out[i].sample == notes[i].sample && out[i].status == notes[i].status
                             && out[i].data1 == notes[i].data1)
                    << c.name << ", block size " << blockSize << ", message " << i << ": " << out[i].sample
                    << " against " << notes[i].sample;
        }
    }
}
