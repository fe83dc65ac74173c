#pragma once

#include "sequencers/SeqEngineBase.h"
#include "sequencers/SubStepGroup.h"
#include "sequencers/WindowStepOrder.h"

#include <array>

class M5816SeqData;
struct M5816Snapshot;

// The M5816 sequencer: sixteen steps over a wrapping window in six directions,
// each step played once, split into two to four sub-steps inside the step, or
// held over two to four clock steps; sub-steps can be switched off and joined.
class ZelQuin2_M5816Engine : public ZelSeqEngBase
{
public:
    explicit ZelQuin2_M5816Engine (M5816SeqData* data);

    void reset() override;
    void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                      int clockStep, double samplesPerTick, int barCount,
                      std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                      int stepCounter, int resetPeriod, int snapshot,
                      const SeqCtrlSnapshot* seqCtrl, int blockLength) override;

    // Sub-steps per step action 0..6: four, three, two inside the step; one
    // note; two, three, four clock steps.
    static constexpr std::array<int, 7> stepActionTable { 4, 3, 2, 1, 2, 3, 4 };

private:
    struct StepContext
    {
        const M5816Snapshot& row;
        const SeqCtrlSnapshot& ctrl;
        double stepTicks;
        int blockLength;
    };

    int advanceStep (int direction, int start, int count, int sampleOffset, double samplesPerTick,
                     const StepContext& c);
    void startGroupFor (int step, int sampleOffset, double samplesPerTick, const StepContext& c) noexcept;
    SeqStepEvent buildStepEvent (int step, double samplesPerTick, int offset, bool& stepTick, const StepContext& c);
    int subStepLength (double samplesPerTick, double stepTicks, float gate, bool& slide) noexcept;
    bool passesProbability (int step, const M5816Snapshot& row) noexcept;
    static bool allStepsSkipped (int start, int count, const M5816Snapshot& row) noexcept;
    // The step action, an out-of-range stored value playing one note.
    static int stepActionOf (int step, const M5816Snapshot& row) noexcept;

    M5816SeqData* patternData;
    WindowStepOrder order { 128 };
    SubStepGroup subSteps;
};
