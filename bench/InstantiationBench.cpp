#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "FloorProcessor.h"
#include "core/PluginProcessor.h"

#include <chrono>
#include <malloc.h>
#include <memory>

// Construction and destruction of one instance, timed apart ("construct_ms",
// "destroy_ms"; the time is their sum), and the heap one instance holds
// ("heap_bytes"), beside JUCE's floor: the same parameters in a value-tree
// state and nothing else, and a processor with none.
namespace
{
template <typename Make>
void lifetime (benchmark::State& state, Make&& make)
{
    useScratchSettingsFolder();
    // The first instance builds what every later one shares.
    make().reset();

    using Clock = std::chrono::steady_clock;
    double constructSeconds = 0.0, destroySeconds = 0.0;
    double heapBytes = 0.0;

    for (auto _ : state)
    {
        const auto heapBefore = (double) mallinfo2().uordblks;
        const auto start = Clock::now();
        auto p = make();
        const auto built = Clock::now();
        benchmark::DoNotOptimize (p.get());
        heapBytes += (double) mallinfo2().uordblks - heapBefore;
        const auto beforeReset = Clock::now();
        p.reset();
        const auto gone = Clock::now();

        const double construct = std::chrono::duration<double> (built - start).count();
        const double destroy = std::chrono::duration<double> (gone - beforeReset).count();
        constructSeconds += construct;
        destroySeconds += destroy;
        state.SetIterationTime (construct + destroy);
    }

    const auto perInstance = benchmark::Counter::kAvgIterations;
    state.counters["construct_ms"] = benchmark::Counter (constructSeconds * 1000.0, perInstance);
    state.counters["destroy_ms"] = benchmark::Counter (destroySeconds * 1000.0, perInstance);
    state.counters["heap_bytes"] = benchmark::Counter (heapBytes, perInstance, benchmark::Counter::kIs1024);
}
} // namespace

static void BM_ProcessorInstantiation (benchmark::State& state)
{
    lifetime (state, [] { return std::make_unique<ZelQuintara2AudioProcessor>(); });
}
BENCHMARK (BM_ProcessorInstantiation)->Unit (benchmark::kMillisecond)->UseManualTime();

static void BM_FloorInstantiation (benchmark::State& state)
{
    const auto numParameters = (int) state.range (0);
    lifetime (state, [numParameters] { return std::make_unique<FloorProcessor> (numParameters); });
}
BENCHMARK (BM_FloorInstantiation)->Arg (0)->Arg (ParameterTable::numParameters)->Unit (benchmark::kMillisecond)->UseManualTime();
