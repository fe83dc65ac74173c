/*
 * Drives the sequencer engine with simulated hosts and checks which notes sound, at which sample,
 * and that none is left hanging. The engine keeps its state between the runs of one fixture, so a
 * note begun in one run may end in a later one; the event lists are joined before the hanging-note
 * check for that reason. A steady host's second argument is its position at sample 0, hence the
 * subtraction of samples already passed in later starts. At 48 kHz and 120 per minute a quarter
 * note lasts 24000 samples and a step about 6000.56.
 */
#include "EngineTestFixture.h"

#include <cmath>
#include <random>

using namespace enginetest;

namespace
{
// Pitch N-1 on step N, so the note tells the pattern index.
void numberSteps (EngineFixture& f)
{
    // Sets steps 1 to 13 to pitches 0 to 12, heard as notes 48 to 60. Steps 14 to 16 keep their
    // default pitch and sound as 48.
    for (int n = 1; n <= 13; ++n)
        f.set ("seq_pitch" + juce::String (n), n - 1);
}

std::vector<int> notesOf (const std::vector<Event>& events)
{
    std::vector<int> notes;
    for (const auto& e : events)
        if (e.isNoteOn())
            notes.push_back (e.data1);
    return notes;
}

void append (std::vector<Event>& to, const std::vector<Event>& more) { to.insert (to.end(), more.begin(), more.end()); }
} // namespace

TEST (Transport, StopSilencesTheChannelAfterTheCountdown)
{
    EngineFixture f;
    auto events = f.run (f.steadyHost(), 0, 92160, 512);
    // Step 15 starts at 90008, so its Note Off would be due at 93001, inside the second stopped
    // block. The stopped transport leaves it unsent, and the burst one block later ends the note.
    const auto stopped = f.run (stoppedHost(), 92160, 8192, 512);

    juce::int64 burstAt = -1;
    EXPECT_EQ (countSilenceBursts (stopped, &burstAt), 1);
    EXPECT_EQ (burstAt, 93184); // third stopped block: 1024 - 512 - 512 - 512 < 0
    EXPECT_EQ (stopped.size(), 128u) << "the frozen note gets no Note Off of its own";
    EXPECT_EQ (f.engine->chainerPosition.load(), -1);

    append (events, stopped);
    expectNoHangingNotes (events);
}

TEST (Transport, NothingPlaysOrSilencesWithoutARunningTransport)
{
    EngineFixture f;
    EXPECT_TRUE (f.run (stoppedHost(), 0, 48000, 512).empty());

    auto notPlaying = [] (juce::int64 s) { auto p = playingAt (s / 24000.0); p.setIsPlaying (false); return juce::Optional<juce::AudioPlayHead::PositionInfo> (p); };
    EXPECT_TRUE (f.run (notPlaying, 0, 48000, 512).empty());
}

// Below one beat a minute too: far below it the clock's durations in
// samples pass an int's reach (2.9e-6 bpm at 48 kHz).
TEST (Transport, TempoZeroTooSlowMissingOrNotFinitePlaysNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bpm : { 0.0, -120.0, nan, inf, 2.0e-6, 1.0e-300, std::numeric_limits<double>::denorm_min(), 0.999 })
    {
        EngineFixture f;
        auto host = [bpm] (juce::int64 s) { return juce::Optional<juce::AudioPlayHead::PositionInfo> (playingAt (s / 24000.0, bpm)); };
        EXPECT_TRUE (f.run (host, 0, 48000, 512).empty()) << bpm;
    }

    // Drawn tempos below it, from the smallest double up.
    std::mt19937 random (62);
    for (int draw = 0; draw < 12; ++draw)
    {
        // Drawing the exponent spreads the tempos over all magnitudes instead of crowding them
        // near 1. The top, 10 to the power of -0.001, is about 0.998 and still below one beat a
        // minute.
        const double bpm = std::pow (10.0, std::uniform_real_distribution<double> (-323.0, -0.001) (random));
        EngineFixture f;
        auto host = [bpm] (juce::int64 s) { return juce::Optional<juce::AudioPlayHead::PositionInfo> (playingAt (s / 24000.0, bpm)); };
        EXPECT_TRUE (f.run (host, 0, 4096, 512).empty()) << bpm;
    }

    // One beat a minute plays: its first step at once.
    {
        EngineFixture f;
        // 60 seconds at 48 kHz make 2880000 samples per quarter note, so the second step lies far
        // past the 4096 samples run.
        auto host = [] (juce::int64 s) { return juce::Optional<juce::AudioPlayHead::PositionInfo> (playingAt (s / 2880000.0, 1.0)); };
        EXPECT_EQ (noteOnSamples (f.run (host, 0, 4096, 512)), std::vector<juce::int64> { 0 });
    }

    EngineFixture f;
    auto noTempo = [] (juce::int64 s)
    {
        juce::AudioPlayHead::PositionInfo p;
        p.setIsPlaying (true);
        p.setPpqPosition (s / 24000.0);
        return juce::Optional<juce::AudioPlayHead::PositionInfo> (p);
    };
    EXPECT_TRUE (f.run (noTempo, 0, 48000, 512).empty());
}

