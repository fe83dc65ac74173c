#include <benchmark/benchmark.h>

#include "FloorProcessor.h"
#include "SteadyHost.h"
#include "core/MessagePump.h"
#include "core/PluginProcessor.h"
#include "core/PluginSettingState.h"
#include "parameters/ParameterIndices.h"

#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Host automation through the processor as a host's audio thread delivers it
// (each point set and its listeners told without waiting, then the messages
// kept from earlier blocks, as the project's JUCE wrappers do), on a thread
// of its own while this, the message thread, serves its jobs and keeps busy
// between them. Blocks of 64 samples at 48 kHz.
//   BM_HostAutomationCost/N: the mean cost of a block with N parameters
//     automated in it (0: at rest; -1: every parameter, every block).
//   BM_FloorHostAutomationCost/N: the same for JUCE alone (a processor with
//     only a value-tree state of the same parameters): JUCE's share of it.
//   BM_HostAutomationBlockTimes: 100,000 blocks with 64 parameters each,
//     "snapshot_snap" and "seq_mode" among them: the mean, the 99.9th
//     percentile and the longest block (wall clock), the longest block of the
//     thread's own CPU time, and the blocks over a 64-sample block's budget.
//     Run with tools/rtcheck's interposer preloaded (LD_PRELOAD=librtcheck.so),
//     it also gives the lock waits inside the blocks and the longest of them.
namespace
{
constexpr int blockSize = 64;
constexpr double budgetMicros = 1.0e6 * blockSize / 48000.0;

double nowMicros() { return juce::Time::getMillisecondCounterHiRes() * 1000.0; }

double threadCpuMicros()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec * 1.0e6 + (double) t.tv_nsec / 1000.0;
}

// The interposer's marks and figures, when it is preloaded.
struct RealtimeCheck
{
    using Mark = void (*)();
    using Value = long long (*) (const char*);
    Mark enter = reinterpret_cast<Mark> (dlsym (RTLD_DEFAULT, "zq_rtcheck_enter"));
    Mark leave = reinterpret_cast<Mark> (dlsym (RTLD_DEFAULT, "zq_rtcheck_leave"));
    Mark reset = reinterpret_cast<Mark> (dlsym (RTLD_DEFAULT, "zq_rtcheck_reset"));
    Value value = reinterpret_cast<Value> (dlsym (RTLD_DEFAULT, "zq_rtcheck_value"));
};

struct BlockFigures
{
    std::vector<double> wall, cpu;
};

// Plays the blocks on an audio thread while this thread serves messages and,
// between them, does about a millisecond of work in every two.
template <typename Automate>
BlockFigures play (juce::AudioProcessor& p, int blocks, Automate&& automate)
{
    BlockFigures figures;
    figures.wall.reserve ((size_t) blocks);
    figures.cpu.reserve ((size_t) blocks);
    std::atomic<bool> done { false };
    const RealtimeCheck check;

    std::thread audio ([&]
    {
        SteadyHost host;
        p.setPlayHead (&host);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (1 << 16);

        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            const auto wall0 = nowMicros();
            const auto cpu0 = threadCpuMicros();

            if (check.enter != nullptr)
                check.enter();

            automate (b);
            p.processBlock (buffer, midi);

            if (check.leave != nullptr)
                check.leave();

            figures.cpu.push_back (threadCpuMicros() - cpu0);
            figures.wall.push_back (nowMicros() - wall0);
            host.ppq += blockSize / 24000.0;
        }

        p.setPlayHead (nullptr);
        done.store (true);
    });

    while (! done.load())
    {
        const auto busyUntil = nowMicros() + 1000.0;

        while (nowMicros() < busyUntil)
            benchmark::DoNotOptimize (juce::String (busyUntil).hashCode());

        juce::dispatchNextMessageOnSystemQueue (true);
    }

    audio.join();
    return figures;
}

std::unique_ptr<ZelQuintara2AudioProcessor> makeProcessor()
{
    PluginSettingState::getSettingsFile().deleteFile();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    p->prepareToPlay (48000.0, blockSize);
    return p;
}

