#include "engine/ClockState.h"

#include "engine/SeqCtrlSnapshotData.h"

#include <juce_core/juce_core.h>

#include <cmath>

void ClockState::prepare (double sr, int blockSize) noexcept
{
    sampleRate = sr;
    maximumBlockSize = blockSize;
    samplePeriod = 1.0 / juce::jmax (sr, 1000.0);
    phase = 0.0;
    rateSnapshot = -1;
    samplesPerBeat = 60.0 / bpm * sr;
}

void ClockState::resetPosition() noexcept
{
    phase = 0.0;
    rateSnapshot = -1;
}

void ClockState::setTempo (double newBpm) noexcept
{
    bpm = newBpm;
    rateSnapshot = -1;
    samplesPerBeat = 60.0 / newBpm * sampleRate;
    recomputeRequest = true;
}

double ClockState::rateFactor (int clockType) noexcept
{
    return clockType == 1 ? 1.5 : (clockType == 2 ? 0.666667 : 1.0);
}

void ClockState::recomputeRate() noexcept
{
    const int index = seqCtrl != nullptr ? juce::jlimit (0, 9, seqCtrl->clockIndex.load()) : 7;
    const double factor = rateFactor (seqCtrl != nullptr ? seqCtrl->clockType.load() : 0);

    samplesPerBeat = sampleRate / (bpm / 60.0);
    rate = factor * samplePeriod / (60.0 / bpm * 4.0 * cycleBars[(size_t) index]);
    samplesPerTick = std::floor (samplesPerBeat / 480.0 * 99.999999) * 0.01;
}

void ClockState::setPosition (double ppq) noexcept
{
    double whole = 0.0;
    const double f = std::modf (std::abs (ppq) * samplesPerBeat * rate, &whole);
    phase = ppq < 0.0 ? -f : f;
}

void ClockState::fillPhaseBuffer (double* buffer, double ppq, int n) noexcept
{
    double whole = 0.0;
    phase = std::modf (rate * samplesPerBeat * std::abs (ppq), &whole);

    for (int i = 0; i < n; ++i)
    {
        phase += rate;
        buffer[i] = phase >= 0.0 ? phase - std::floor (phase) : -1.0;
    }
}

double ClockState::samplesPerStep() const noexcept
{
    return rate > 0.0 ? 1.0 / (rate * boundaryScale) : std::numeric_limits<double>::infinity();
}
