#include <benchmark/benchmark.h>

#include "FloorProcessor.h"
#include "PlayingSession.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <vector>
#include <immintrin.h>

// Several instances played by a pool of threads, one per core, the way a
// host's worker threads take its tracks: with "moving" each period hands
// every instance to the next thread, so it runs on another core than the
// period before and finds there none of the lines it wrote last time; without
// it each instance keeps its core. As in JUCE's VST3 wrapper, a block plays
// into channels of the instance's own, copied then to the host's, which
// belong to the thread. The time is one instance's block and copy, the mean
// over the instances, timed on the thread that plays it.
// The floor is JUCE's processor with the same parameters and an empty block.
// The product plays the default state or the heavy one (every modulator
// routed to the sequencers' values, every sequencer feature busy).
namespace
{
using namespace playing;

struct Instance
{
    explicit Instance (int blockSize) : scratch (2, blockSize) { scratch.clear(); }
    virtual ~Instance() = default;
    virtual void play (juce::AudioBuffer<float>&, juce::MidiBuffer&) = 0;

    // Plays one block as JUCE's VST3 wrapper does: into the instance's own
    // channels, then copied to the host's.
    void playLikeTheWrapper (juce::AudioBuffer<float>& host, juce::MidiBuffer& midi)
    {
        play (scratch, midi);
        for (int ch = 0; ch < host.getNumChannels(); ++ch)
            juce::FloatVectorOperations::copy (host.getWritePointer (ch), scratch.getReadPointer (ch), host.getNumSamples());
    }

    juce::AudioBuffer<float> scratch;
};

struct ProductInstance final : Instance
{
    ProductInstance (Config config, int blockSize) : Instance (blockSize), session (config, 0, blockSize) {}

    void play (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override
    {
        session.p->processBlock (audio, midi);
        session.host.ppq += session.blockSize / 24000.0;
    }

    PlayingSession session;
};

struct FloorInstance final : Instance
{
    explicit FloorInstance (int blockSize) : Instance (blockSize), p ((int) ParameterTable::numParameters)
    {
        p.prepareToPlay (48000.0, blockSize);
    }

    void play (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override { p.processBlock (audio, midi); }

    FloorProcessor p;
};

std::vector<int> coresWeMayUse()
{
    cpu_set_t set;
    CPU_ZERO (&set);
    std::vector<int> cores;
    if (sched_getaffinity (0, sizeof (set), &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET (c, &set))
                cores.push_back (c);
    return cores;
}

void BM_InstancesTakenInTurn (benchmark::State& state)
{
    const bool product = state.range (0) != 0;
    const int numInstances = (int) state.range (1);
    const bool moving = state.range (2) != 0;
    const int blockSize = (int) state.range (3);
    const auto config = (Config) state.range (4);
    const auto cores = coresWeMayUse();
    const int numThreads = std::min (4, (int) cores.size() - 1);

    if (numThreads < 2)
    {
        state.SkipWithError ("needs three cores");
        return;
    }

    std::vector<std::unique_ptr<Instance>> instances;
    for (int i = 0; i < numInstances; ++i)
        instances.push_back (product ? std::unique_ptr<Instance> (std::make_unique<ProductInstance> (config, blockSize))
                                     : std::make_unique<FloorInstance> (blockSize));

    // Spinning, not sleeping: a futex's wake-up would be timed with the blocks.
    std::atomic<long> period { 0 };
    std::atomic<int> finished { 0 };
    std::atomic<bool> stop { false };
    struct alignas (64) Slot { double seconds = 0; };
    std::vector<Slot> slots ((size_t) numThreads);
    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back ([&, t] {
            cpu_set_t one;
            CPU_ZERO (&one);
            CPU_SET (cores[(size_t) (t + 1)], &one);
            pthread_setaffinity_np (pthread_self(), sizeof (one), &one);
            const juce::ScopedNoDenormals noDenormals;
            juce::AudioBuffer<float> audio (2, blockSize);
            juce::MidiBuffer midi;
            midi.ensureSize (1 << 16);

            for (long seen = 0;;)
            {
                long now;
                while ((now = period.load (std::memory_order_acquire)) == seen && ! stop.load (std::memory_order_relaxed))
                    _mm_pause();
                if (stop.load())
                    return;
                seen = now;

                double seconds = 0;
                for (int i = 0; i < numInstances; ++i)
                {
                    if ((i + (moving ? (int) (now % numThreads) : 0)) % numThreads != t)
                        continue;
                    midi.clear();
                    const auto start = std::chrono::steady_clock::now();
                    instances[(size_t) i]->playLikeTheWrapper (audio, midi);
                    seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
                }
                slots[(size_t) t].seconds = seconds;
                finished.fetch_add (1, std::memory_order_acq_rel);
            }
        });

    for (int warm = 0; warm < 64; ++warm)
    {
        finished = 0;
        period.fetch_add (1, std::memory_order_acq_rel);
        while (finished.load (std::memory_order_acquire) != numThreads)
            _mm_pause();
    }

    for (auto _ : state)
    {
        finished = 0;
        period.fetch_add (1, std::memory_order_acq_rel);
        while (finished.load (std::memory_order_acquire) != numThreads)
            _mm_pause();

        double seconds = 0;
        for (auto& s : slots)
            seconds += s.seconds;
        state.SetIterationTime (seconds / numInstances);
    }

    stop = true;
    for (auto& t : threads)
        t.join();
}
// The product in both states, the floor once (it has no state to set).
void instancesArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "product", "instances", "moving", "block", "config" });
    for (const int product : { 1, 0 })
        for (const int config : { (int) defaults, (int) heavy })
            if (product != 0 || config == defaults)
                for (const int moving : { 1, 0 })
                    for (const int block : { 64, 1024 })
                        b->Args ({ product, 16, moving, block, config });
}
} // namespace

BENCHMARK (BM_InstancesTakenInTurn)
    ->Apply (instancesArguments)
    ->Iterations (3000)
    ->UseManualTime()
    ->Unit (benchmark::kNanosecond);
