// The render tool's own stages, each at several sizes: the time per item
// stays flat when a stage is linear.

#include "HostedPlugin.h"
#include "RenderMidiIO.h"
#include "RenderSession.h"
#include "StateFile.h"
#include "test/RecordingProcessor.h"

#include <benchmark/benchmark.h>

using namespace zqrender;

namespace
{
struct NullStream final : juce::OutputStream
{
    void flush() override {}
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return written; }
    bool write (const void*, size_t size) override { written += (juce::int64) size; return true; }
    juce::int64 written = 0;
};

std::vector<TimedMidi> notes (int count, int perSample)
{
    std::vector<TimedMidi> events;

    for (int i = 0; i < count; ++i)
        events.push_back ({ i / perSample, juce::MidiMessage::noteOn (1 + i % 16, i % 128, (juce::uint8) 100) });

    return events;
}

SimulatedTransport::Settings at120()
{
    SimulatedTransport::Settings s;
    s.bpm = 120.0;
    s.sampleRate = 48000.0;
    return s;
}
} // namespace

// --text: one line per output event.
static void BM_TextLines (benchmark::State& state)
{
    const auto events = notes ((int) state.range (0), 1);
    NullStream out;

    for (auto _ : state)
        for (const auto& e : events)
            writeTextLine (out, e);

    state.SetItemsProcessed (state.iterations() * (juce::int64) events.size());
}
BENCHMARK (BM_TextLines)->Arg (10000)->Arg (100000)->Arg (1000000)->Unit (benchmark::kMillisecond);

// --midi-in: every event of the file in one 4,096-sample host block.
static void BM_DenseInputInOneHostBlock (benchmark::State& state)
{
    const auto count = (int) state.range (0);
    const auto input = notes (count, std::max (1, count / 4000));
    RecordingProcessor processor;
    processor.recordBlocks = false;
    juce::int64 seen = 0;

    for (auto _ : state)
    {
        SimulatedTransport transport (at120());
        renderProcessor (processor, transport, 4096, 48000.0, 4096, input, false, [&seen] (const TimedMidi&) { ++seen; });
    }

    benchmark::DoNotOptimize (seen);
    state.SetItemsProcessed (state.iterations() * count);
}
BENCHMARK (BM_DenseInputInOneHostBlock)->Arg (10000)->Arg (100000)->Arg (300000)->Unit (benchmark::kMillisecond);

// --state: the checks of a text state with many attributes, up to the limit.
static void BM_StateFileChecks (benchmark::State& state)
{
    std::string text = "<ZELQUINTARA2";

    for (juce::int64 i = 0; i < state.range (0); ++i)
        text += " a" + std::to_string (i) + "=\"0.5\"";

    text += "/>";
    const juce::MemoryBlock contents (text.data(), text.size());
    const StateKind ours { true, "ZELQUINTARA2" };

    for (auto _ : state)
    {
        juce::MemoryBlock framed;
        juce::String error;
        benchmark::DoNotOptimize (stateFromFileContents (contents, ours, framed, error));
    }

    state.SetItemsProcessed (state.iterations() * state.range (0));
}
BENCHMARK (BM_StateFileChecks)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);

// One 64-sample block at 48 kHz carrying 2,000 input events, through JUCE's
// VST3 hosting into the built plug-in (its wrapper turns the events into a
// MidiBuffer); the second figure with MIDI thru on, so the plug-in also sends
// them all out again.
static void BM_VST3DenseInputBlock (benchmark::State& state)
{
    constexpr int blockSize = 64, events = 2000;
    juce::ScopedJuceInitialiser_GUI juce;
    juce::String error;
    auto hosted = HostedPlugin::load (juce::File (ZQ_BENCH_VST3_BUNDLE), 48000.0, blockSize, error);

    if (hosted == nullptr)
    {
        state.SkipWithError (error.toRawUTF8());
        return;
    }

    auto& plugin = hosted->instance();

    if (state.range (0) != 0)
    {
        auto saved = hosted->saveState();

        if (! setChildAttribute (saved, "uistate", "midithru", "1") || ! hosted->loadState (saved, error))
        {
            state.SkipWithError ("MIDI thru could not be switched on");
            return;
        }
    }

    plugin.prepareToPlay (48000.0, blockSize);
    juce::AudioBuffer<float> audio (std::max (2, plugin.getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer input, midi;

    for (int i = 0; i < events; ++i)
    {
        const auto note = 24 + (i / 2) % 96;
        input.addEvent (i % 2 == 0 ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                                   : juce::MidiMessage::noteOff (1, note),
                        i * blockSize / events);
    }

    for (auto _ : state)
    {
        midi = input;
        audio.clear();
        plugin.processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.data.size());
    }

    plugin.releaseResources();
    state.SetItemsProcessed (state.iterations() * events);
}
BENCHMARK (BM_VST3DenseInputBlock)->ArgName ("thru")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
