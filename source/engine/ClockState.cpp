#include "engine/ClockState.h"
#include "engine/BlockPath.h"

#include "engine/ExactRamp.h"
#include "engine/SeqCtrlSnapshotData.h"
#include "engine/SwingWarpTable.h"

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

ZQ_BLOCK_PATH void ClockState::recomputeRate() noexcept
{
    const int index = seqCtrl != nullptr ? juce::jlimit (0, 9, seqCtrl->clockIndex.load()) : 7;
    const double factor = rateFactor (seqCtrl != nullptr ? seqCtrl->clockType.load() : 0);

    samplesPerBeat = sampleRate / (bpm / 60.0);
    rate = factor * samplePeriod / (60.0 / bpm * 4.0 * cycleBars[(size_t) index]);
    samplesPerTick = std::floor (samplesPerBeat / 480.0 * 99.999999) * 0.01;
}

double ClockState::fraction (double cycles) noexcept
{
    // A whole number of cycles, give or take rounding, is that whole number:
    // the sum of a block's increments and the phase worked out from a
    // position at the end of it must agree, whatever the block size.
    return juce::jmax (0.0, cycles - std::floor (cycles + snap));
}

void ClockState::setPosition (double ppq) noexcept
{
    const double f = fraction (std::abs (ppq) * samplesPerBeat * rate);
    phase = ppq < 0.0 ? -f : f;
}

double ClockState::phaseBefore (double ppq) const noexcept
{
    return fraction (rate * samplesPerBeat * std::abs (ppq));
}

double ClockState::advance (double start, int n) noexcept
{
    // Every sample rounds as one increment at a time would round it.
    phase = ExactRamp::sum (start, rate, n);
    return phase;
}

double ClockState::wrapped (double unwrapped) noexcept
{
    return unwrapped >= -snap ? fraction (unwrapped) : -1.0;
}

double ClockState::phaseAfter (double ppq, int n) const noexcept
{
    return fraction (phaseBefore (ppq) + (double) n * rate);
}

int ClockState::gridStep (double phase) noexcept
{
    return juce::jmin ((int) std::floor (phase * boundaryScale), 15);
}

ZQ_BLOCK_PATH int ClockState::stepOf (double unwrapped, const SwingWarpTable* swing) noexcept
{
    double p = wrapped (unwrapped);
    if (swing != nullptr)
        p = swing->warp (p);
    return p >= 0.0 ? gridStep (p) : -1;
}

ZQ_BLOCK_PATH int ClockState::stepAfter (double before, double rate, int increments, const SwingWarpTable* swing) noexcept
{
    return stepOf (ExactRamp::sum (before, rate, increments), swing);
}

ZQ_BLOCK_PATH int ClockState::firstSampleOnStep (double before, double rate, int n, int step, const SwingWarpTable* swing) noexcept
{
    if (n < 1)
        return -1;

    // The phase only grows and a sub-block holds one boundary at most: when
    // its last sample is on the step, the first one is found by halving.
    if (stepAfter (before, rate, n, swing) == step)
    {
        int lo = -1, hi = n - 1;
        while (hi - lo > 1)
        {
            const int mid = lo + (hi - lo) / 2;
            (stepAfter (before, rate, mid + 1, swing) == step ? hi : lo) = mid;
        }
        return hi;
    }

    // A step ahead of the last sample (the look-ahead after a jump back): walked.
    double unwrapped = before;
    for (int i = 0; i < n; ++i)
    {
        unwrapped += rate;
        if (stepOf (unwrapped, swing) == step)
            return i;
    }
    return -1;
}

double ClockState::samplesPerStep() const noexcept
{
    return rate > 0.0 ? 1.0 / (rate * boundaryScale) : std::numeric_limits<double>::infinity();
}
