#include <benchmark/benchmark.h>

#include "../tools/editorhost/ProcessUsage.h"
#include "BenchScratchHome.h"
#include "core/MessagePump.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/ModMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

namespace
{
// Waits for each message as a host's loop does; the window's frame ticks
// come every few milliseconds.
void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace

// 20 ms of a playing editor in a real window at 100 %, in the message
// thread's own CPU time: a change, then the message loop, whose frame tick
// paints what changed and hands it to the display, as in a host. Argument 0:
// nothing changes (what the window's ticks and the editor's timers cost by
// themselves); 1: the four modulation levels move, as 25 times a second while
// units run; 2: the step light moves on, as on every step. A frame's cost is
// its row less row 0. Its own time is thread CPU time, so the figure holds
// on a busy machine where editor_cpu.py's figures wobble. Runs on a display
// of its own (the window checks' Xvfb: tests/e2e/on_a_display.py); skipped
// elsewhere.
static void BM_EditorPlayingFrame (benchmark::State& state)
{
    // A display of its own, as the window checks use: a developer's desktop
    // is left alone.
    if (juce::SystemStats::getEnvironmentVariable ("ZQ_TEST_DISPLAY", {}).isEmpty())
    {
        state.SkipWithError ("runs on a display of its own (tests/e2e/on_a_display.py)");
        return;
    }

    useScratchSettingsFolder();
    auto processor = std::make_unique<ZelQuintara2AudioProcessor>();
    processor->setScaleFactor (1.0f);

    for (int unit = 1; unit <= 4; ++unit)
        if (auto* power = processor->getValueTreeState().getParameter ("mod_unit" + juce::String (unit) + "_onoff"))
            power->setValueNotifyingHost (1.0f);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    auto* seq = dynamic_cast<ZelQuintara2AudioProcessorEditor&> (*editor).getMainPanel()->getSeqModePanel();
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);

    for (int wait = 0; wait < 200 && ! (editor->getPeer() != nullptr && editor->isShowing()); ++wait)
        runMessageLoopFor (10);

    if (editor->getPeer() == nullptr)
    {
        state.SkipWithError ("no window");
        return;
    }

    // The first frames and the timers that follow an opening are not measured.
    runMessageLoopFor (500);

    auto& acid = seq->getAcidPage();
    const auto change = state.range (0);
    float level = 0.0f;
    int step = 0;

    for (auto _ : state)
    {
        const auto started = zqeditorhost::usage::threadCpuSeconds();

        if (change == 1)
            for (auto* unit : seq->getModSection().units)
                unit->levelDisplay.setLevel (level = std::fmod (level + 0.137f, 1.0f));
        else if (change == 2)
            acid.stepLights.showStep (++step % 16);

        runMessageLoopFor (20);
        state.SetIterationTime (zqeditorhost::usage::threadCpuSeconds() - started);
    }

    editor->removeFromDesktop();
}
BENCHMARK (BM_EditorPlayingFrame)
    ->ArgName ("change")
    ->Arg (0)
    ->Arg (1)
    ->Arg (2)
    ->UseManualTime()
    ->Iterations (150)
    ->Unit (benchmark::kMicrosecond)
    ->Repetitions (3)
    ->ReportAggregatesOnly (true);
