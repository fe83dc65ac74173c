#pragma once

#include <array>
#include <atomic>

class SeqCtrlSnapshotData;
class SwingWarpTable;

// The step clock: a phase that runs 0..1 once per sixteen steps, anchored to
// the host's position 0, with the durations the engine derives from the tempo.
class ClockState
{
public:
    static constexpr double boundaryScale = 15.9985; // step k starts at phase k / 15.9985

    explicit ClockState (SeqCtrlSnapshotData* controls) noexcept : seqCtrl (controls) {}

    void prepare (double sampleRate, int maximumBlockSize) noexcept;
    void resetPosition() noexcept;
    void setTempo (double newBpm) noexcept;
    // Recomputes the rate from the clock index and type of the controls.
    void recomputeRate() noexcept;
    void setPosition (double ppq) noexcept;
    // The phase before the first sample of a block starting at host position ppq.
    double phaseBefore (double ppq) const noexcept;
    // Sample i of such a block holds the phase after i + 1 increments of
    // `rate`, added one at a time. The unwrapped phase after n of them from
    // `start`; the clock keeps it.
    double advance (double start, int n) noexcept;
    // A walked phase as the grid reads it: 0..1, or -1 while it is negative.
    static double wrapped (double unwrapped) noexcept;
    // The part of a cycle count past its last whole cycle; within `snap` of a
    // whole cycle counts as that cycle's start.
    static double fraction (double cycles) noexcept;
    static constexpr double snap = 1.0e-9;
    // The phase that sample n - 1 of such a block would hold, computed directly
    // and without moving the clock.
    double phaseAfter (double ppq, int n) const noexcept;
    // The grid step (0..15) of a phase.
    static int gridStep (double phase) noexcept;
    // The grid step of a walked phase, bent by the swing when there is one;
    // -1 while it is negative (without a swing).
    static int stepOf (double unwrapped, const SwingWarpTable* swing) noexcept;
    // stepOf the phase after `increments` additions of `rate` to `before`,
    // rounded as the walk rounds it.
    static int stepAfter (double before, double rate, int increments, const SwingWarpTable* swing) noexcept;
    // The first of a sub-block's n samples (sample i after i + 1 increments)
    // on grid step `step` (0..15), or -1: what walking the samples one by one finds.
    static int firstSampleOnStep (double before, double rate, int n, int step, const SwingWarpTable* swing) noexcept;

    // Samples in one step at the current rate (infinite while the rate is 0).
    double samplesPerStep() const noexcept;

    static double rateFactor (int clockType) noexcept;

    double phase = 0.0;
    double rate = 0.0;
    int rateSnapshot = -1;
    double samplesPerBeat = 0.0;
    double samplesPerTick = 0.0;
    bool recomputeRequest = true;
    double bpm = 10.0;
    double samplePeriod = 1.0 / 44100.0;
    double sampleRate = 0.0;
    int maximumBlockSize = 0;

    static constexpr std::array<double, 10> cycleBars { 128.0, 64.0, 32.0, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25 };

private:
    SeqCtrlSnapshotData* seqCtrl;
};
