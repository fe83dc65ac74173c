#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "core/PluginProcessor.h"

#include <memory>

namespace
{
// Every parameter at a legal value of its own, drawn from a fixed seed.
void setEveryParameter (ZelQuintara2AudioProcessor& p, juce::int64 seed)
{
    juce::Random random (seed);
    const auto& table = p.getParameterTable();

    for (int i = 0; i < ZelQuintara2AudioProcessor::numParameters; ++i)
    {
        const auto range = table.getRange (i);
        p.setParameterByIndex (i, range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat())));
    }
}

juce::MemoryBlock stateOf (ZelQuintara2AudioProcessor& p)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    return chunk;
}
} // namespace

// Saving a state in which every parameter differs from its default.
static void BM_StateSave (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    setEveryParameter (*p, 1);

    for (auto _ : state)
    {
        auto chunk = stateOf (*p);
        benchmark::DoNotOptimize (chunk.getData());
    }
}
BENCHMARK (BM_StateSave)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

// Loading two different states in turn, so every load changes nearly every parameter.
static void BM_StateLoad (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    setEveryParameter (*p, 1);
    const auto first = stateOf (*p);
    setEveryParameter (*p, 2);
    const auto second = stateOf (*p);
    bool flip = false;

    for (auto _ : state)
    {
        const auto& chunk = flip ? first : second;
        p->setStateInformation (chunk.getData(), (int) chunk.getSize());
        flip = ! flip;

        state.PauseTiming();
        p->getUndoManager().clearUndoHistory();
        state.ResumeTiming();
    }
}
BENCHMARK (BM_StateLoad)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);
