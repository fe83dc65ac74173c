#include <benchmark/benchmark.h>

#include "engine/MainEngine.h"
#include "engine/MidiTrigData.h"
#include "engine/SeqCtrlSnapshotData.h"
#include "engine/SnapshotChainerData.h"
#include "sequencers/AcidSeqData.h"

// The main engine running the Acid sequencer at 48 kHz, as a fraction of real
// time ("rt_fraction": seconds of processing per second of audio).
static void BM_MainEngineAcid (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    const double sampleRate = 48000.0;

    SeqCtrlSnapshotData seqCtrl;
    SnapshotChainerData chainer;
    MidiTrigData trig;
    AcidSeqData acid;
    seqCtrl.initParameterIds();
    chainer.initParameterIds();
    trig.initParameterIds();
    acid.initParameterIds();
    // A busy pattern: sixteenths with slides, accents and swing.
    seqCtrl.handleParameterChange ("seq_shuffle", 0.65, 0);
    for (int n = 1; n <= 16; ++n)
    {
        acid.handleParameterChange ("seq_pitch" + juce::String (n), n % 13, 0);
        acid.handleParameterChange ("seq_sld" + juce::String (n), n % 3 == 0 ? 1.0 : 0.0, 0);
        acid.handleParameterChange ("seq_acc" + juce::String (n), n % 4 == 0 ? 1.0 : 0.0, 0);
    }

    juce::Value step, chain;
    MainEngineLinks links;
    links.seqCtrl = &seqCtrl;
    links.chainer = &chainer;
    links.acid = &acid;
    links.midiTrig = &trig;
    links.stepPositionValue = &step;
    links.chainerPositionValue = &chain;
    ZelQuin2_MainEngine engine (links);
    engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });

    juce::MidiBuffer hostMidi, out;
    out.ensureSize (8192);
    std::vector<MidiInputEvent> events;
    juce::int64 start = 0;

    for (auto _ : state)
    {
        juce::AudioPlayHead::PositionInfo p;
        p.setIsPlaying (true);
        p.setBpm (120.0);
        p.setPpqPosition ((double) start / 24000.0);
        out.clear();
        engine.processSequencers (hostMidi, out, events, p, blockSize);
        benchmark::DoNotOptimize (out.data.getRawDataPointer());
        start += blockSize;
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["rt_fraction"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK (BM_MainEngineAcid)->Arg (64)->Arg (512)->Unit (benchmark::kNanosecond);
