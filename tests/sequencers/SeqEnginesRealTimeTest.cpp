/*
 * Plays five sequencer modes through the real main engine, with settings from one table, and
 * checks that neither the notes nor the heap suffer. The first test renders the same two bars at
 * seven block sizes and compares the Note Ons with those of the first size. The second calls
 * processSequencers directly, block after block, and counts heap allocations once the engine has
 * warmed up. Each run gets a new fixture, so no engine state carries over.
 */
#include "SeqEngineFixture.h"

#include "../support/HeapCount.h"

#include <optional>

using namespace seqtest;
using zqtest::CountHeapAllocations;

namespace
{
// Each mode with settings that reach its less common paths: sub-steps, held
// steps, jumps, slides, several notes at once, shuffles.
struct ModeCase
{
    const char* name;
    int mode;
    Settings settings;
};

const std::vector<ModeCase> busyModes {
    { "Dark", darkMode, { { "darkseq_buttonb6", 1 }, { "darkseq_buttona3", 1 }, { "darkseq_buttona4", 2 }, { "darkseq_dir1", 2 } } },
    { "M5816", m5816Mode, { { "m5816_scount1", 0 }, { "m5816_scount3", 5 }, { "m5816_step1_subconnect2", 1 }, { "m5816_sld5", 1 },
                            { "m5816_prob7", 0.5 }, { "seq_dir", 5 } } },
    { "Step16", step16Mode, { { "step16_stepact1", 3 }, { "step16_stepact3", 2 }, { "step16_stepactdivmul3", 1 },
                              { "step16_stepact9", 6 }, { "step16_stepact5", 4 }, { "step16_prob2", 0.5 } } },
    { "Hexa", hexaMode, { { "hexa_slurprob", 0.3 }, { "hexa_accprob", 0.5 }, { "hexa_stepact4", 0.5 }, { "hexa_trigprob", 0.8 },
                          { "hexa_stepoct1", 0.3 }, { "hexa_pitch3", 7 } } },
    { "Euclid", euclidMode, { { "euclid_trk2_prelmode", 1 }, { "euclid_trk2_pshift", 7 }, { "euclid_trk3_steps", 4 } } },
};
} // namespace

// Steps and notes do not depend on the host's block size; where sub-steps
// would, the main engine's sub-blocks keep them on their due samples at
// 120 BPM. Every note ends once the transport stops.
TEST (SeqEngines, SameNotesAtAnyBlockSizeAndNoneHangs)
{
    const juce::int64 length = 2 * 96000;
    for (const auto& c : busyModes)
    {
        SCOPED_TRACE (c.name);
        std::vector<Event> reference;

        for (const int blockSize : { 512, 1, 37, 64, 1000, 4096, 8192 })
        {
            SCOPED_TRACE (blockSize);
            // The default seed is the same for each fixture, so settings with probabilities can be
            // compared between block sizes.
            SeqEngineFixture f (c.mode);
            f.numberSteps (c.mode);
            f.setAll (c.settings);

            auto events = f.run (f.steadyHost(), 0, length, blockSize);
            // An empty position stands for a stopped transport. The run continues at sample
            // 192000, and its Note Offs join the list before the hanging-note check, since a note
            // may still sound when the two bars end.
            const auto stopped = f.run ([] (juce::int64) { return juce::Optional<juce::AudioPlayHead::PositionInfo>(); },
                                        length, 4096, blockSize);
            events.insert (events.end(), stopped.begin(), stopped.end());

            expectNoHangingNotes (events);
            const auto ons = noteOns (events);
            // Without a minimum, a silent engine would pass by matching an empty list.
            EXPECT_GT (ons.size(), 8u);

            if (reference.empty())
            {
                reference = ons;
                continue;
            }
            ASSERT_EQ (ons.size(), reference.size());
            for (size_t i = 0; i < ons.size(); ++i)
                EXPECT_TRUE (ons[i].sample == reference[i].sample && ons[i].data1 == reference[i].data1
                             && ons[i].data2 == reference[i].data2)
                    << "Note On " << i << ": " << ons[i].sample << "/" << ons[i].data1 << " against "
                    << reference[i].sample << "/" << reference[i].data1;
        }
    }
}

TEST (SeqEngines, NoHeapAllocationOnTheAudioThreadAfterWarmUp)
{
    for (const auto& c : busyModes)
    {
        SCOPED_TRACE (c.name);
        SeqEngineFixture f (c.mode, 512);
        f.numberSteps (c.mode);
        f.setAll (c.settings);

        juce::MidiBuffer hostMidi, out;
        // Space is reserved up front and clear() keeps it, so events added in the counted blocks
        // need not grow the buffer.
        out.ensureSize (65536);
        std::vector<MidiInputEvent> input;
        const auto host = f.steadyHost();
        std::optional<CountHeapAllocations> scope;

        auto runBlocks = [&] (juce::int64 from, int blocks)
        {
            for (int b = 0; b < blocks; ++b)
            {
                const auto position = host (from + (juce::int64) b * 512);
                out.clear();
                f.engine->processSequencers (hostMidi, out, input, position, 512);
            }
        };

        // Warm-up: one pass of every order list and the first shuffles.
        runBlocks (0, 400);
        // Counting starts here, which leaves out the fixture, the buffers and the warm-up. The
        // warm-up covered 400 x 512 = 204800 samples, just over two bars, and the counted blocks
        // carry on from that sample without a jump.
        scope.emplace();
        runBlocks (400 * 512, 2000);
        EXPECT_EQ (scope->count(), 0);
    }
}
