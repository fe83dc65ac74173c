#include "SystemTestSupport.h"

#include "midifx/MidiFxNoteEchoEngine.h"

#include <algorithm>
#include <tuple>

// Strict note balance through the whole plug-in: every Note On has a Note Off
// of its own, no key starts again while it sounds, and the rack's added notes
// behave alike at every host block size.
using namespace systest;

namespace
{
void account (NoteLedger& ledger, const std::vector<Message>& list, bool stopped = false)
{
    for (const auto& m : list)
        ledger.add (m, stopped);
}

// Stops the transport for longer than the silence countdown.
void stopLong (BlockRunner& runner, NoteLedger& ledger)
{
    runner.head.playing = false;
    account (ledger, runner.play (4096, 512), true);
}

void expectStrictlyBalanced (const NoteLedger& ledger, const juce::String& context)
{
    EXPECT_EQ (ledger.stackedNoteOns, 0) << context;
    EXPECT_EQ (ledger.silentNoteOffs, 0) << context;
    EXPECT_EQ (ledger.sounding(), 0) << context << ": " << ledger.describeSounding();
}

// Ties on every step but the eighth, and a harmony voice whose shift moves
// with a modulator, so the voices of one slide chain differ in pitch. Each
// chain runs from step 9 to the next bar's step 8 and ends with it, so nothing
// sounds between step 8's end (44,996 into a bar) and step 9 (48,004).
void slideChainWithMovingVoice (ZelQuintara2AudioProcessor& p)
{
    for (int k = 1; k <= 16; ++k)
        set (p, "seq_sld" + juce::String (k), k == 8 ? 0.0f : 1.0f);
    set (p, "fx_harm_pshift1", 7);
    route (p, "fx_harm_pshift1", 1, 0.4f);
    setRackOrder (p, "MIDIFX:30");
}

constexpr double quietInBar = 46000.0 / 24000.0; // quarter notes into a bar

// Plays on to the quiet spot of the bar `bars` bars ahead and checks that the
// slide chains before it have ended, voices included.
void playToQuietSpot (BlockRunner& runner, NoteLedger& ledger, int bars, const juce::String& context)
{
    for (int i = 0; i < bars; ++i)
    {
        double beats = quietInBar - std::fmod (runner.head.ppq, 4.0);
        if (beats < 0.01)
            beats += 4.0;
        account (ledger, runner.play ((juce::int64) (beats * 24000.0), 512));
        EXPECT_EQ (ledger.sounding(), 0) << context << ", at " << runner.now << ": " << ledger.describeSounding();
    }
}
} // namespace

TEST (NoteBalance, SlideChainVoicesEndAfterAStateLoad)
{
    auto p = makeSystem (48000.0, 512);
    slideChainWithMovingVoice (*p);
    const auto state = zqtest::stateOf (*p);

    BlockRunner runner (*p, 512);
    NoteLedger ledger;
    playToQuietSpot (runner, ledger, 2, "before the load");
    account (ledger, runner.play (48000, 512));

    zqtest::loadState (*p, state);
    playToQuietSpot (runner, ledger, 3, "after the load");
    EXPECT_GT (ledger.noteOns, 10);
}

TEST (NoteBalance, SlideChainVoicesEndAfterAStopAndRestart)
{
    auto p = makeSystem (48000.0, 512);
    slideChainWithMovingVoice (*p);

    BlockRunner runner (*p, 512);
    NoteLedger ledger;
    for (int round = 0; round < 3; ++round)
    {
        account (ledger, runner.play (48000 + 333 * round, 512));
        stopLong (runner, ledger);
        // The host starts again from the top, where the pattern starts too.
        runner.head.playing = true;
        runner.head.ppq = 0.0;
        playToQuietSpot (runner, ledger, 2, "round " + juce::String (round));
    }
}

// A two-second echo, eight times: what the rack plays must not depend on the
// host's block size. Every step plays key 48, each echo a semitone higher.
TEST (NoteBalance, LongEchoesAreTheSameAtEveryBlockSize)
{
    std::vector<Message> reference;
    for (int blockSize : { 512, 256, 128, 64, 1000, 7 })
    {
        auto p = makeSystem (48000.0, 1024);
        set (*p, "fx_necho_delay_stime", 15);
        set (*p, "fx_necho_repeat", 7);
        set (*p, "fx_necho_pitch", 1);
        setRackOrder (*p, "MIDIFX:70");

        BlockRunner runner (*p, 1024);
        std::vector<Message> echoes;
        for (const auto& m : noteOns (runner.play (20 * 48000, blockSize)))
            if (m.data1 != 48 && m.sample < 19 * 48000)
                echoes.push_back (m);
        std::sort (echoes.begin(), echoes.end(), [] (const Message& a, const Message& b)
                   { return std::tie (a.data1, a.sample) < std::tie (b.data1, b.sample); });

        // Echo 8 of the first step: 16 seconds after it, eight semitones up.
        EXPECT_TRUE (std::any_of (echoes.begin(), echoes.end(), [] (const Message& m)
                                  { return m.data1 == 56 && m.sample == 16 * 48000; }))
            << "block size " << blockSize;

        if (reference.empty())
        {
            reference = echoes;
            continue;
        }

        // The steps themselves may land a sample apart at other block sizes,
        // and their echoes with them.
        ASSERT_EQ (echoes.size(), reference.size()) << "block size " << blockSize;
        for (size_t i = 0; i < echoes.size(); ++i)
            EXPECT_TRUE (echoes[i].data1 == reference[i].data1 && std::abs (echoes[i].sample - reference[i].sample) <= 1)
                << "block size " << blockSize << ", echo " << i << ": key " << echoes[i].data1 << " at "
                << echoes[i].sample << ", expected key " << reference[i].data1 << " at " << reference[i].sample;
    }
}

