#pragma once

#include "sequencers/PatternBlock.h"

#include <array>

// One Dark snapshot: sixteen step pitches with two-slot routings, the two three-way
// buttons of each step and the Jump/Stop bookkeeping the engine reads. Routing slots
// 2s and 2s+1 belong to step s.
struct DarkSnapshot : PatternRows::RowBase<DarkSnapshot>
{
    static constexpr int numSteps = 16;

    explicit DarkSnapshot (int rowIndex) : RowBase (rowIndex) { PatternRows::resetRow (*this); }
    DarkSnapshot& operator= (const DarkSnapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    static void describe (PatternRows::Builder<DarkSnapshot>& t, DarkSnapshot& r);

    // Recounts the Jump and Stop steps from buttonB.
    void updateJumpsAndStop() noexcept;

    std::atomic<float> pitch[numSteps] {};
    std::atomic<double> modDepth[2 * numSteps] {};
    std::atomic<int> modSource[2 * numSteps] {};
    std::atomic<bool> pitchModActive[numSteps] {};
    std::atomic<int> buttonA[numSteps] {};  // 0 On, 1 Off, 2 Skip
    std::atomic<int> buttonB[numSteps] {};  // 0 Cont, 1 Jump, 2 Stop
    std::atomic<int> numbJumps {};          // steps whose buttonB is 1
    std::atomic<int> firstJump {};          // lowest Jump step, or -1
    std::atomic<int> lastJumps {};          // highest Jump step when there are two or more, else -1
    std::atomic<int> stopPos {};            // highest Stop step, or -1
};

// The Dark pattern: twelve snapshot rows, the 112 parameter ids, the "Dark_Snapshot" tree.
class DarkSeqData : public PatternBlock<DarkSeqData, DarkSnapshot>
{
public:
    DarkSeqData();

    void describeParameters (ParameterList& list, DarkSnapshot& r);
    void afterParameterStored (int hook, int row);

    // Recomputes the pitch flag of one step (0..15) of one row.
    void updateModActiveFlag (int step, int row);

    std::array<int, 2 * DarkSnapshot::numSteps> slotToStep {};
    std::array<int, DarkSnapshot::numSteps> stepToSlot {};
};
