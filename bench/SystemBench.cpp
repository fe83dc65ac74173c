#include <benchmark/benchmark.h>

#include "../tests/system/BusySystem.h"
#include "SteadyHost.h"
#include "core/PluginSettingState.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// The whole processor, processBlock by processBlock at 48 kHz and 120 BPM, as
// a fraction of real time ("rt_fraction": seconds of processing per second of
// audio). Configurations: each sequencer alone, the full rack, all
// modulators, everything at once, and the state a new instance starts in
// (Acid, three effects, unit 1 running its LFO with nothing routed to it).
namespace
{
enum Config { sequencerAlone = 0, fullRack = 1, allModulators = 2, everything = 3, defaults = 4 };

void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

std::unique_ptr<ZelQuintara2AudioProcessor> makeConfigured (Config config, int seqMode, int blockSize)
{
    PluginSettingState::getSettingsFile().deleteFile();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    p->prepareToPlay (48000.0, blockSize);
    if (config == defaults)
    {
        pump (60);
        return p;
    }

    bool ok = busysystem::set (*p, "seq_mode", (float) seqMode);
    const bool rack = config == fullRack || config == everything;
    const bool modulators = config == allModulators || config == everything;

    if (config == everything)
        busysystem::randomisePatterns (*p);
    if (rack)
        ok &= busysystem::makeRackBusy (*p);
    if (modulators)
    {
        ok &= busysystem::makeModulatorsBusy (*p);
        ok &= busysystem::routeSequencerValues (*p);
        for (int u = 1; u <= 4; ++u)
            ok &= busysystem::set (*p, "mod_unit" + juce::String (u) + "_type", (float) (u - 1));
    }
    else
    {
        ok &= busysystem::set (*p, "mod_unit1_onoff", 0);
    }

    p->getMidiFxTree().setProperty ("midifx_order", rack ? busysystem::fullRack : "MIDIFX:", nullptr);
    pump (60);
    return ok ? std::move (p) : nullptr;
}

// An instance playing, warmed up by a few bars so that echoes and voices pile
// up. A macro knob moves before every block but in the untouched state a new
// instance starts in.
struct PlayingSession
{
    PlayingSession (Config c, int seqMode, int size)
        : config (c), blockSize (size), p (makeConfigured (c, seqMode, size)), audio (2, size)
    {
        if (p == nullptr)
            return;

        p->setPlayHead (&host);
        midi.ensureSize (1 << 16);
        knob = p->getValueTreeState().getParameter ("mod_macro1");

        for (int i = 0; i < 4 * 96000 / blockSize; ++i)
        {
            prepareBlock();
            play();
        }
    }

    ~PlayingSession()
    {
        if (p != nullptr)
            p->setPlayHead (nullptr);
    }

    void prepareBlock()
    {
        if (config != defaults)
            knob->setValue ((float) (++count % 100) / 100.0f);
        midi.clear();
    }

    void play()
    {
        p->processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.data.getRawDataPointer());
        host.ppq += blockSize / 24000.0;
    }

    const Config config;
    const int blockSize;
    std::unique_ptr<ZelQuintara2AudioProcessor> p;
    SteadyHost host;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::AudioProcessorParameter* knob = nullptr;
    int count = 0;
};

void BM_SystemProcessBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (2);
    PlayingSession session ((Config) state.range (0), (int) state.range (1), blockSize);

    if (session.p == nullptr)
    {
        state.SkipWithError ("unknown parameter ID");
        return;
    }

    for (auto _ : state)
    {
        session.prepareBlock();
        session.play();
    }

    const double audioSeconds = (double) state.iterations() * blockSize / 48000.0;
    state.counters["rt_fraction"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Evicts every cache level between blocks, as a host does that runs many
// plug-ins between two blocks of this one: writes twice the largest cache's size.
void evictCaches()
{
    static std::vector<std::uint64_t> sweep ((size_t) 72 * 1024 * 1024 / sizeof (std::uint64_t));

    for (size_t i = 0; i < sweep.size(); i += 8)
        sweep[i] += i;

    benchmark::ClobberMemory();
}

// One 64-sample block's cost with the caches as the block before left them
// (cold 0) and with them evicted before each block (cold 1), both timed around
// processBlock alone.
void BM_SystemProcessBlockCold (benchmark::State& state)
{
    const bool cold = state.range (1) != 0;
    PlayingSession session ((Config) state.range (0), 0, 64);

    if (session.p == nullptr)
    {
        state.SkipWithError ("unknown parameter ID");
        return;
    }

    using Clock = std::chrono::steady_clock;

    for (auto _ : state)
    {
        session.prepareBlock();

        if (cold)
            evictCaches();

        const auto start = Clock::now();
        session.play();
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }
}

void systemArguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "config", "seq", "block" });
    for (int block : { 64, 512 })
    {
        for (int mode = 0; mode < 6; ++mode)
            b->Args ({ sequencerAlone, mode, block });
        b->Args ({ fullRack, 0, block });
        b->Args ({ allModulators, 0, block });
        b->Args ({ everything, 0, block });
        b->Args ({ everything, 5, block });
        b->Args ({ defaults, 0, block });
    }
}
} // namespace

BENCHMARK (BM_SystemProcessBlock)->Apply (systemArguments)->Unit (benchmark::kNanosecond);
BENCHMARK (BM_SystemProcessBlockCold)
    ->ArgNames ({ "config", "cold" })
    ->ArgsProduct ({ { sequencerAlone, everything, defaults }, { 0, 1 } })
    ->Iterations (500)
    ->UseManualTime()
    ->Unit (benchmark::kNanosecond);