// An echo whose Note On falls on the very sample where the step it repeats
// ends, on the same key: the step's Note Off comes first and leaves the echo
// sounding for its own length.
TEST (NoteBalance, AnEchoStartingWhereTheSameKeyEndsKeepsSounding)
{
    // The free delay that puts the echo on the step's Note Off at 2,993.
    constexpr int target = 2993;
    float lo = 0.0f, hi = 1.0f;
    auto delayOf = [] (float x)
    { return (int) (((double) ZelMidiFX_NoteEchoEngine::echoTimeCurve (x) * 9711.0 + 300.0) * 0.0001 * 48000.0); };
    for (int i = 0; i < 60; ++i)
    {
        const float mid = 0.5f * (lo + hi);
        (delayOf (mid) < target ? lo : hi) = mid;
    }
    ASSERT_EQ (delayOf (hi), target);

    for (int blockSize : { 512, 64, 4096 })
    {
        auto p = makeSystem (48000.0, 4096);
        set (*p, "fx_necho_delay_sync", 0);
        set (*p, "fx_necho_delay_ftime", hi);
        set (*p, "fx_necho_repeat", 0);
        setRackOrder (*p, "MIDIFX:70");

        BlockRunner runner (*p, 4096);
        const auto out = runner.play (6000, blockSize);

        std::vector<Message> key48;
        for (const auto& m : out)
            if ((m.isNoteOn() || m.isNoteOff()) && m.data1 == 48)
                key48.push_back (m);

        // Step On, step Off and echo On at 2,993, echo Off one sample before
        // its parent's length has passed.
        ASSERT_EQ (key48.size(), 4u) << "block size " << blockSize;
        EXPECT_TRUE (key48[0].isNoteOn() && key48[0].sample == 0);
        EXPECT_TRUE (key48[1].isNoteOff() && key48[1].sample == target);
        EXPECT_TRUE (key48[2].isNoteOn() && key48[2].sample == target);
        EXPECT_TRUE (key48[3].isNoteOff() && key48[3].sample == 2 * target - 1) << key48[3].sample;
    }
}

// Note Echo at its defaults repeats each step onto the next ones, on the same
// key, a sample or so apart: the key ends before it starts again, and nothing
// is left open for a stop to clean up.
TEST (NoteBalance, EchoesOnTheStepsKeyNeverStack)
{
    for (int blockSize : { 512, 7, 64, 4096 })
    {
        auto p = makeSystem (48000.0, 4096);
        setRackOrder (*p, "MIDIFX:70");

        BlockRunner runner (*p, 4096);
        NoteLedger ledger;
        account (ledger, runner.play (2 * 96000 + 1234, blockSize));
        EXPECT_EQ (ledger.stackedNoteOns, 0) << "block size " << blockSize;
        EXPECT_EQ (ledger.silentNoteOffs, 0) << "block size " << blockSize;

        // What still sounds at the stop is open once per key at most.
        EXPECT_LE (ledger.sounding(), 1) << ledger.describeSounding();
        stopLong (runner, ledger);
        expectStrictlyBalanced (ledger, "block size " + juce::String (blockSize));
    }
}

// A velocity that rounds to 0 plays no note at all: a Note On of velocity 0
// reads as a Note Off, so its own Note Off would end a key that is silent.
// The notes it carries still play.
TEST (NoteBalance, AVelocityRoundingToZeroPlaysNoNote)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings;
        const char* rack;
        int fewestNoteOns;
    };
    const std::vector<Case> cases {
        // Step 2 of Step16 nearly silent, as a random session found it.
        { "step velocity", { { "seq_mode", 3 }, { "seqctrl_velo_globalstep", 1 }, { "step16_velo2", 0.00227902f } },
          "MIDIFX:", 20 },
        { "harmony voice", { { "seq_velo", 0.1f }, { "fx_harm_pshift1", 7 }, { "fx_harm_vel1", 0.01f } },
          "MIDIFX:30", 20 },
        // Note Chance silences every step; the voices draw for themselves and play.
        { "silenced step with voices", { { "fx_chance_ch", 0.0f }, { "fx_harm_pshift1", 7 } }, "MIDIFX:6030", 20 },
        { "echoes", { { "seq_velo", 0.1f }, { "fx_necho_repeat", 3 }, { "fx_necho_stepvel1", 0.02f } },
          "MIDIFX:70", 20 },
    };

    for (const auto& c : cases)
    {
        auto p = makeSystem (48000.0, 512);
        for (const auto& [id, value] : c.settings)
            set (*p, id, value);
        setRackOrder (*p, c.rack);

        BlockRunner runner (*p, 512);
        NoteLedger ledger;
        const auto played = runner.play (4 * 96000, 512);
        account (ledger, played);
        stopLong (runner, ledger);

        EXPECT_EQ (std::count_if (played.begin(), played.end(), [] (const Message& m) { return m.isMutedNoteOn(); }), 0)
            << c.name;
        EXPECT_GE (ledger.noteOns, c.fewestNoteOns) << c.name;
        expectStrictlyBalanced (ledger, c.name);
    }
}
