#include <benchmark/benchmark.h>

#include "core/EffectAndModulationModels.h"
#include "core/ModUnitLevels.h"
#include "modulation/ModHandler.h"
#include "parameters/ParameterTable.h"

#include <chrono>

namespace
{
// The four units' settings with every parameter default delivered, then each
// unit's costliest options switched on.
struct BenchSettings : ModulationSettings
{
    explicit BenchSettings (int rotation)
    {
        for (int u = 0; u < numUnits; ++u)
        {
            lfo[(size_t) u].initParameterIds (u);
            probLfo[(size_t) u].initParameterIds (u);
            stepLfo[(size_t) u].initParameterIds (u);
            mpe[(size_t) u].initParameterIds (u);
            sah[(size_t) u].initParameterIds (u);
        }
        unit.initParameterIds();
        macro.initParameterIds();

        const ParameterTable table;
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            set (table.getId (i), table.getDefault (i));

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

            ModMpeData::Curve curve;
            for (size_t i = 0; i < curve.size(); ++i)
                curve[i] = (float) i / 1023.0f;
            mpe[(size_t) u].writeCurve (curve);
        }
    }

    void set (const juce::String& id, float value)
    {
        for (int u = 0; u < numUnits; ++u)
            if (lfo[(size_t) u].handleParameterChange (id, value) || probLfo[(size_t) u].handleParameterChange (id, value)
                || stepLfo[(size_t) u].handleParameterChange (id, value) || mpe[(size_t) u].handleParameterChange (id, value)
                || sah[(size_t) u].handleParameterChange (id, value))
                return;
        if (! macro.handleParameterChange (id, value))
            unit.handleParameterChange (id, value);
    }

    ModHandlerSettings links()
    {
        ModHandlerSettings s;
        s.units = &unit;
        s.macros = &macro;
        for (size_t u = 0; u < (size_t) numUnits; ++u)
        {
            s.lfo[u] = &lfo[u];
            s.probLfo[u] = &probLfo[u];
            s.stepLfo[u] = &stepLfo[u];
            s.mpe[u] = &mpe[u];
            s.sah[u] = &sah[u];
        }
        s.unitLevels = levels.levels.data();
        return s;
    }

    ModUnitLevels levels;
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
