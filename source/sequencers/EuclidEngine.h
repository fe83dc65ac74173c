#pragma once

#include "sequencers/SeqEngineBase.h"

#include "sequencers/EuclidPatternExchange.h"

#include <array>

class EuclidSeqData;
struct EuclidSnapshot;

// The Euclid sequencer: four euclidean rhythm tracks on one running step
// count, each spreading its pulses evenly over its steps, rotated, with its
// own note. Draws nothing.
class ZelQuin2_EuclidEngine : public ZelSeqEngBase
{
public:
    static constexpr int trackCount = EuclidPatterns::trackCount;

    explicit ZelQuin2_EuclidEngine (EuclidSeqData* data);

    void reset() override;
    void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                      int clockStep, double samplesPerTick, int barCount,
                      std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                      int stepCounter, int resetPeriod, int snapshot,
                      const SeqCtrlSnapshot* seqCtrl, int blockLength) override;

    // The euclidean pattern of k pulses over n steps (1 <= k <= n <= 16),
    // turned to start on a hit; its length is n.
    static void computePattern (std::array<uint8_t, EuclidPatterns::maxSteps>& pattern, int n, int k) noexcept;

private:
    struct StepValues
    {
        const SeqCtrlSnapshot& ctrl;
        double samplesPerTick;
        double stepTicks;
        int sampleOffset;
        int blockLength;
        float globalVelocity;
        float globalGate;
    };

    void trackStep (int track, const EuclidSnapshot& row, bool rebuild, const StepValues& v,
                    std::vector<SeqStepEvent>& events);

    int runningStep = -1;
    bool patternsChanged = true;
    int referenceNote = 0;
    int builtForRow = -1; // the row the patterns were built from
    EuclidSeqData* patternData;
    EuclidPatterns trackPatterns;
    std::array<int, trackCount> lastRotation {};
};
