#pragma once

#include "sequencers/SeqEngineBase.h"
#include "sequencers/StepList.h"

#include <array>

class DarkSeqData;
struct DarkSnapshot;

// The Dark sequencer: two rows of eight steps (A = 0..7, B = 8..15), each pass
// row A then row B, each row forward, backward or in a fresh random order.
// Steps are On, Off or Skip; a single Jump step restarts the pass after it,
// two or more hold the pass between the first and the last; the last Stop
// step halts the sequence until the next reset.
class ZelQuin2_DarkEngine : public ZelSeqEngBase
{
public:
    enum ButtonA
    {
        stepOn = 0,
        stepOff = 1,
        stepSkip = 2
    };

    enum ButtonB
    {
        flowCont = 0,
        flowJump = 1,
        flowStop = 2
    };

    explicit ZelQuin2_DarkEngine (DarkSeqData* data);

    void reset() override;
    void processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                      int clockStep, double samplesPerTick, int barCount,
                      std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                      int stepCounter, int resetPeriod, int snapshot,
                      const SeqCtrlSnapshot* seqCtrl, int blockLength) override;

    // The next step 0..15 for the row directions (0 forward, 1 backward,
    // 2 random), or -1 when no step can be reached.
    int advanceStep (int directionA, int directionB, int snapshot);

private:
    // The bookkeeping of one row as the advance uses it.
    struct Flow
    {
        int numbJumps, firstJump, lastJumps, stopPos;
    };

    enum class Attempt
    {
        play,  // return the candidate
        retry, // look again
        none   // return -1
    };

    Attempt attempt (const DarkSnapshot& row, const Flow& flow, int directionA, int directionB, int& candidate);
    int randomCandidate (int p, bool inRowA, int candidate, const Flow& flow) const noexcept;
    void refillStepOrder();
    static bool allStepsOff (int first, int count, const DarkSnapshot& row) noexcept;
    static bool isSkip (const DarkSnapshot& row, int step) noexcept;

    DarkSeqData* patternData;
    // Positions of the pass not yet taken, ascending.
    StepList<8> rowOrderA, rowOrderB;
    std::array<int, 8> shuffledStepsA { 0, 1, 2, 3, 4, 5, 6, 7 };
    std::array<int, 8> shuffledStepsB { 8, 9, 10, 11, 12, 13, 14, 15 };
    bool needsRefill = false;
    int lastStep = -1;
};
