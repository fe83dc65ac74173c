/*
 * Checks when note echoes start, which pitch and velocity they carry and when they end. Most tests
 * give a RackFixture an effect order, send one step event through playEcho and compare the
 * resulting Note Ons and Note Offs by absolute sample. Since playEcho drives host(), the step
 * event's own notes are in the list as well, and a test that wants only echoes filters them out by
 * count or by pitch. The delay table instead asks the engine directly without running a block, and
 * the switch-off test steps its blocks by hand.
 */
#include "MidiFxRackTestSupport.h"

using namespace fxtest;

namespace
{
struct Timed
{
    // Counted from the start of the first block, so the same expectation holds for every block
    // length.
    long position;
    // The status has its channel bits masked off: 0x90 is a Note On, 0x80 a Note Off.
    int status, note, velocity;
};

// Plays one step event at `offset` of the first block, then empty blocks, as
// the main engine would; returns every note message with its absolute sample.
std::vector<Timed> playEcho (RackFixture& f, int blockLength, int offset, long totalSamples, int length = 3000,
                             int note = 60)
{
    std::vector<Timed> all;
    // The last block runs in full even if totalSamples ends inside it: 60000 samples in blocks of
    // 512 make 118 blocks.
    for (long start = 0; start < totalSamples; start += blockLength)
    {
        // Later blocks still carry one event, with offset and note -1; it plays nothing, but the
        // block lets time pass for the pending echoes.
        if (start == 0)
            f.host ({ event (-1, offset, note, 0.8f, length) }, blockLength);
        else
            f.host ({ event (-1, -1, -1) }, blockLength);

        for (const auto meta : f.out)
            if (meta.numBytes == 3)
                all.push_back ({ start + meta.samplePosition, meta.data[0] & 0xf0, meta.data[1], meta.data[2] });
    }
    return all;
}

// The status is tested first, so only Note Ons use up skipFirst. The default of 1 drops the step
// event's own Note On, which must therefore come first in the list; 0 keeps them all.
std::vector<long> onsOf (const std::vector<Timed>& all, int skipFirst = 1)
{
    std::vector<long> ons;
    for (const auto& t : all)
        if (t.status == 0x90 && skipFirst-- <= 0)
            ons.push_back (t.position);
    return ons;
}

struct TimingCase
{
    int blockLength, offset;
    bool freeAt22k; // free delay at ftime 0, 22.05 kHz: 661 samples, raised to 1,024
};

class EchoTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P (EchoTiming, EchoesFallAtWholeDelaysAfterTheNote)
{
    const auto c = GetParam();
    RackFixture f (c.freeAt22k ? 22050.0 : 48000.0);
    f.samplesPerBeat = c.freeAt22k ? 11025.0 : 24000.0;
    f.order (noteEcho);
    // One semitone per echo gives notes 61 to 64, so the loops below can tell echoes from the
    // parent on 60 and read an echo's number as note - 60.
    f.set ("fx_necho_pitch", 1);
    if (c.freeAt22k)
    {
        f.set ("fx_necho_delay_sync", 0);
        f.set ("fx_necho_delay_ftime", 0);
    }
    // The synced delay is a quarter of the 24000-sample beat.
    const long delay = c.freeAt22k ? 1024 : 6000;

    // Leaves room for the fourth echo and its end: with the synced delay 30720 + 36000 = 66720
    // samples run, and that echo starts at offset + 24000.
    const auto all = playEcho (f, c.blockLength, c.offset, 30 * 1024 + 6 * delay, 900);
    std::vector<long> expectedOns, ons;
    std::vector<int> notes;
    for (int k = 1; k <= 4; ++k)
        expectedOns.push_back (c.offset + k * delay);
    for (const auto& t : all)
        if (t.status == 0x90 && t.note != 60)
        {
            ons.push_back (t.position);
            notes.push_back (t.note);
        }
    EXPECT_EQ (ons, expectedOns);
    EXPECT_EQ (notes, (std::vector<int> { 61, 62, 63, 64 }));

