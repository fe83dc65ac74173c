#include <benchmark/benchmark.h>

#include "core/SequencerBlocks.h"
#include "engine/MainEngine.h"
#include "engine/MainEngineLinks.h"
#include "engine/MidiTrigData.h"
#include "engine/SeqCtrlSnapshotData.h"
#include "engine/SnapshotChainerData.h"
#include "sequencers/AcidSeqData.h"

// Plays the prepared engine at 120 BPM, one block per iteration, and reports
// the fraction of real time ("rt_fraction": seconds of processing per second
// of audio).
static void playBlocks (benchmark::State& state, ZelQuin2_MainEngine& engine, int blockSize, double sampleRate)
{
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

    playBlocks (state, engine, blockSize, sampleRate);
}
BENCHMARK (BM_MainEngineAcid)->Arg (64)->Arg (512)->Unit (benchmark::kNanosecond);

namespace
{
// Every pattern block with a busy pattern for its engine: sub-steps, held and
// reversed steps, jumps, a weighted walk with slurs, four Euclid tracks.
struct Blocks : SequencerBlocks
{
    SnapshotChainerData chainer;
    MidiTrigData trig;

    explicit Blocks (int mode)
    {
        seqCtrl.initParameterIds();
        chainer.initParameterIds();
        trig.initParameterIds();
        acid.initParameterIds();
        dark.initParameterIds();
        m5816.initParameterIds();
        step16.initParameterIds();
        hexa.initParameterIds();
        euclid.initParameterIds();

        seqCtrl.handleParameterChange ("seq_mode", mode, 0);
        seqCtrl.handleParameterChange ("seq_shuffle", 0.65, 0);
        for (int n = 1; n <= 16; ++n)
        {
            const auto s = juce::String (n);
            dark.handleParameterChange ("darkseq_pitch" + s, n / 16.0, 0);
            m5816.handleParameterChange ("m5816_pitch" + s, n % 13, 0);
            m5816.handleParameterChange ("m5816_scount" + s, n % 7, 0);
            step16.handleParameterChange ("step16_pitch" + s, n % 13, 0);
            step16.handleParameterChange ("step16_stepact" + s, n % 4, 0);
            step16.handleParameterChange ("step16_stepactdivmul" + s, n % 2, 0);
        }
        dark.handleParameterChange ("darkseq_buttonb12", 1, 0);
        dark.handleParameterChange ("darkseq_buttona3", 2, 0);
        seqCtrl.handleParameterChange ("darkseq_dir2", 2, 0);
        step16.handleParameterChange ("step16_stepact9", 6, 0);
        for (int n = 1; n <= 7; ++n)
            hexa.handleParameterChange ("hexa_pitch" + juce::String (n), n, 0);
        hexa.handleParameterChange ("hexa_stepact4", 0.5, 0);
        hexa.handleParameterChange ("hexa_slurprob", 0.3, 0);
        hexa.handleParameterChange ("hexa_accprob", 0.5, 0);
        euclid.handleParameterChange ("euclid_trk2_prelmode", 1, 0);
        euclid.handleParameterChange ("euclid_trk3_steps", 4, 0);
    }
};
} // namespace

// The main engine running one sequencer mode at 48 kHz, as a fraction of real
// time ("rt_fraction": seconds of processing per second of audio).
static void BM_MainEngineMode (benchmark::State& state)
{
    const int mode = (int) state.range (0);
    const int blockSize = (int) state.range (1);
    const double sampleRate = 48000.0;

    Blocks blocks (mode);
    juce::Value step, chain;
    MainEngineLinks links;
    linkSequencerBlocks (links, blocks);
    links.chainer = &blocks.chainer;
    links.midiTrig = &blocks.trig;
    links.stepPositionValue = &step;
    links.chainerPositionValue = &chain;
    ZelQuin2_MainEngine engine (links);
    engine.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });

    playBlocks (state, engine, blockSize, sampleRate);
}
// Modes 1 Dark, 2 M5816, 3 Step16, 4 Hexa, 5 Euclid.
BENCHMARK (BM_MainEngineMode)->ArgsProduct ({ { 1, 2, 3, 4, 5 }, { 64, 512 } })->ArgNames ({ "mode", "block" })->Unit (benchmark::kNanosecond);
