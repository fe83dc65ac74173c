#include "engine/ClockState.h"

#include "engine/ExactRamp.h"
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

double ClockState::phaseBefore (double ppq) const noexcept
{
    double whole = 0.0;
    return std::modf (rate * samplesPerBeat * std::abs (ppq), &whole);
}

double ClockState::advance (double start, int n) noexcept
{
    // Every sample rounds as one increment at a time would round it.
    phase = ExactRamp::sum (start, rate, n);
    return phase;
}

double ClockState::wrapped (double unwrapped) noexcept
{
    return unwrapped >= 0.0 ? unwrapped - std::floor (unwrapped) : -1.0;
}

double ClockState::phaseAfter (double ppq, int n) const noexcept
{
    double whole = 0.0;
    const double p = std::modf (rate * samplesPerBeat * std::abs (ppq), &whole) + (double) n * rate;
    return p - std::floor (p);
}

int ClockState::gridStep (double phase) noexcept
{
    return juce::jmin ((int) std::floor (phase * boundaryScale), 15);
}

double ClockState::samplesPerStep() const noexcept
{
    return rate > 0.0 ? 1.0 / (rate * boundaryScale) : std::numeric_limits<double>::infinity();
}
