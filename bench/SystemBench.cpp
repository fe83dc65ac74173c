#include <benchmark/benchmark.h>

#include "PlayingSession.h"

#include <chrono>
#include <cstdint>
#include <vector>

// The whole processor, processBlock by processBlock, as a fraction of real
// time ("rt_fraction": seconds of processing per second of audio), in each of
// PlayingSession's configurations.
namespace
{
using namespace playing;

void BM_SystemProcessBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (2);
    PlayingSession session ((Config) state.range (0), (int) state.range (1), blockSize);

    if (session.p == nullptr)
    {
        state.SkipWithError ("unknown parameter ID");
        return;
    }

    for (auto _ : state)
    {
        session.prepareBlock();
        session.play();
    }

    const double audioSeconds = (double) state.iterations() * blockSize / 48000.0;
    state.counters["rt_fraction"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The heavy state's block beside the default's, at a short and a long host
// period: the heavy state with each sequencer playing, the default with Acid.
void BM_HeavyAgainstDefault (benchmark::State& state)
{
    BM_SystemProcessBlock (state);
}

// Evicts every cache level between blocks, as a host does that runs many
// plug-ins between two blocks of this one: writes twice the largest cache's size.
void evictCaches()
{
    static std::vector<std::uint64_t> sweep ((size_t) 72 * 1024 * 1024 / sizeof (std::uint64_t));

    for (size_t i = 0; i < sweep.size(); i += 8)
        sweep[i] += i;

    benchmark::ClobberMemory();
}

// One block's cost with the caches as the block before left them (cold 0)
// and with them evicted before each block (cold 1), both timed around
// processBlock alone; with the transport playing (stopped 0) or stopped after
// the warm-up (stopped 1). A 1024-sample block beside the 64 one shows what
// grows with a block's samples rather than with its steps and events.
void BM_SystemProcessBlockCold (benchmark::State& state)
{
    const bool cold = state.range (1) != 0;
    PlayingSession session ((Config) state.range (0), 0, (int) state.range (2));

    if (session.p == nullptr)
    {
        state.SkipWithError ("unknown parameter ID");
        return;
    }

    if (state.range (3) != 0)
    {
        // The stop's own silence (a countdown of 1024 samples) lands in these
        // blocks, before the timing.
        session.host.playing = false;
        for (int i = 0; i < 4096 / session.blockSize + 2; ++i)
        {
            session.prepareBlock();
            session.play();
        }
    }

    using Clock = std::chrono::steady_clock;

    for (auto _ : state)
    {
        session.prepareBlock();

        if (cold)
            evictCaches();

        const auto start = Clock::now();
        session.play();
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }
}

// What the eviction alone makes a block pay: reading `lines` cache lines
// spread over `pages` pages of memory, after the same eviction as above.
// A block that touches that many lines and pages can cost no less.
void BM_ColdTouchFloor (benchmark::State& state)
{
    const int lines = (int) state.range (0), pages = (int) state.range (1);
    static std::vector<char> arena ((size_t) 64 << 20);
    std::vector<size_t> offsets;
    juce::Random random (1);

    for (int p = 0; p < pages; ++p)
        offsets.push_back ((size_t) random.nextInt ((int) (arena.size() / 4096)) * 4096);
    for (int l = pages; l < lines; ++l)
        offsets.push_back (offsets[(size_t) (l % pages)] + (size_t) ((l / pages) % 64) * 64);

    using Clock = std::chrono::steady_clock;

    for (auto _ : state)
    {
        evictCaches();
        const auto start = Clock::now();
        int sum = 0;
        for (auto o : offsets)
            sum += *static_cast<volatile char*> (&arena[o]);
        benchmark::DoNotOptimize (sum);
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }
}

void systemArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "config", "seq", "block" });
    for (int block : { 64, 512 })
    {
        for (int mode = 0; mode < 6; ++mode)
            b->Args ({ sequencerAlone, mode, block });
        b->Args ({ fullRack, 0, block });
        b->Args ({ allModulators, 0, block });
        b->Args ({ everything, 0, block });
        b->Args ({ everything, 5, block });
        b->Args ({ defaults, 0, block });
    }
    b->Args ({ defaults, 0, 1024 });
    b->Args ({ everything, 0, 1024 });
}

void heavyArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "config", "seq", "block" });
    for (int block : { 64, 1024 })
    {
        b->Args ({ defaults, 0, block });
        for (int mode = 0; mode < 6; ++mode)
            b->Args ({ heavy, mode, block });
    }
}
} // namespace

BENCHMARK (BM_SystemProcessBlock)->Apply (systemArguments)->Unit (benchmark::kNanosecond);
BENCHMARK (BM_HeavyAgainstDefault)->Apply (heavyArguments)->Unit (benchmark::kNanosecond);
BENCHMARK (BM_SystemProcessBlockCold)
    ->ArgNames ({ "config", "cold", "block", "stopped" })
    ->ArgsProduct ({ { sequencerAlone, everything, heavy, defaults }, { 0, 1 }, { 64, 1024 }, { 0 } })
    ->Args ({ defaults, 0, 64, 1 })
    ->Args ({ defaults, 1, 64, 1 })
    ->Args ({ defaults, 0, 1024, 1 })
    ->Args ({ defaults, 1, 1024, 1 })
    ->Iterations (500)
    ->UseManualTime()
    ->Unit (benchmark::kNanosecond);
BENCHMARK (BM_ColdTouchFloor)
    ->ArgNames ({ "lines", "pages" })
    ->ArgsProduct ({ { 426 }, { 6, 24, 83 } })
    ->Iterations (200)
    ->UseManualTime()
    ->Unit (benchmark::kNanosecond);
