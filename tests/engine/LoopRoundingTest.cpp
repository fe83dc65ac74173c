#include "EngineTestFixture.h"

using namespace enginetest;

namespace
{
struct RoundingLoop
{
    double bpm;
    int blockSize;
};

// A host that loops as a DAW does: a block never runs past the loop end (the
// first sample whose position reaches it), and the block after it starts at
// the loop start. It tells its position exactly, or rounded to 1/1920 of a
// beat. At every jump its automation moves the channel and the pitch shift,
// in the block that starts at the jump. Returns the notes, with the samples
// of the jumps.
std::vector<Event> playRoundingLoop (const RoundingLoop& c, bool rounded, int jumps, std::vector<juce::int64>& jumpedAt)
{
    EngineFixture f;
    for (int n = 1; n <= 13; ++n)
        f.set ("seq_pitch" + juce::String (n), n - 1);

    constexpr double loopStart = 13.125, loopEnd = 19.625;
    const double spb = f.samplesPerBeat (c.bpm);

    std::vector<Event> events;
    juce::MidiBuffer hostMidi, out;
    juce::int64 now = 0, anchorSample = 0;
    double anchorPpq = 12.0;
    jumpedAt.clear();

    while ((int) jumpedAt.size() <= jumps)
    {
        const auto loopEndSample = anchorSample + (juce::int64) std::ceil ((loopEnd - anchorPpq) * spb - 1.0e-6);
        if (loopEndSample <= now)
        {
            anchorSample = now;
            anchorPpq = loopStart;
            jumpedAt.push_back (now);
            f.set ("seq_midich", (double) (jumpedAt.size() % 4));
            f.set ("seq_pshift", (double) (jumpedAt.size() % 5));
            continue;
        }

        const int n = (int) juce::jmin ((juce::int64) c.blockSize, loopEndSample - now);
        double ppq = anchorPpq + (double) (now - anchorSample) / spb;
        if (rounded)
            ppq = std::round (ppq * 1920.0) / 1920.0;
        auto p = playingAt (ppq, c.bpm);
        p.setIsLooping (true);
        p.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });

        out.clear();
        f.engine->processSequencers (hostMidi, out, f.noInput, juce::Optional<juce::AudioPlayHead::PositionInfo> (p), n);
        for (const auto meta : out)
            events.push_back ({ now + meta.samplePosition, meta.data[0], meta.data[1], meta.data[2] });
        now += n;
    }

    for (const auto& e : f.run (stoppedHost(), now, 8192, 512))
        events.push_back (e);
    return events;
}

juce::String describeEvent (const Event& e)
{
    return juce::String (e.sample) + (e.isNoteOn() ? " on" : " off") + " ch " + juce::String ((e.status & 0x0f) + 1)
         + " key " + juce::String (e.data1);
}
} // namespace

// A host that rounds its position to 1/1920 of a beat plays the loop as one
// that gives it exactly: the loop-start step at the jump, with the values of
// the block that starts there, and no jump counted twice.
TEST (LoopOnARoundingHost, PlaysTheNotesOfAnExactHost)
{
    constexpr int jumps = 12;
    for (const double bpm : { 93.0, 120.0, 140.0, 174.0 })
        for (const int blockSize : { 64, 333, 1024, 4096 })
        {
            const RoundingLoop c { bpm, blockSize };
            SCOPED_TRACE (juce::String (bpm) + " bpm, block size " + juce::String (blockSize));
            std::vector<juce::int64> exactJumps, roundedJumps;
            const auto exact = playRoundingLoop (c, false, jumps, exactJumps);
            const auto rounded = playRoundingLoop (c, true, jumps, roundedJumps);

            size_t i = 0;
            while (i < exact.size() && i < rounded.size() && exact[i].sample == rounded[i].sample
                   && exact[i].status == rounded[i].status && exact[i].data1 == rounded[i].data1)
                ++i;
            EXPECT_TRUE (i == exact.size() && i == rounded.size())
                << "message " << i << ": " << (i < rounded.size() ? describeEvent (rounded[i]) : "none")
                << " against exact " << (i < exact.size() ? describeEvent (exact[i]) : "none");

            // The loop-start step sounds at each jump, on the channel set there.
            ASSERT_EQ (roundedJumps, exactJumps);
            for (size_t k = 0; k + 1 < roundedJumps.size(); ++k)
            {
                const auto on = std::find_if (rounded.begin(), rounded.end(), [&] (const Event& e)
                                              { return e.isNoteOn() && e.sample >= roundedJumps[k] - 64; });
                ASSERT_NE (on, rounded.end()) << "jump " << k;
                EXPECT_EQ (on->sample, roundedJumps[k]) << "jump " << k;
                EXPECT_EQ (on->status & 0x0f, (int) ((k + 1) % 4)) << "jump " << k;
            }
            expectNoHangingNotes (rounded);
        }
}
