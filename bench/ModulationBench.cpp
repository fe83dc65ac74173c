#include <benchmark/benchmark.h>

#include "../tests/modulation/ModSettingsFixture.h"

#include <chrono>

namespace
{
// The fixture's defaults, then each unit's costliest options switched on.
struct BenchSettings : modtest::Settings
{
    explicit BenchSettings (int rotation)
    {
        ModMpeData::Curve curve;
        for (size_t i = 0; i < curve.size(); ++i)
            curve[i] = (float) i / 1023.0f;

        for (int u = 0; u < numUnits; ++u)
        {
            const auto n = juce::String (u + 1);
            set ("mod_unit" + n + "_onoff", 1);
            set ("mod_unit" + n + "_type", (float) ((u + rotation) % 5));
            for (auto* suffix : { "_lfo_jit", "_lfo_smth", "_lfo_inv", "_lfo_squ", "_lfo_sat", "_plfo_raterngonoff",
                                  "_plfo_phrngonoff", "_sah_smth" })
                set ("mod" + n + suffix, 0.6f);
            set ("mod" + n + "_sah_srcwave", 1); // a shape source runs its own clock
            set ("mod" + n + "_lfo_wid", 0.8f);
            set ("mod" + n + "_slfo_swg", 0.7f);
            set ("mod" + n + "_slfo_spd", 0);
            for (int k = 1; k <= 16; ++k)
            {
                set ("mod" + n + "_slfo_w" + juce::String (k), (float) (k % 12));
                set ("mod" + n + "_slfo_vl" + juce::String (k), 0.8f);
            }
            mpe[(size_t) u].writeCurve (curve);
        }
    }
};
} // namespace

// The handler's block with four units running and the macros gliding, at 48 kHz.
// Arguments: block size, and the rotation of unit types (unit u plays type
// (u + rotation) mod 5). core_pct is the share of one core the handler needs.
static void BM_ModulationHandler (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    BenchSettings settings ((int) state.range (1));

    juce::HeapBlock<char> storage;
    juce::dsp::AudioBlock<float> block (storage, 12, (size_t) blockSize);
    ZelQuin2_ModHandler<float> handler (settings.links());
    handler.prepare ({ 48000.0, (juce::uint32) blockSize, 1 });
    handler.reset();

    juce::StringArray macroIds;
    for (int m = 1; m <= 8; ++m)
        macroIds.add ("mod_macro" + juce::String (m));

    double ppq = 0.0;
    int64_t blocks = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        // A macro move every 20 blocks keeps the knob ramps busy.
        if (blocks % 20 == 0)
            for (int m = 0; m < 8; ++m)
                settings.set (macroIds[m], (float) ((blocks / 20 + m) % 2));

        const auto start = std::chrono::steady_clock::now();
        handler.fillModulationBlock (block, (float) ppq, true, -1, false, blockSize);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        benchmark::DoNotOptimize (block.getChannelPointer (0));
        ppq += blockSize * 2.0 / 48000.0;
        ++blocks;
    }

    const double audioSeconds = (double) blocks * blockSize / 48000.0;
    state.counters["core_pct"] = audioSeconds > 0.0 ? 100.0 * seconds / audioSeconds : 0.0;
}
BENCHMARK (BM_ModulationHandler)->ArgsProduct ({ { 64, 512 }, { 0, 1, 2, 3, 4 } })->Unit (benchmark::kMicrosecond);
