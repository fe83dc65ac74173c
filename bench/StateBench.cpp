#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "FloorProcessor.h"
#include "core/NumberText.h"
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

namespace
{
// The floor with the same values the plug-in's benchmarks draw.
void setEveryParameter (FloorProcessor& p, juce::int64 seed)
{
    juce::Random random (seed);
    const auto& table = ParameterTable::shared();
    auto& parameters = p.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto range = table.getRange (i);
        const auto value = range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat()));
        parameters[i]->setValueNotifyingHost (range.convertTo0to1 (value));
    }
}
} // namespace

// JUCE's floor for the two above: its state tree saved and loaded with the same parameters.
static void BM_FloorStateSave (benchmark::State& state)
{
    auto p = std::make_unique<FloorProcessor> (ParameterTable::numParameters);
    setEveryParameter (*p, 1);

    for (auto _ : state)
    {
        juce::MemoryBlock chunk;
        p->getStateInformation (chunk);
        benchmark::DoNotOptimize (chunk.getData());
    }
}
BENCHMARK (BM_FloorStateSave)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

static void BM_FloorStateLoad (benchmark::State& state)
{
    auto p = std::make_unique<FloorProcessor> (ParameterTable::numParameters);
    juce::MemoryBlock first, second;
    setEveryParameter (*p, 1);
    p->getStateInformation (first);
    setEveryParameter (*p, 2);
    p->getStateInformation (second);
    bool flip = false;

    for (auto _ : state)
    {
        const auto& chunk = flip ? first : second;
        p->setStateInformation (chunk.getData(), (int) chunk.getSize());
        flip = ! flip;
    }
}
BENCHMARK (BM_FloorStateLoad)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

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

// A full state's numbers read from their texts, as a load reads every
// parameter: by JUCE's reader (argument 0) and by the product's own (1).
static void BM_StateNumberTexts (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    setEveryParameter (*p, 1);
    juce::StringArray texts;
    for (int i = 0; i < ZelQuintara2AudioProcessor::numParameters; ++i)
        texts.add (juce::var ((double) p->getParameterByIndex (i)).toString());

    const bool own = state.range (0) == 1;
    for (auto _ : state)
    {
        double sum = 0.0;
        for (const auto& t : texts)
            sum += own ? NumberText::leadingDouble (t) : t.getDoubleValue();
        benchmark::DoNotOptimize (sum);
    }

    state.SetItemsProcessed ((int64_t) state.iterations() * texts.size());
}
BENCHMARK (BM_StateNumberTexts)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);

namespace
{
// A host chunk framed as JUCE frames a document.
juce::MemoryBlock framedChunk (const juce::MemoryBlock& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getSize());
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The costliest documents the shared limits let through, and one they refuse.
juce::MemoryBlock worstDocument (int which)
{
    juce::MemoryOutputStream out;
    out << "<ZELQUINTARA2 seq_mode=\"3\"";

    switch (which)
    {
        case 0: // every different name allowed (fresh ones each run), the first 8,000 in a tree that is read
        {
            static int run = 0;
            ++run;
            out << ">";
            const auto names = UntrustedXml::maxDocumentNames - 4; // with the root, seq_mode, uistate and x
            for (juce::int64 first = 0; first < names; first += 8000)
            {
                out << (first == 0 ? "<uistate" : "<x");
                for (auto i = first; i < juce::jmin (names, first + 8000); ++i)
                    out << " r" << run << "n" << i << "=\"1\"";
                out << "/>";
            }
            out << "</ZELQUINTARA2>";
            break;
        }
        case 1: // every attribute allowed, as full children of one name
            out << "><uistate";
            for (juce::int64 i = 0; i < UntrustedXml::maxDocumentAttributesPerElement - 1; ++i)
                out << " bottompanel=\"1\"";
            out << "/>";
            for (int c = 0; c < 11; ++c)
            {
                out << "<scale";
                for (juce::int64 i = 0; i < UntrustedXml::maxDocumentAttributesPerElement - 1; ++i)
                    out << " scale_map=\"x\"";
                out << "/>";
            }
            out << "</ZELQUINTARA2>";
            break;
        case 2: // every byte allowed, in one attribute
            out << " presetName=\"";
            out.writeRepeatedByte ('x', (size_t) UntrustedXml::maxDocumentBytes - 64);
            out << "\"/>";
            break;
        default: // 1,000,000 different names: refused
            out << ">";
            for (int i = 0; i < 1'000'000; ++i)
                out << (i % 8000 == 0 ? (i == 0 ? "<x" : "/><x") : "") << " n" << i << "=\"1\"";
            out << "/></ZELQUINTARA2>";
            break;
    }

    return out.getMemoryBlock();
}
} // namespace

// Loading the costliest host chunks the limits allow (0: names, 1: attributes,
// 2: bytes) and refusing one of 1,000,000 names (3): each well under a second.
static void BM_StateLoadAtTheLimits (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    const auto which = (int) state.range (0);
    auto chunk = framedChunk (worstDocument (which));

    for (auto _ : state)
    {
        p->setStateInformation (chunk.getData(), (int) chunk.getSize());

        state.PauseTiming();
        p->getUndoManager().clearUndoHistory();
        if (which == 0)
            chunk = framedChunk (worstDocument (which));
        state.ResumeTiming();
    }
}
BENCHMARK (BM_StateLoadAtTheLimits)->DenseRange (0, 3)->Unit (benchmark::kMillisecond)->Iterations (3)->Repetitions (3)->ReportAggregatesOnly (true);
