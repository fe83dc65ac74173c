#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "core/PluginProcessor.h"

static void BM_ProcessorInstantiation (benchmark::State& state)
{
    useScratchSettingsFolder();

    for (auto _ : state)
    {
        auto p = std::make_unique<ZelQuintara2AudioProcessor>();
        benchmark::DoNotOptimize (p.get());
    }
}
BENCHMARK (BM_ProcessorInstantiation)->Unit (benchmark::kMillisecond);
