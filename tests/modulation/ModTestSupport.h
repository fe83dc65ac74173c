#pragma once

#include <gtest/gtest.h>

#include "core/EffectAndModulationModels.h"
#include "core/ModUnitLevels.h"
#include "modulation/ModHandler.h"
#include "parameters/ParameterTable.h"

#include <vector>

// The four units' settings with their parameter IDs and every parameter's
// default delivered, as the processor leaves them before the first block.
namespace modtest
{
constexpr double sampleRate = 48000.0;

inline juce::dsp::ProcessSpec specFor (int maxBlock, double rate = sampleRate)
{
    return { rate, (juce::uint32) maxBlock, 1 };
}

struct Settings : ModulationSettings
{
    Settings()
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

        static const ParameterTable table;
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            set (table.getId (i), table.getDefault (i));
    }

    // Offers one parameter change as the processor does; true when taken.
    bool set (const juce::String& id, float value)
    {
        for (int u = 0; u < numUnits; ++u)
            if (lfo[(size_t) u].handleParameterChange (id, value) || probLfo[(size_t) u].handleParameterChange (id, value)
                || stepLfo[(size_t) u].handleParameterChange (id, value) || mpe[(size_t) u].handleParameterChange (id, value)
                || sah[(size_t) u].handleParameterChange (id, value))
                return true;
        return macro.handleParameterChange (id, value) || unit.handleParameterChange (id, value);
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

// One channel of a given length for driving a single engine.
struct Channel
{
    explicit Channel (int length) : data ((size_t) length, -1.0f)
    {
        pointers[0] = data.data();
        block = juce::dsp::AudioBlock<float> (pointers, 1, (size_t) length);
    }

    std::vector<float> data;
    float* pointers[1] {};
    juce::dsp::AudioBlock<float> block;
};

// Runs an engine for one block of n samples and returns what it wrote.
template <class Engine>
std::vector<float> runBlock (Engine& engine, double ppq, int n, int loopRestartSample = -1, bool loopRestart = false)
{
    Channel c (n);
    engine.processModulation (c.block, (float) ppq, true, loopRestartSample, loopRestart, n);
    return c.data;
}

// Runs `total` samples in blocks of `blockSize`, the host position following at
// `bpm`, starting from startPpq; returns every sample written.
template <class Engine>
std::vector<float> runSpan (Engine& engine, double startPpq, int total, int blockSize, double bpm = 120.0)
{
    std::vector<float> all;
    all.reserve ((size_t) total);
    for (int done = 0; done < total; done += blockSize)
    {
        const int n = juce::jmin (blockSize, total - done);
        const double ppq = startPpq + done * bpm / 60.0 / sampleRate;
        auto part = runBlock (engine, ppq, n);
        all.insert (all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace modtest