TEST (Transport, TempoDroppingToZeroMidNoteStillEndsIt)
{
    EngineFixture f;
    auto events = f.run (f.steadyHost(), 0, 1024, 512);
    ASSERT_EQ (noteOnSamples (events), std::vector<juce::int64> { 0 });
    // The note from sample 0 is due to end at 2993; the tempo drops to zero before that, at 1024,
    // and the Note Off must still come.
    append (events, f.run ([] (juce::int64 s) { return juce::Optional<juce::AudioPlayHead::PositionInfo> (playingAt (s / 24000.0, 0.0)); }, 1024, 4096, 512));
    expectNoHangingNotes (events);
}

// The sequence starts on the very sample that reaches position 0, whatever
// block it falls in.
TEST (Transport, PreRollStartsAtPositionZero)
{
    for (const double preRoll : { 1.0, 0.77 })
        for (const int blockSize : { 1, 441, 512, 4096, 8192 })
        {
            EngineFixture f;
            const auto events = f.run (f.steadyHost (120.0, -preRoll), 0, 40000, blockSize);
            const auto starts = noteOnSamples (events);
            ASSERT_GE (starts.size(), 2u) << blockSize;
            // First whole sample at or after position 0: 24000 for a pre-roll of 1.0 and 18480 for
            // 0.77. With blocks of 512 both lie inside a block, 448 and 48 samples in.
            const auto zero = (juce::int64) std::ceil (preRoll * 24000.0);
            EXPECT_EQ (starts[0], zero) << "block size " << blockSize;
            EXPECT_EQ (starts[1], zero + 6000) << "block size " << blockSize;
        }
}

TEST (Transport, RestartPlaysThePatternFromItsStart)
{
    EngineFixture f;
    numberSteps (f);
    auto events = f.run (f.steadyHost(), 0, 30000, 512);
    append (events, f.run (stoppedHost(), 30000, 4096, 512));
    // Start again at grid step 2.
    const auto restarted = f.run (f.steadyHost (120.0, 0.5 - 34096.0 / 24000.0), 34096, 13000, 512);
    ASSERT_FALSE (restarted.empty());
    // The position is 0.5, yet the pattern begins at its first step: 48 and 49, not 50 and 51.
    EXPECT_EQ (notesOf (restarted).front(), 48);
    EXPECT_EQ (notesOf (restarted)[1], 49);
}

// A start on beat 1 lies two samples before grid step 4, which plays first
// whatever the block size.
TEST (Transport, HostSyncCatchesUpToTheGrid)
{
    for (const int blockSize : { 1, 512 })
    for (const bool sync : { false, true })
    {
        SCOPED_TRACE (blockSize);
        EngineFixture f;
        numberSteps (f);
        f.set ("seq_clkstrthostsync", sync ? 1.0 : 0.0);
        // Position 1.0 is sample 24000 of the grid and step 4 lies at about 24002.25, hence the
        // first note at 2. Host sync changes only which pattern step sounds: index 4 (52) with it,
        // index 0 (48) without.
        const auto events = f.run (f.steadyHost (120.0, 1.0), 0, 7000, blockSize);
        ASSERT_EQ (noteOnSamples (events), (std::vector<juce::int64> { 2, 6002 }));
        EXPECT_EQ (notesOf (events), sync ? (std::vector<int> { 52, 53 }) : (std::vector<int> { 48, 49 }));
        if (sync)
        {
            // Steps 4 and 5 have played, so the counter stands at the next one.
            EXPECT_EQ (f.engine->getStepCounter(), 6);
        }
    }
}