// The host's automation points of block b: "snapshot_snap" and "seq_mode"
// and the rest sweeping every parameter, drawn from a seeded generator.
struct Automation
{
    juce::AudioProcessor& processor;
    std::vector<juce::AudioProcessorParameter*> params;
    juce::Random random { 48 };
    int perBlock;

    Automation (juce::AudioProcessor& p, int n)
        : processor (p), params (p.getParameters().begin(), p.getParameters().end()), perBlock (n) {}

    static void point (juce::AudioProcessorParameter* param, float value)
    {
        param->setValue (value);
        param->sendValueChangedMessageToListenersWithoutWaiting (value);
    }

    void operator() (int b)
    {
        automatePoints (b);
        processor.sendPendingValueChangedMessages ([] (juce::AudioProcessorParameter&) {});
    }

    void automatePoints (int b)
    {
        const int count = (int) params.size();
        const int n = perBlock < 0 ? count : perBlock;

        if (n >= 2)
        {
            point (params[(size_t) ParameterIndex::snapshotSnap], (float) random.nextInt (12) / 11.0f);
            point (params[(size_t) ParameterIndex::seqMode], (float) random.nextInt (6) / 5.0f);
        }

        for (int i = 2; i < n; ++i)
            point (params[(size_t) (((long) b * (n - 2) + i) % count)], random.nextFloat());
    }
};

double percentile (std::vector<double> v, double fraction)
{
    std::sort (v.begin(), v.end());
    return v.empty() ? 0.0 : v[(size_t) std::min ((double) v.size() - 1, fraction * (double) v.size())];
}

double mean (const std::vector<double>& v)
{
    double sum = 0.0;
    for (auto x : v)
        sum += x;
    return v.empty() ? 0.0 : sum / (double) v.size();
}

void measureCost (benchmark::State& state, juce::AudioProcessor& p)
{
    Automation automate (p, (int) state.range (0));
    const int blocks = state.range (0) < 0 ? 1000 : 10000;

    for (auto _ : state)
    {
        const auto figures = play (p, blocks, automate);
        state.SetIterationTime (mean (figures.wall) * 1.0e-6);
        state.counters["mean_us"] = mean (figures.wall);
        state.counters["mean_cpu_us"] = mean (figures.cpu);
    }
}

void BM_HostAutomationCost (benchmark::State& state)
{
    auto p = makeProcessor();
    measureCost (state, *p);
}

void BM_FloorHostAutomationCost (benchmark::State& state)
{
    FloorProcessor p (ParameterTable::numParameters);
    p.prepareToPlay (48000.0, blockSize);
    measureCost (state, p);
}

void BM_HostAutomationBlockTimes (benchmark::State& state)
{
    auto p = makeProcessor();
    Automation automate (*p, 64);
    const RealtimeCheck check;

    for (auto _ : state)
    {
        if (check.reset != nullptr)
            check.reset();

        const auto figures = play (*p, (int) state.range (0), automate);
        state.SetIterationTime (mean (figures.wall) * 1.0e-6);
        state.counters["mean_us"] = mean (figures.wall);
        state.counters["p999_us"] = percentile (figures.wall, 0.999);
        state.counters["max_us"] = percentile (figures.wall, 1.0);
        state.counters["max_cpu_us"] = percentile (figures.cpu, 1.0);
        state.counters["over_budget"] = (double) std::count_if (figures.cpu.begin(), figures.cpu.end(),
                                                                [] (double t) { return t > budgetMicros; });

        if (check.value != nullptr)
        {
            state.counters["marked"] = (double) check.value ("callbacks");
            state.counters["lock_waits"] = (double) check.value ("lock_waits");
            state.counters["longest_wait_us"] = (double) check.value ("longest_lock_wait_ns") / 1000.0;
        }
    }
}
} // namespace

BENCHMARK (BM_HostAutomationCost)->Arg (0)->Arg (64)->Arg (-1)->UseManualTime()->Iterations (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FloorHostAutomationCost)->Arg (0)->Arg (64)->Arg (-1)->UseManualTime()->Iterations (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_HostAutomationBlockTimes)->Arg (100000)->UseManualTime()->Iterations (1)->Unit (benchmark::kMicrosecond);
