#pragma once

#include "sequencers/SeqEngineBase.h"
#include "sequencers/WindowStepOrder.h"

class AcidSeqData;

// The Acid sequencer: sixteen steps with pitch, octave, accent, slide, on and
// probability, played over a wrapping window in one of six directions.
class ZelQuin2_AcidEngine : public ZelSeqEngBase
{
public:
    explicit ZelQuin2_AcidEngine (AcidSeqData* data);

    void reset() override;
    void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                      int clockStep, double samplesPerTick, int barCount,
                      std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                      int stepCounter, int resetPeriod, int snapshot,
                      const SeqCtrlSnapshot* seqCtrl, int blockLength) override;

    static bool isInWindow (int step, int start, int count) noexcept
    {
        return WindowStepOrder::isInWindow (step, start, count);
    }

private:
    AcidSeqData* patternData;
    WindowStepOrder order { 64 };
};
