#pragma once

#include "sequencers/SeqEngineBase.h"
#include "sequencers/StepList.h"
#include "sequencers/SubStepGroup.h"

#include <array>

class Step16SeqData;
struct Step16Snapshot;

// The Step16 sequencer: sixteen steps from first to last, each with a step
// action that plays it, divides or repeats it, mutes or skips it, turns the
// run backward, or sends the sequence back to the first step.
class ZelQuin2_Step16Engine : public ZelSeqEngBase
{
public:
    enum StepAction
    {
        normal = 0,
        mute = 4,
        skip = 5,
        reverse = 6,
        resetOrder = 7
    };

    static constexpr int maxRounds = 128;

    explicit ZelQuin2_Step16Engine (Step16SeqData* data);

    void reset() override;
    void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                      int clockStep, double samplesPerTick, int barCount,
                      std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                      int stepCounter, int resetPeriod, int snapshot,
                      const SeqCtrlSnapshot* seqCtrl, int blockLength) override;

private:
    struct StepContext
    {
        const Step16Snapshot& row;
        const SeqCtrlSnapshot& ctrl;
        double samplesPerTick;
        double stepTicks;
        int blockLength;
    };

    int advanceStep (int sampleOffset, const StepContext& c) noexcept;
    SeqStepEvent buildStepEvent (int step, double samplesPerTick, int offset, bool& stepTick, const StepContext& c);
    bool passesProbability (int step, const Step16Snapshot& row) noexcept;
    void refillStepOrder() noexcept;
    static bool allStepsInactive (const Step16Snapshot& row) noexcept;

    Step16SeqData* patternData;
    StepList<16> stepOrder; // steps still to visit, front first
    const std::array<int, 3> ratchetCounts { 2, 3, 4 };
    int roundCount = 0;
    bool reverseRun = false;
    SubStepGroup subSteps;
};
