#include <benchmark/benchmark.h>

#include "BenchScratchHome.h"
#include "core/PluginProcessor.h"
#include "gui/editor/MainPanel.h"
#include "gui/editor/PluginEditor.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/modulation/ModMainPanel.h"
#include "gui/sequencers/AcidPanel.h"

#include <time.h>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}

void handleMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace

// One frame of a playing editor in a real window at 100 %: what the message
// thread spends from the change to the frame handed to the display (the
// window's repaint of what changed, the panels' paint, the copy and the
// display's part of it). Argument 0: the four modulation levels move, as 25
// times a second while units run; 1: the step light moves on, as on every
// step. Frames come 20 ms apart, so caches are as cold as between a playing
// editor's frames. Its own time is thread CPU time, so the figure holds on a
// busy machine where editor_cpu.py's figures wobble. Runs on a display of its
// own (the window checks' Xvfb: tests/e2e/on_a_display.py); skipped elsewhere.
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
        handleMessagesFor (10);

    auto* peer = editor->getPeer();

    if (peer == nullptr)
    {
        state.SkipWithError ("no window");
        return;
    }

    handleMessagesFor (300);
    peer->performAnyPendingRepaintsNow();

    auto& acid = seq->getAcidPage();
    const bool light = state.range (0) == 1;
    float level = 0.0f;
    int step = 0;

    for (auto _ : state)
    {
        const auto started = threadCpuSeconds();

        if (light)
            acid.stepLights.showStep (++step % 16);
        else
            for (auto* unit : seq->getModSection().units)
                unit->levelDisplay.setLevel (level = std::fmod (level + 0.137f, 1.0f));

        peer->performAnyPendingRepaintsNow();
        state.SetIterationTime (threadCpuSeconds() - started);
        handleMessagesFor (20);
    }

    editor->removeFromDesktop();
}
BENCHMARK (BM_EditorPlayingFrame)
    ->ArgName ("light")
    ->Arg (0)
    ->Arg (1)
    ->UseManualTime()
    ->Iterations (150)
    ->Unit (benchmark::kMicrosecond)
    ->Repetitions (3)
    ->ReportAggregatesOnly (true);