TEST (Transport, LoopReplaysTheBarAtAnyBlockSize)
{
    // Step k lies at k times about 6000.56 samples with the fraction dropped: 12001.1 gives 12001,
    // 90008.4 gives 90008.
    const std::vector<juce::int64> bar { 0, 6000, 12001, 18001, 24002, 30002, 36003, 42003,
                                         48004, 54005, 60005, 66006, 72006, 78007, 84007, 90008 };
    for (int blockSize : { 1, 64, 441, 512, 2048, 8192 })
    {
        EngineFixture f;
        numberSteps (f);
        auto events = f.run (f.loopingHost (0.0, 4.0), 0, 3 * 96000, blockSize);
        // Without a loop, step 16 would fall at 96009. The loop ends at 96000, so the wrap itself
        // has to start step 0, exactly there, while the other notes may be one sample off.
        const auto starts = noteOnSamples (events);
        ASSERT_EQ (starts.size(), 48u) << blockSize;
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR ((double) starts[i], (double) ((juce::int64) (i / 16) * 96000 + bar[i % 16]), 1.0)
                << "block size " << blockSize << ", note " << i;
        EXPECT_EQ (starts[16], 96000) << "the loop start plays right after the wrap, block size " << blockSize;

        const auto notes = notesOf (events);
        for (size_t i = 16; i < notes.size(); ++i)
            EXPECT_EQ (notes[i], notes[i - 16]);

        append (events, f.run (stoppedHost(), 3 * 96000, 8192, blockSize));
        expectNoHangingNotes (events);
    }
}

TEST (Transport, JumpBackPlaysFromTheNewPosition)
{
    EngineFixture f;
    auto events = f.run (f.steadyHost(), 0, 48128, 512); // steps 0..8
    // The host relocates to position 0 while playing.
    append (events, f.run (f.steadyHost (120.0, -48128.0 / 24000.0), 48128, 12800, 512));
    // Step 8 started at 48004 and still sounds when the position jumps at 48128; the jump plays
    // step 0 on that block's first sample.
    const auto starts = noteOnSamples (events);
    ASSERT_GE (starts.size(), 10u);
    EXPECT_EQ (starts[9], 48128);
    EXPECT_EQ (starts[10], 48128 + 6000);
    append (events, f.run (stoppedHost(), 60928, 4096, 512));
    expectNoHangingNotes (events);
}

TEST (Transport, SilenceRequestEmptiesTheNextRunningBlock)
{
    EngineFixture f;
    f.run (f.steadyHost(), 0, 5632, 512);
    f.engine->silenceRequest = true;
    f.run (stoppedHost(), 5632, 512, 512); // served only while running
    EXPECT_TRUE (f.engine->silenceRequest.load());

    f.run (f.steadyHost (120.0, 0.0), 6144, 512, 512); // restart
    EXPECT_FALSE (f.engine->silenceRequest.load());

    // The first request was served in the restart block above. This one meets an engine that is
    // already playing: the block's output is the burst alone, 128 messages from its first sample.
    f.engine->silenceRequest = true;
    const auto events = f.run (f.steadyHost (120.0, 0.0), 6656, 512, 512);
    ASSERT_EQ (events.size(), 128u);
    EXPECT_EQ (countSilenceBursts (events), 1);
    EXPECT_EQ (events.front().sample, 6656);
}

