#pragma once

#include "modulation/ModEngineBase.h"
#include "modulation/SettingMemo.h"

#include <array>
#include <vector>

// What the two wave LFOs share: the eight LFO shape tables, one phasor that
// follows the host's tempo and position, and the unit's settings.
template <typename FloatType, typename Settings>
class ZelMod_LfoEngineBase : public ZelMod2_EngineBase<FloatType>
{
public:
    ZelMod_LfoEngineBase (Settings& s, int unit) : settings (s), unitIndex (unit)
    {
        buildWaveTables();
    }

    void buildWaveTables() override { this->waveforms->buildTables (tables, ModWaveformSet::lfoShapes); }
    void syncToPosition (float ppq) override { phasor.followHost (ppq); }

    void setBpm (float bpm) override
    {
        ZelMod2_EngineBase<FloatType>::setBpm (bpm);
        phasor.setTempo (bpm);
    }

protected:
    // The rate setting in Hz (lfoRate with the small extra factor of a synced rate).
    float settingRate (bool sync) noexcept
    {
        const float setting = settings.rate.load();
        return rateMemo.get ({ sync ? 1.0f : 0.0f, setting, phasor.bpm },
                             [&] { return this->lfoRate (sync, setting, phasor.bpm, 1.0001f); });
    }

    // The phase setting as the phasor's offset, where it changed.
    void followPhaseSetting() noexcept
    {
        const float phaseSetting = settings.phase.load();
        if (phaseSetting != phasor.phaseOffset)
            phasor.phaseOffset = this->phaseOffsetFor (phaseSetting);
    }

    // The invert, square and saturation stages, in that order.
    void applyShapeStages (FloatType* out, int n) const noexcept
    {
        if (settings.invert.load())
            for (int i = 0; i < n; ++i)
                out[i] = 1.0f - out[i];

        if (settings.square.load())
            juce::FloatVectorOperations::multiply (out, out, n);

        if (settings.saturate.load())
            for (int i = 0; i < n; ++i)
                out[i] = juce::dsp::FastMathApproximations::tanh (2.0f * out[i]);
    }

    std::array<const ModWaveformSet::Table*, Settings::numWaves> tables {};
    // Written every block (phase, rate, sync): kept within one line.
    alignas (64) Phasor phasor;
    Settings& settings;
    const int unitIndex;

private:
    SettingMemo<3> rateMemo;
};
