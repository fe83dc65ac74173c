#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "gui/midifx/MidiFxPresetFiles.h"

// Listing a unit's preset folder into its menu, which happens each time the
// unit menu opens: a large collection (40 folders of 50 presets and 100 loose
// ones), and a folder set to a big tree of other files (2,000 folders four
// deep, 10 files each), where the scan stops at its bounds.
namespace
{
juce::File makeTree (const juce::String& name, int folders, int depth, int filesPerFolder, const juce::String& extension)
{
    useScratchSettingsFolder();
    auto root = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);

    if (root.isDirectory())
        return root;

    for (int f = 0; f < folders; ++f)
    {
        auto folder = root;
        for (int d = 0; d < depth; ++d)
            folder = folder.getChildFile ("f" + juce::String (f % (d + 7)) + "_" + juce::String (f / (d + 1)));

        folder.createDirectory();

        for (int i = 0; i < filesPerFolder; ++i)
            folder.getChildFile ("p" + juce::String (i) + extension).replaceWithText ("<MidiFX_Harmonizer/>");
    }

    for (int i = 0; i < 100; ++i)
        root.getChildFile ("top" + juce::String (i) + ".midifxharm").replaceWithText ("<MidiFX_Harmonizer/>");

    return root;
}

void scan (benchmark::State& state, const juce::File& root)
{
    for (auto _ : state)
    {
        juce::PopupMenu menu;
        const auto files = MidiFxPresetFiles::scanFolder (root, ".midifxharm", {}, 1006, menu);
        benchmark::DoNotOptimize (files.size());
    }
}
} // namespace

static void BM_UnitPresetScanCollection (benchmark::State& state)
{
    scan (state, makeTree ("bench-presets", 40, 1, 50, ".midifxharm"));
}
BENCHMARK (BM_UnitPresetScanCollection)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);

static void BM_UnitPresetScanForeignTree (benchmark::State& state)
{
    scan (state, makeTree ("bench-tree", 2000, 4, 10, ".txt"));
}
BENCHMARK (BM_UnitPresetScanForeignTree)->Unit (benchmark::kMillisecond)->Repetitions (5)->ReportAggregatesOnly (true);
