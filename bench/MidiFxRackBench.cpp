/*
 * Times a fully loaded effect rack per block and reports the load as a share of one core. The
 * fixture sends parameter values to the effect models, builds the rack over them and plays four
 * seconds before the timed loop starts. Each block then passes its step events through the rack
 * into the list of sounding notes, whose starts and ends go back to the rack before the output is
 * flushed. The block counter runs on from warm-up into measurement, so the note timeline has no
 * jump.
 */
#include <benchmark/benchmark.h>

#include "../tests/midifx/MidiFxModelSet.h"

#include "engine/PendingNoteList.h"
#include "midifx/MidiFxRackEngine.h"
#include "parameters/ParameterTable.h"

namespace
{
// The full rack, all ten effects on and busy (six voices, eight echoes of
// every note and voice, modulation on many slots), driven block by block as
// the main engine drives it, with its sounding notes.
struct BusyRack
{
    MidiFxModelSet fx;
    std::unique_ptr<ZelMidiFX_MainEngine> rack;
    // Holds 8192 samples, the same maximum given to prepare, so a block length must not exceed it.
    juce::AudioBuffer<float> mod { 12, 8192 };
    juce::MidiBuffer out;
    std::vector<SeqStepEvent> events;
    std::vector<MidiInputEvent> input;
    std::vector<EndedNote> ended;
    std::vector<EchoEnd> echoEnds;
    std::vector<StepEventFate> fates;
    std::unique_ptr<NoteOutput> notes = std::make_unique<NoteOutput>();
    PendingNoteList sounding;
    int block = 0;

    void set (const juce::String& id, float value) { fx.deliver (id, value); }

    explicit BusyRack (int blockLength)
    {
        // Static, so the table is built once however often the benchmark function is re-entered.
        // Defaults go in first because the settings below override some of them.
        static const ParameterTable table;
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            set (table.getId (i), table.getDefault (i));

        // Gives the six voices -5, -3, -1, 1, 3 and 5, so none is left at zero.
        for (int v = 1; v <= 6; ++v)
            set ("fx_harm_pshift" + juce::String (v), (float) (v * 2 - 7));
        set ("fx_necho_repeat", 7);
        set ("fx_necho_pitch", 1);
        set ("fx_vel_rnd", 0.5f);
        set ("fx_chance_ch", 0.9f);
        for (auto* id : { "fx_oct", "fx_tp", "fx_scale_root", "fx_vel_rnd", "fx_vel_rnghi", "fx_chance_ch",
                          "fx_harm_pshift1", "fx_harm_vel2", "fx_midictrl_mw", "fx_midictrl_pb", "fx_ccctrl_val1" })
        {
            set (juce::String (id) + "_modsrc1", 1);
            set (juce::String (id) + "_moddep1", 0.2f);
        }
        for (int k = 1; k <= 8; ++k)
            set ("fx_ccctrl_target" + juce::String (k), (float) (k + 10));
        fx.scale.parseScaleMap ("SCALE:0 -1 2 -1 4 5 -1 7 -1 9 -1 11");

        MidiFxRackModels links { &fx.oct, &fx.transp, &fx.harm, &fx.scale, &fx.velo, &fx.chance, &fx.echo, &fx.midiCtrl,
                                 &fx.cc, &fx.scale2 };
        rack = std::make_unique<ZelMidiFX_MainEngine> (links, *notes);
        rack->prepare ({ 48000.0, 8192, 2 });
        rack->setOrderText ("MIDIFX:10 20 30 40 50 60 70 80 90 100");

        mod.clear();
        out.ensureSize (1 << 18);
        events.reserve (256);
        ended.reserve (PendingNoteList::capacity);
        echoEnds.reserve (PendingNoteList::capacity);
        fates.reserve (256);
        sounding.minLength = 51;

        // Warm up until the echo chains are full.
        for (int i = 0; i < 48000 * 4 / blockLength; ++i)
            run (blockLength);
    }

    // A sixteenth note every 6,000 samples at 120 bpm.
    void run (int length)
    {
        const long start = (long) block++ * length;
        // Rounds the start up to a multiple of 6000, a quarter of the 24000-sample beat. With
        // length 512, the block starting at 5632 gets next = 6000, an event at offset 368. At most
        // one note is found per block, so lengths must stay within 6000.
        const long next = ((start + 5999) / 6000) * 6000;

        events.clear();
        if (next < start + length)
            events.push_back ({ -1, (int) (next - start), (block % 4) == 0, 12000, 0.8f, 48 + (int) (next / 6000) % 24 });
        else
            events.push_back (SeqStepEvent::noNote());
        for (auto& e : events)
            e.id = sounding.takeEventId();

        // One value for the whole block, stepping by 0.01 per block and wrapping after 0.99; the
        // other channels are not written here.
        juce::FloatVectorOperations::fill (mod.getWritePointer (0), (float) (block % 100) * 0.01f, length);

        out.clear();
        const auto modBlock = juce::dsp::AudioBlock<float> (mod).getSubBlock (0, (size_t) length);
        rack->processRack (out, events, modBlock, input, 1, 24000.0, length);
        fates.clear();
        sounding.addStepEvents (events, {}, 0, 50.0, true, length, *notes, fates);
        // Needs the fates just filled by addStepEvents, as endAddedNotes below needs the ended
        // notes collected by advance.
        rack->startAddedNotes (fates, 1, length);
        ended.clear();
        echoEnds.clear();
        sounding.advance (ended, length);
        rack->endAddedNotes (ended, echoEnds, 1, length);
        PendingNoteList::endNotes (ended, *notes, length);
        notes->flush (out);
    }
};

void BM_MidiFxRackFull (benchmark::State& state)
{
    const int blockLength = (int) state.range (0);
    BusyRack busy (blockLength);

    const auto startTicks = juce::Time::getHighResolutionTicks();
    for (auto _ : state)
    {
        busy.run (blockLength);
        benchmark::DoNotOptimize (busy.out.getNumEvents());
    }
    const double seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - startTicks);

    // Percent of one core: processing time over the real time of the blocks at 48 kHz.
    const double audioSeconds = (double) state.iterations() * blockLength / 48000.0;
    // 1000 blocks of 512 samples are 10.67 s of audio, so 0.1067 s of processing gives 1 percent.
    state.counters["percent_of_core"] = audioSeconds > 0.0 ? 100.0 * seconds / audioSeconds : 0.0;
    state.counters["sounding_echoes"] = (double) busy.rack->numSoundingEchoes();
}
} // namespace

BENCHMARK (BM_MidiFxRackFull)->Arg (64)->Arg (512)->Unit (benchmark::kMicrosecond);
