#include "SystemTestSupport.h"

#include "../support/HeapCount.h"

#include <optional>
#include <random>
#include <thread>

// The whole plug-in on a host's audio thread: every sequencer mode, the ten
// effects busy in the rack, four modulation units of different kinds with
// slots on sequencer and effect values, macros moving, and a transport that
// stops, starts, jumps and loops at random. After a warm-up run the same kind
// of run makes no heap allocation, and no note is left sounding.
using namespace systest;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 1024;
constexpr int numModes = 6;

// A host transport driven by a seeded generator: plays with varying block
// sizes, stops for short and long spells, restarts anywhere, jumps, loops and
// changes tempo.
struct RandomTransport
{
    explicit RandomTransport (unsigned seed) : rng (seed) {}

    double uniform (double lo, double hi) { return std::uniform_real_distribution<double> (lo, hi) (rng); }
    int pick (std::initializer_list<int> choices)
    {
        const auto i = std::uniform_int_distribution<size_t> (0, choices.size() - 1) (rng);
        return *(choices.begin() + i);
    }

    void beforeBlock (HostPlayHead& h)
    {
        if (! h.playing)
        {
            if (stoppedFor >= stopLength)
            {
                h.playing = true;
                h.ppq = pick ({ 0, 1, 3 }) == 0 ? 0.0 : std::floor (uniform (0.0, 64.0) * 4.0) / 4.0;
                h.bpm = (double) pick ({ 90, 120, 120, 137, 174 });
            }
            return;
        }

        const double roll = uniform (0.0, 1.0);
        if (roll < 0.004)
        {
            h.playing = false;
            stoppedFor = 0;
            stopLength = pick ({ 100, 700, 3000, 20000 });
        }
        else if (roll < 0.006)
        {
            h.ppq = uniform (0.0, 64.0);
        }
        else if (roll < 0.009)
        {
            h.looping = ! h.looping;
            if (h.looping)
            {
                h.loopStart = std::floor (h.ppq);
                h.loopEnd = h.loopStart + pick ({ 1, 2, 4, 7 }) * 0.5;
            }
        }
    }

    int blockSize() { return pick ({ 1, 32, 64, 64, 128, 256, 441, 512, 512, 1024 }); }

    void afterBlock (HostPlayHead& h, int n)
    {
        if (! h.playing)
        {
            stoppedFor += n;
            return;
        }

        h.ppq += n * h.bpm / 60.0 / sampleRate;
        if (h.looping && h.ppq >= h.loopEnd && h.loopEnd > h.loopStart)
            h.ppq = h.loopStart + std::fmod (h.ppq - h.loopStart, h.loopEnd - h.loopStart);
    }

    std::mt19937 rng;
    int stoppedFor = 0, stopLength = 0;
};

struct ModeTally
{
    int noteOns = 0, controllers = 0, pressure = 0, pitchBends = 0;
};
} // namespace

