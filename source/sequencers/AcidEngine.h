#pragma once

#include "sequencers/SeqEngineBase.h"

#include <array>
#include <random>

class AcidSeqData;
struct ModulatedValue;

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

    // Next step 0..15 of the window (start, count 1..16) in a direction, or -1.
    int advanceStep (int direction, int start, int count);
    static bool isInWindow (int step, int start, int count) noexcept;

private:
    // A list of at most sixteen step offsets that never allocates.
    struct OffsetList
    {
        std::array<int, 16> items {};
        int size = 0;

        bool empty() const noexcept { return size == 0; }
        int front() const noexcept { return items[0]; }
        void popFront() noexcept;
        void fillAscending() noexcept;
    };

    void refillStepOrder() noexcept;
    void refillShuffleOrder (int count);

    // Modulation amount of a routing at the step's sample.
    double amountOf (int s1, float d1, int s2, float d2) const noexcept;
    double amountOf (const ModulatedValue& v) const noexcept;

    AcidSeqData* patternData;
    OffsetList forwardOrder, backwardOrder;
    std::array<int, 16> shuffleOrder {};
    int shuffleSize = 0;
    bool cursorOnBackward = false;
    std::mt19937 shuffler;

    int currentBlockLength = 0;
    int currentSampleOffset = 0;
};