TEST (Transport, StartOnBeatWaitsForABarThenForABeat)
{
    EngineFixture f;
    f.engine->startOnBeat = true;
    auto events = f.run (f.steadyHost (120.0, 0.5), 0, 90000, 512);
    auto starts = noteOnSamples (events);
    // The wait ends at a block's start, not at the beat's own sample: the block at 83968 begins at
    // position 3.9987, still short of 4, and the next, at 84480, begins at 4.02.
    ASSERT_FALSE (starts.empty());
    // Position 4.0 is 84000 samples after 0.5; the first block starting within 0.09 of it.
    EXPECT_EQ (starts.front(), 84480);

    append (events, f.run (stoppedHost(), 90112, 4096, 512));
    // A later start waits only for a beat: position 2.0 is 12000 samples after 1.5.
    const auto later = f.run (f.steadyHost (120.0, 1.5 - 94208.0 / 24000.0), 94208, 20000, 512);
    ASSERT_FALSE (later.empty());
    // The block 11776 samples after the start begins at 1.9907, before the beat; the next, at
    // 12288, begins at 2.012.
    EXPECT_EQ (noteOnSamples (later).front(), 94208 + 12288);
}

TEST (Transport, ModeAndParameterChangesMidNoteLeaveNoNoteHanging)
{
    EngineFixture f;
    auto events = f.run (f.steadyHost(), 0, 1024, 512);
    f.set ("seq_gate", 0.05);
    append (events, f.run (f.steadyHost(), 1024, 7168, 512));
    f.set ("seq_mode", 1); // an engine that plays nothing yet
    append (events, f.run (f.steadyHost(), 8192, 20480, 512));
    f.set ("seq_mode", 0);
    f.set ("seq_sld2", 1);
    append (events, f.run (f.steadyHost(), 28672, 20480, 64));
    append (events, f.run (stoppedHost(), 49152, 4096, 512));
    expectNoHangingNotes (events);
}

TEST (Transport, RestartAndResyncRequestsTakeEffectAtTheNextStep)
{
    EngineFixture f;
    numberSteps (f);
    auto events = f.run (f.steadyHost(), 0, 18432, 512); // indices 0..3
    f.set ("seq_restart", 1);
    append (events, f.run (f.steadyHost(), 18432, 6000, 512));
    EXPECT_EQ (notesOf (events).back(), 48);

    f.set ("seq_resync", 1);
    append (events, f.run (f.steadyHost(), 24432, 6000, 512));
    // After the restart the pattern would go on with index 1, note 49; resync makes it index 5,
    // the grid step at 30002.
    EXPECT_EQ (noteOns (events).back().sample, 30002);
    EXPECT_EQ (notesOf (events).back(), 48 + 5) << "resync plays the grid position";
}

TEST (Transport, TriggerModeTwoFiresAtTheTriggerNote)
{
    EngineFixture f;
    f.set ("miditrig_onoff", 1);
    f.set ("miditrig_mode", 2);
    auto trigger = [] (juce::int64 start, std::vector<MidiInputEvent>& in)
    {
        // An input event holds its kind, its sample offset in the block, 1 for press or 0 for
        // release, and the key.
        if (start == 1024)
            in.push_back ({ MidiInputEvent::triggerKey, 37, 1, 48 });
        if (start == 2048)
        {
            in.push_back ({ MidiInputEvent::triggerKey, 10, 1, 48 });
            in.push_back ({ MidiInputEvent::triggerKey, 20, 0, 48 });
        }
    };
    const auto events = f.run (f.steadyHost(), 0, 12800, 512, trigger);
    // A tap within one block counts too.
    EXPECT_EQ (noteOnSamples (events), (std::vector<juce::int64> { 1024 + 37, 2048 + 10 }));
}