TEST (RealTimeSystem, EverySequencerFullRackAllModulatorsNoAllocationAndNoHangingNote)
{
    {
        zqtest::CountHeapAllocations scope;
        auto* volatile probe = new int (1);
        delete probe;
        ASSERT_EQ (scope.count(), 1) << "the counter must see this thread's allocations";
    }

    auto p = makeSystem (sampleRate, maxBlock);
    p->getMainEngine().setRandomSeed (99);
    busysystem::randomisePatterns (*p);
    ASSERT_TRUE (busysystem::makeRackBusy (*p));
    ASSERT_TRUE (busysystem::makeModulatorsBusy (*p));
    ASSERT_TRUE (busysystem::routeSequencerValues (*p));
    ASSERT_TRUE (busysystem::makeSequencerFeaturesBusy (*p));
    pumpMessages (100);

    BlockRunner runner (*p, maxBlock);
    NoteLedger ledger;
    std::array<juce::AudioProcessorParameter*, 8> macros {};
    for (int m = 0; m < 8; ++m)
        macros[(size_t) m] = p->getValueTreeState().getParameter ("mod_macro" + juce::String (m + 1));

    const juce::int64 samplesPerMode = (juce::int64) (20 * sampleRate);
    int allocations = 0, stoppedAndSounding = 0;
    juce::String firstSounding;
    std::array<ModeTally, numModes> tally {};

    for (int pass = 0; pass < 2; ++pass)
    {
        RandomTransport transport (pass == 0 ? 17u : 4711u);

        for (int mode = 0; mode < numModes; ++mode)
        {
            // What the user changes between runs, on the message thread.
            set (*p, "seq_mode", (float) mode);
            set (*p, "seq_midich", (float) ((mode * 5 + pass) % 16));
            for (int u = 0; u < 4; ++u)
                set (*p, "mod_unit" + juce::String (u + 1) + "_type", (float) ((u + mode + pass) % 5));
            setRackOrder (*p, (mode + pass) % 2 == 0 ? fullRack : fullRackReversed);

            // The host's audio thread.
            std::thread audioThread ([&]
            {
                int block = 0;
                for (juce::int64 done = 0; done < samplesPerMode; ++block)
                {
                    transport.beforeBlock (runner.head);
                    const int n = transport.blockSize();
                    const bool stopped = ! runner.head.playing;

                    {
                        std::optional<zqtest::CountHeapAllocations> scope;
                        if (pass == 1)
                            scope.emplace();

                        for (int m = 0; m < 4; ++m)
                            macros[(size_t) m]->setValue (0.5f + 0.5f * std::sin ((float) block * 0.05f + (float) m));
                        for (int m = 4; m < 8; ++m)
                            macros[(size_t) m]->setValue ((float) ((block / 40 + m) % 2));

                        runner.process (n);

                        if (scope)
                            allocations += scope->count();
                    }

                    for (const auto meta : runner.midi)
                    {
                        const Message msg { runner.now + meta.samplePosition, meta.data[0],
                                            meta.numBytes > 1 ? meta.data[1] : 0, meta.numBytes > 2 ? meta.data[2] : 0 };
                        ledger.add (msg, stopped);
                        auto& t = tally[(size_t) mode];
                        t.noteOns += msg.isNoteOn() ? 1 : 0;
                        t.controllers += msg.kind() == 0xb0 ? 1 : 0;
                        t.pressure += msg.kind() == 0xd0 ? 1 : 0;
                        t.pitchBends += msg.kind() == 0xe0 ? 1 : 0;
                    }

                    // A stop longer than the silence countdown leaves nothing sounding.
                    if (stopped && transport.stoppedFor > ZelQuin2_MainEngine::stopCountdownStart + maxBlock
                        && ledger.sounding() > 0)
                    {
                        if (stoppedAndSounding++ == 0)
                            firstSounding = ledger.describeSounding();
                    }

                    transport.afterBlock (runner.head, n);
                    runner.now += n;
                    done += n;
                }
            });
            audioThread.join();
            pumpMessages (20);
        }
    }

    EXPECT_EQ (allocations, 0) << "heap allocations on the audio thread after warm-up";

    // The end: the transport stops and stays stopped.
    runner.head.playing = false;
    for (int i = 0; i < 8; ++i)
    {
        runner.process (512);
        for (const auto meta : runner.midi)
            ledger.add ({ runner.now + meta.samplePosition, meta.data[0], meta.numBytes > 1 ? meta.data[1] : 0,
                          meta.numBytes > 2 ? meta.data[2] : 0 }, true);
        runner.now += 512;
    }

    EXPECT_EQ (ledger.noteOnsWhileStopped, 0) << "Note Ons while the transport was stopped";
    EXPECT_EQ (stoppedAndSounding, 0) << "notes still sounding after a stop, first: " << firstSounding;
    EXPECT_EQ (ledger.sounding(), 0) << "notes left sounding at the end: " << ledger.describeSounding();
    EXPECT_GT (ledger.bursts, 10) << "the transport must have stopped many times";
    EXPECT_GT (ledger.mostSounding, 24) << "voices and echoes must pile up, each key once";
    EXPECT_EQ (ledger.stackedNoteOns, 0) << "a key started again while it sounded";
    EXPECT_EQ (ledger.silentNoteOffs, 0) << "a Note Off of a key that did not sound";

    for (int mode = 0; mode < numModes; ++mode)
    {
        const auto& t = tally[(size_t) mode];
        EXPECT_GT (t.noteOns, 500) << "mode " << mode;
        EXPECT_GT (t.controllers, 500) << "mode " << mode;
        EXPECT_GT (t.pressure, 10) << "mode " << mode;
        EXPECT_GT (t.pitchBends, 10) << "mode " << mode;
    }
}

// A host block of 8,192 samples full of notes: four Euclid tracks at the
// fastest clock, every step and every echo with six voices. After a light
// start, none of the MIDI buffers on the way to the host grows: not the
// engine's, not the processor's, not the host's own (a plain buffer here, as
// a host keeps it).
TEST (RealTimeSystem, HeavyBlocksGrowNoMidiBuffer)
{
    auto p = makeSystem (sampleRate, 8192);
    BlockRunner runner (*p, 8192);
    juce::MidiBuffer hostMidi; // no room reserved: the host's buffer as it comes
    juce::AudioBuffer<float> audio (2, 8192);

    auto playBlock = [&] (int n)
    {
        juce::AudioBuffer<float> sized (audio.getArrayOfWritePointers(), 2, n);
        hostMidi.clear();
        p->processBlock (sized, hostMidi);
        runner.advance (n);
        return hostMidi.getNumEvents();
    };

    // A light start: the default pattern in short blocks.
    for (int i = 0; i < 200; ++i)
        playBlock (256);

    busysystem::randomisePatterns (*p);
    set (*p, "seq_mode", 5);
    set (*p, "seq_clock", 9);
    for (int v = 1; v <= 6; ++v)
        set (*p, "fx_harm_pshift" + juce::String (v), (float) (v * 5 - 16));
    set (*p, "fx_necho_repeat", 7);
    set (*p, "fx_necho_delay_sync", 0);
    set (*p, "fx_necho_delay_ftime", 0);
    set (*p, "fx_necho_pitch", 1);
    setRackOrder (*p, "MIDIFX:70 30");
    runner.head.bpm = 240.0;

    int allocations = 0, mostEvents = 0;
    for (int i = 0; i < 40; ++i)
    {
        zqtest::CountHeapAllocations scope;
        mostEvents = juce::jmax (mostEvents, playBlock (8192));
        allocations += scope.count();
    }

    EXPECT_GT (mostEvents, 2000) << "the blocks must be heavy";
    EXPECT_EQ (allocations, 0);
}
