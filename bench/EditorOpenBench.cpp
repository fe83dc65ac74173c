#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

// Opening the editor at 100 %: construction, layout and the first paint of
// the whole window (rendered in memory, as a window's first frame would be),
// then closing it. The processor stays, as in a host.
static void BM_EditorOpen (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto processor = std::make_unique<ZelQuintara2AudioProcessor>();
    processor->setScaleFactor (1.0f);

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
        auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
BENCHMARK (BM_EditorOpen)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

// A full repaint of the open editor at a scale (percent in the argument):
// every component painted into the window's image, as after an exposure or
// a colour-mode change.
static void BM_EditorFullRepaint (benchmark::State& state)
{
    useScratchSettingsFolder();
    auto processor = std::make_unique<ZelQuintara2AudioProcessor>();
    processor->setScaleFactor ((float) state.range (0) / 100.0f);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }

    state.counters["width"] = editor->getWidth();
}
BENCHMARK (BM_EditorFullRepaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);