    // Each echo lasts as long as its parent, ending one sample before.
    int offs = 0;
    for (const auto& t : all)
        if (t.status == 0x80 && t.note != 60)
        {
            // With offset 100 and a delay of 6000, note 61 starts at 6100 and must end at 6100 +
            // 893 = 6993.
            EXPECT_EQ (t.position, c.offset + (t.note - 60) * delay + 900 - 6 - 1) << t.note;
            ++offs;
        }
    EXPECT_EQ (offs, 4);
}

// Block length must not move an echo. The last row has a block exactly as long as the delay, so
// each echo falls at sample 100 of the next block.
INSTANTIATE_TEST_SUITE_P (MidiFxNoteEcho, EchoTiming,
                          ::testing::Values (TimingCase { 64, 0, false }, TimingCase { 512, 100, false },
                                             TimingCase { 4096, 0, false }, TimingCase { 64, 30, true },
                                             TimingCase { 512, 0, true }, TimingCase { 1024, 100, true }));

// Echoes are due at 100 + 6000 = 6100, which is 11 * 512 + 468, and at 12100, which is 23 * 512 +
// 324. The third, at 18100, lies beyond the 15360 samples played.
TEST (MidiFxNoteEcho, SecondEchoOfA512BlockSession)
{
    RackFixture f;
    f.order (noteEcho);
    const auto all = playEcho (f, 512, 100, 30 * 512);
    const auto ons = onsOf (all);
    ASSERT_GE (ons.size(), 2u);
    EXPECT_EQ (ons[0] / 512, 11);
    EXPECT_EQ (ons[0] % 512, 468);
    EXPECT_EQ (ons[1] / 512, 23);
    EXPECT_EQ (ons[1] % 512, 324);
}

// When the delay is shorter than the block, the first echo keeps its exact place at 1024, but the
// next ones do not follow at 2048 and 3072: each waits for the start of the next block.
TEST (MidiFxNoteEcho, LongBlocksPlayOneStepPerBlock)
{
    RackFixture f (22050.0);
    f.order (noteEcho);
    f.set ("fx_necho_delay_sync", 0);
    f.set ("fx_necho_delay_ftime", 0);
    const auto ons = onsOf (playEcho (f, 4096, 0, 6 * 4096, 200));
    EXPECT_EQ (ons, (std::vector<long> { 1024, 4096, 8192, 12288 }));
}

TEST (MidiFxNoteEcho, StepsPitchAndVelocity)
{
    struct Case
    {
        std::vector<std::pair<const char*, float>> params;
        int note;
        std::vector<int> notes, velocities;
    };
    // In the first row the switched-off step leaves no gap in pitch: the three echoes left still
    // rise by 2 each. The second row limits 120 + 12 to 127. In the third, repeat 1 allows two
    // echoes; the first is silent and the second has 0.8 * 0.5 * 127 = 50.8, rounded to 51.
    const Case cases[] = {
        { { { "fx_necho_pitch", 2 }, { "fx_necho_steponoff2", 0 } }, 60, { 62, 64, 66 }, { 102, 102, 102 } },
        { { { "fx_necho_pitch", 12 } }, 120, { 127, 127, 127, 127 }, { 102, 102, 102, 102 } },
        // An echo of velocity 0 plays no note.
        { { { "fx_necho_stepvel1", 0 }, { "fx_necho_stepvel2", 0.5f }, { "fx_necho_repeat", 1 } }, 60, { 60 }, { 51 } },
    };
    for (const auto& c : cases)
    {
        RackFixture f;
        f.order (noteEcho);
        for (const auto& [id, value] : c.params)
            f.set (id, value);
        std::vector<int> notes, velocities;
        bool first = true;
        for (const auto& t : playEcho (f, 512, 0, 60000, 3000, c.note))
            if (t.status == 0x90)
            {
                // The first Note On is the step event's own, so it is consumed here without being
                // recorded.
                if (! std::exchange (first, false))
                {
                    notes.push_back (t.note);
                    velocities.push_back (t.velocity);
                }
            }
        EXPECT_EQ (notes, c.notes) << c.params.front().first;
        EXPECT_EQ (velocities, c.velocities) << c.params.front().first;
    }
}

TEST (MidiFxNoteEcho, BaseDelayTable)
{
    struct Case { double sampleRate; bool sync; float time, offset; int delay; };
    // At 48 kHz the beat passed in is 24000 samples, so synced times 0, 3 and 15 give a quarter
    // beat, one beat and four beats. Free time 0 is 30 ms: 1440 samples at 48 kHz and 1323 at 44.1
    // kHz, while 22.05 kHz would give 661 and is raised to 1024.
    const Case cases[] = {
        { 48000, true, 0, 0, 6000 },   { 48000, true, 3, 0, 24000 },  { 48000, true, 0, 1, 7999 },
        { 48000, true, 0, -1, 4000 },  { 48000, true, 15, 0, 96000 }, { 48000, false, 0, 0, 1440 },
        { 48000, false, 0.5f, 1, 9958 }, { 48000, false, 1, 0, 48004 }, { 44100, false, 0, 0, 1323 },
        { 44100, false, 0.5f, 0, 9149 }, { 44100, false, 1, 0, 44103 }, { 22050, false, 0, 0, 1024 },
    };
    for (const auto& c : cases)
    {
        RackFixture f (c.sampleRate);
        f.set ("fx_necho_delay_sync", c.sync ? 1.0f : 0.0f);
        f.set (c.sync ? "fx_necho_delay_stime" : "fx_necho_delay_ftime", c.time);
        f.set ("fx_necho_offset", c.offset);
        EXPECT_EQ (f.rack->noteEchoEngine().baseDelay (c.sampleRate * 0.5), c.delay) << c.sampleRate << " " << c.time;
    }

    EXPECT_NEAR (ZelMidiFX_NoteEchoEngine::echoTimeCurve (0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR (ZelMidiFX_NoteEchoEngine::echoTimeCurve (0.5f), 0.18274f, 1e-5f);
    EXPECT_NEAR (ZelMidiFX_NoteEchoEngine::echoTimeCurve (1.0f), 0.99896f, 1e-5f);
}

// The first echo starts at 1440, in the third block, and the second is due at 2880. Switching off
// in the fifth block, samples 2048 to 2559, catches one echo sounding and one pending.
TEST (MidiFxNoteEcho, SwitchingOffEndsSoundingEchoesAndPendingOnesResume)
{
    RackFixture f;
    f.order (noteEcho);
    f.set ("fx_necho_delay_sync", 0);
    f.set ("fx_necho_delay_ftime", 0); // 1,440 samples
    // The long note keeps the first echo sounding well past the switch-off.
    f.host ({ event (-1, 0, 60, 0.8f, 20000) }, 512);
    for (int b = 0; b < 3; ++b)
        f.host ({ event (-1, -1, -1) }, 512);
    ASSERT_EQ (f.rack->numSoundingEchoes(), 1);

    f.set ("fx_necho_onoff", 0);
    f.host ({ event (-1, -1, -1) }, 512);
    // The single Note Off belongs to the echo; the parent on the same pitch plays on.
    EXPECT_EQ (f.messages(), (std::vector<Message> { { 0, { 0x80, 60, 0 } } }));
    EXPECT_EQ (f.rack->noteEchoEngine().numPending(), 1);

    f.set ("fx_necho_onoff", 1);
    int laterOns = 0;
    for (int b = 0; b < 10; ++b)
    {
        f.host ({ event (-1, -1, -1) }, 512);
        laterOns += (int) noteOnsOf (f.out).size();
    }
    EXPECT_GT (laterOns, 0);
}

// The scaler maps pitch class 4 to -1, so note 64 is dropped after Note Echo has already seen it.
// The harmonizer's voice on 63 is allowed by the map, yet must stay silent too because its step
// event plays no note.
TEST (MidiFxNoteEcho, ParentDroppedLaterInTheRackIsNeverEchoed)
{
    RackFixture f;
    f.order ("MIDIFX:30 70 40");
    f.models.scale.parseScaleMap ("SCALE:0 1 2 3 -1 5 6 7 8 9 10 11");
    f.set ("fx_harm_pshift1", -1);
    f.set ("fx_necho_delay_sync", 0);
    f.set ("fx_necho_delay_ftime", 0);
    // A block of 2048 is longer than the 1440-sample delay, so the first echo would be due in the
    // very block that drops its parent.
    const auto all = playEcho (f, 2048, 0, 40000, 3000, 64);
    EXPECT_TRUE (onsOf (all, 0).empty());
    EXPECT_EQ (f.rack->noteEchoEngine().numPending(), 0);
    EXPECT_EQ (f.rack->noteEchoEngine().numParents(), 0);
}

TEST (MidiFxNoteEcho, HarmonizerAfterNoteEchoVoicesTheEchoes)
{
    RackFixture f;
    f.order ("MIDIFX:70 30");
    f.set ("fx_harm_pshift1", 7);
    f.set ("fx_necho_repeat", 0);
    const auto all = playEcho (f, 512, 0, 20000);
    std::vector<std::pair<long, int>> ons;
    for (const auto& t : all)
        if (t.status == 0x90)
            ons.push_back ({ t.position, t.note });
    // Repeat 0 leaves one echo at 6000, and the harmonizer adds a fifth to it as it does to the
    // step event. The order of messages on the same sample is part of the expectation.
    EXPECT_EQ (ons, (std::vector<std::pair<long, int>> { { 0, 67 }, { 0, 60 }, { 6000, 60 }, { 6000, 67 } }));
    int offs = 0;
    for (const auto& t : all)
        offs += t.status == 0x80 ? 1 : 0;
    EXPECT_EQ (offs, 4);
}
} // namespace