// A 2 ms tap on the trigger key (press and release 96 samples apart) counts
// from its own samples whatever block it falls in: each mode plays the same
// notes at every block size.
TEST (Transport, TriggerTapsCountAtEveryBlockSize)
{
    // In blocks of 64 the release, 96 samples later, comes in a later block than its press; in
    // blocks of 4096 each tap here fits into one block. The tap at 5990 is held across the step at
    // 6000, while the one at 3000 is over long before it.
    const std::vector<juce::int64> taps { 3000, 5990, 20000, 30100, 47000 };
    auto tapping = [&taps] (int blockSize)
    {
        return [&taps, blockSize] (juce::int64 start, std::vector<MidiInputEvent>& in)
        {
            for (const auto tap : taps)
                for (const auto& [at, on] : { std::pair { tap, 1 }, std::pair { tap + 96, 0 } })
                    if (at >= start && at < start + blockSize)
                        in.push_back ({ MidiInputEvent::triggerKey, (int) (at - start), on, 48 });
        };
    };

    for (const int mode : { 0, 1, 2 })
    {
        std::vector<Event> reference;
        for (const int blockSize : { 1, 64, 333, 4096 })
        {
            EngineFixture f;
            f.set ("miditrig_onoff", 1);
            f.set ("miditrig_mode", mode);
            const auto events = f.run (f.steadyHost(), 0, 60000, blockSize, tapping (blockSize));
            // Blocks of one sample come first in the list and give the reference, since there each
            // offset is 0. The count check keeps two empty results from passing as equal.
            if (blockSize == 1)
            {
                reference = events;
                EXPECT_GE (noteOns (events).size(), 1u) << "mode " << mode;
                continue;
            }
            ASSERT_EQ (events.size(), reference.size()) << "mode " << mode << ", block size " << blockSize;
            for (size_t i = 0; i < events.size(); ++i)
                EXPECT_TRUE (events[i].sample == reference[i].sample && events[i].status == reference[i].status
                             && events[i].data1 == reference[i].data1)
                    << "mode " << mode << ", block size " << blockSize << ", message " << i;
        }
    }
}

TEST (Transport, SnapshotKeysSelectTheSnapshot)
{
    EngineFixture f;
    f.set ("seq_pitch1", 7, 2);
    auto keys = [] (juce::int64 start, std::vector<MidiInputEvent>& in)
    {
        if (start == 0)
        {
            // Two snapshot keys in one block: the later one wins, and it counts before the step at
            // sample 0, so snapshot 2 plays its pitch 7 as 48 + 7 = 55.
            in.push_back ({ MidiInputEvent::snapshotKey, 0, 1, 37 });
            in.push_back ({ MidiInputEvent::snapshotKey, 0, 1, 38 });
        }
    };
    const auto events = f.run (f.steadyHost(), 0, 512, 512, keys);
    EXPECT_EQ (f.seqCtrl.snapshotIndex.load(), 2);
    EXPECT_EQ (notesOf (events), std::vector<int> { 55 });
}

TEST (Transport, ChainerStepsThroughSnapshotsEveryFourSteps)
{
    EngineFixture f;
    numberSteps (f);
    // Snapshot 1 gets pitches 6 to 9 on its first four steps, heard as 54 to 57; its other steps
    // keep the default and would sound as 48. The expected 54 after 51 therefore shows that a
    // change of snapshot starts the pattern again at its first step.
    for (int n = 1; n <= 4; ++n)
        f.set ("seq_pitch" + juce::String (n), n + 5, 1);
    f.set ("snapshot_chainer_onoff", 1);
    // A size of 1 gives two chain steps here, and a stepinc of 0 gives four sequencer steps to
    // each.
    f.set ("snapshot_chainer_size", 1);
    f.set ("snapshot_chainer_stepinc", 0);
    f.set ("snapshot_chainer_step1", 0);
    f.set ("snapshot_chainer_step2", 1);
    const auto events = f.run (f.steadyHost(), 0, 95000, 512);
    EXPECT_EQ (notesOf (events), (std::vector<int> { 48, 49, 50, 51, 54, 55, 56, 57, 48, 49, 50, 51, 54, 55, 56, 57 }));
    EXPECT_EQ (f.engine->chainerPosition.load(), 1);
}

TEST (Transport, TriggerModeOneGatesAndSilencesAfterRelease)
{
    EngineFixture f;
    f.set ("miditrig_onoff", 1);
    f.set ("miditrig_mode", 1);
    auto trigger = [] (juce::int64 start, std::vector<MidiInputEvent>& in)
    {
        // Held from 5632 to 19968: the steps at 6000, 12001 and 18001 fall inside, those at 0 and
        // 24002 outside.
        if (start == 5632)
            in.push_back ({ MidiInputEvent::triggerKey, 0, 1, 48 });
        if (start == 19968)
            in.push_back ({ MidiInputEvent::triggerKey, 0, 0, 48 });
    };
    const auto events = f.run (f.steadyHost(), 0, 40960, 512, trigger);
    EXPECT_EQ (noteOnSamples (events), (std::vector<juce::int64> { 6000, 12001, 18001 }));
    juce::int64 burstAt = -1;
    EXPECT_EQ (countSilenceBursts (events, &burstAt), 1);
    EXPECT_EQ (burstAt, 19968 + 2 * 512) << "second block after the release";
}

