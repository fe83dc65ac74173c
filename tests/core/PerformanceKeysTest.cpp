#include "../system/SystemTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "core/SequencerBlocks.h"

#include <map>

using namespace zqtest;
using systest::HostPlayHead;
using systest::Message;

// Transpose and snapshot keys as a host rendering faster than real time
// meets them: the blocks run back to back and the message thread gets no
// turn until the test gives it one.
namespace
{
constexpr int transposeBase = 60; // the note map's defaults
constexpr int snapshotBase = 36;
constexpr int acidDefaultNote = 48;   // the default Acid step
constexpr int snapshotOnePitch = 2;

struct Key
{
    juce::int64 sample;
    int note;
};

class PerformanceKeys : public ::testing::Test
{
protected:
    void SetUp() override { fresh(); }

    // A new instance at the start of the timeline.
    void fresh()
    {
        if (p != nullptr)
            p->setPlayHead (nullptr);
        p = makeProcessor();
        now = 0;
        head.ppq = 0.0;
        head.playing = true;
        p->prepareToPlay (48000.0, 8192);
        p->setPlayHead (&head);
        set ("fx_tp_midictrl", 1.0f);
        set ("snapshot_snapmidi", 1.0f);

        // Snapshot 1 plays another pitch on every step.
        set ("snapshot_snap", 1.0f);
        for (int s = 1; s <= 16; ++s)
            set (("seq_pitch" + juce::String (s)).toRawUTF8(), (float) snapshotOnePitch);
        set ("snapshot_snap", 0.0f);
        pumpMessages (5);
    }

    void TearDown() override
    {
        p->setPlayHead (nullptr);
        p.reset();
    }


    void set (const char* id, float v) { p->setParameterByIndex (indexOf (*p, id), v); }
    float value (const char* id) const { return p->getParameterByIndex (indexOf (*p, id)); }

    // Plays from the head's position in blocks of one size with the keys at
    // their absolute samples; nothing runs on the message thread meanwhile.
    std::vector<Message> render (juce::int64 samples, int blockSize, const std::vector<Key>& keys)
    {
        std::vector<Message> out;
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;

        for (juce::int64 start = 0; start < samples; start += blockSize)
        {
            const int n = (int) juce::jmin ((juce::int64) blockSize, samples - start);
            midi.clear();
            for (const auto& k : keys)
                if (k.sample >= now && k.sample < now + n)
                    midi.addEvent (noteOn (k.note), (int) (k.sample - now));

            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, n);
            p->processBlock (block, midi);

            for (const auto meta : midi)
                out.push_back ({ now + meta.samplePosition, meta.data[0], meta.data[1], meta.numBytes > 2 ? meta.data[2] : 0 });

            now += n;
            if (head.playing)
                head.ppq += n * head.bpm / 60.0 / 48000.0;
        }

        return out;
    }

    static std::vector<std::pair<juce::int64, int>> noteOns (const std::vector<Message>& messages)
    {
        std::vector<std::pair<juce::int64, int>> ons;
        for (const auto& m : messages)
            if (m.isNoteOn())
                ons.push_back ({ m.sample, m.data1 });
        return ons;
    }

    HostPlayHead head;
    std::unique_ptr<TestProcessor> p;
    juce::int64 now = 0;
};
} // namespace

TEST_F (PerformanceKeys, KeysTakeEffectAtTheirSampleAtEveryBlockSize)
{
    p->seam.replaceEngineOutput = false;

    // +7 between steps 2 and 3; snapshot 1 a hundred samples after step 5
    // began (30002), so step 5 still plays snapshot 0 and step 6 snapshot 1.
    const Key transpose { 14000, transposeBase + 12 + 7 };
    const Key snapshot { 30100, snapshotBase + 1 };
    const juce::int64 length = 48000;

    std::map<int, std::vector<std::pair<juce::int64, int>>> byBlockSize;

    for (int blockSize : { 64, 441, 512, 8192 })
    {
        fresh();
        p->seam.replaceEngineOutput = false;

        const auto ons = noteOns (render (length, blockSize, { transpose, snapshot }));
        ASSERT_EQ (ons.size(), 8u) << blockSize;

        for (const auto& [sample, note] : ons)
        {
            const int expected = sample < transpose.sample ? acidDefaultNote
                               : sample < snapshot.sample  ? acidDefaultNote + 7
                                                           : acidDefaultNote + snapshotOnePitch + 7;
            EXPECT_EQ (note, expected) << "block " << blockSize << ", step at " << sample;
        }

        byBlockSize[blockSize] = ons;

        // The message thread then shows where the keys left the engine.
        EXPECT_TRUE (pumpUntil ([&] { return value ("snapshot_snap") == 1.0f && value ("fx_tp") == 7.0f; }))
            << "block " << blockSize << ": snapshot " << value ("snapshot_snap") << ", transpose " << value ("fx_tp");
    }

    for (const auto& [blockSize, ons] : byBlockSize)
        EXPECT_EQ (ons, byBlockSize.at (64)) << "block " << blockSize;
}

TEST_F (PerformanceKeys, AKeyShownLateNeverUndoesALaterChange)
{
    // The keys play, then the host or the editor moves both values before the
    // message thread has had a turn.
    render (512, 512, { { 10, transposeBase + 12 + 7 }, { 20, snapshotBase + 1 } });
    EXPECT_EQ (p->getMidiFx().transp.transpose.value.load(), 7.0f);
    EXPECT_EQ (p->getSequencers().seqCtrl.snapshotIndex.load(), 1);

    set ("fx_tp", 3.0f);
    set ("snapshot_snap", 2.0f);
    EXPECT_TRUE (pumpUntil ([&] { return ! p->getJobs().isPending (ZelQuintara2AudioProcessor::noteEventsJob); }));

    EXPECT_EQ (value ("fx_tp"), 3.0f);
    EXPECT_EQ (p->getMidiFx().transp.transpose.value.load(), 3.0f);
    EXPECT_EQ (value ("snapshot_snap"), 2.0f);
    EXPECT_EQ (p->getSequencers().seqCtrl.snapshotIndex.load(), 2);
}

TEST_F (PerformanceKeys, KeysPressedWhileStoppedPlayFromTheStart)
{
    p->seam.replaceEngineOutput = false;

    head.playing = false;
    render (1024, 512, { { 100, transposeBase + 12 - 3 }, { 600, snapshotBase + 1 } });

    head.playing = true;
    head.ppq = 0.0;
    const auto ons = noteOns (render (512, 512, {}));
    ASSERT_FALSE (ons.empty());
    EXPECT_EQ (ons.front(), (std::pair<juce::int64, int> { 1024, acidDefaultNote + snapshotOnePitch - 3 }));

    EXPECT_TRUE (pumpUntil ([&] { return value ("snapshot_snap") == 1.0f && value ("fx_tp") == -3.0f; }));
}
