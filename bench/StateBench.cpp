#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "core/PluginProcessor.h"
#include "core/UntrustedXml.h"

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

// The check every host chunk and preset passes before it is parsed, on a full state's text.
static void BM_StateTextCheck (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    setEveryParameter (*p, 1);
    const auto chunk = stateOf (*p);
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);

    for (auto _ : state)
        benchmark::DoNotOptimize (UntrustedXml::check (text, ZelQuintara2AudioProcessor::stateDocumentDepth));

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}
BENCHMARK (BM_StateTextCheck)->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