TEST (Transport, TriggerModeZeroTogglesAndEveryStartWaitsForAPress)
{
    EngineFixture f;
    f.set ("miditrig_onoff", 1);
    f.set ("miditrig_mode", 0);
    EXPECT_TRUE (f.run (f.steadyHost(), 0, 20480, 512).empty());

    auto press = [] (juce::int64 start, std::vector<MidiInputEvent>& in)
    {
        // Only presses are sent. The first starts play for the steps at 24002 and 30002, the
        // second stops it before the step at 36003.
        if (start == 20480 || start == 33280)
            in.push_back ({ MidiInputEvent::triggerKey, 0, 1, 48 });
    };
    const auto events = f.run (f.steadyHost(), 20480, 20480, 512, press);
    EXPECT_EQ (noteOnSamples (events), (std::vector<juce::int64> { 24002, 30002 }));
}

TEST (Transport, TempoChangeKeepsTheGridAnchoredAndEndsEveryNote)
{
    EngineFixture f;
    // 120 per minute until position 2, then 90: the host's position keeps counting.
    auto host = [] (juce::int64 s)
    {
        const double ppq = s < 48000 ? s / 24000.0 : 2.0 + (s - 48000) / 32000.0;
        return juce::Optional<juce::AudioPlayHead::PositionInfo> (playingAt (ppq, s < 48000 ? 120.0 : 90.0));
    };
    auto events = f.run (host, 0, 48000 + 64000, 512);
    const auto starts = noteOnSamples (events);
    ASSERT_EQ (starts.size(), 17u); // eight steps at each tempo, and the next bar's first
    // Step k starts at position 4k / 15.9985; at 90 per minute a quarter note is 32000 samples.
    EXPECT_NEAR ((double) starts[8], 48005.0, 1.0);
    // Step 9 lies at 36 / 15.9985 = 2.25021, and 48000 + 0.25021 * 32000 = 56006.7, cut to 56006.
    EXPECT_EQ (starts[9], 56006);
    EXPECT_NEAR (f.engine->getClock().samplesPerTick, 66.66, 1e-9);
    const auto tail = f.run (stoppedHost(), 112000, 4096, 512);
    events.insert (events.end(), tail.begin(), tail.end());
    expectNoHangingNotes (events);
}

TEST (Transport, ChannelChangeMidNoteEndsTheNoteOnItsOwnChannel)
{
    // The note from sample 0 is due to end at 2993, but the channel setting changes at 1024. One
    // case ends the note by stopping, the other by playing on, and both must use the channel it
    // began on.
    for (const bool stopMidNote : { false, true })
    {
        EngineFixture f;
        auto events = f.run (f.steadyHost(), 0, 1024, 512);
        f.set ("seq_midich", 4);
        if (stopMidNote)
            append (events, f.run (stoppedHost(), 1024, 4096, 512));
        else
            append (events, f.run (f.steadyHost(), 1024, 8192, 512));
        append (events, f.run (stoppedHost(), 10000, 4096, 512));

        ASSERT_EQ (events.front().status, 0x90);
        expectNoHangingNotes (events);
    }
}

TEST (Transport, ResetCountRestartsThePatternEveryNSteps)
{
    EngineFixture f;
    numberSteps (f);
    // After three steps backward from index 15 the count returns the pattern to that index, giving
    // 60, 59, 58 three times. numberSteps leaves steps 14 to 16 alone, so they get their pitches
    // here.
    f.set ("seq_reset", 3);
    f.set ("seq_dir", 1); // backward: 15, 14, 13, ...
    f.set ("seq_pitch16", 12);
    f.set ("seq_pitch15", 11);
    f.set ("seq_pitch14", 10);
    const auto events = f.run (f.steadyHost(), 0, 50000, 512);
    EXPECT_EQ (notesOf (events), (std::vector<int> { 60, 59, 58, 60, 59, 58, 60, 59, 58 }));
}
