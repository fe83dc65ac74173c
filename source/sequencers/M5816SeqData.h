#pragma once

#include "sequencers/PatternBlock.h"

#include <array>

// One M5816 snapshot: sixteen steps of pitch (two routing slots), octave, velocity and
// gate (one slot each), step action, four sub-step switches with three links between
// them, slide, skip, on and probability. Pitch routing elements 2s and 2s+1 belong to
// step s.
struct M5816Snapshot : PatternRows::RowBase<M5816Snapshot>
{
    static constexpr int numSteps = 16;
    static constexpr int numSubSteps = 4;
    static constexpr int numConnects = 3;

    explicit M5816Snapshot (int rowIndex) : RowBase (rowIndex) { PatternRows::resetRow (*this); }
    M5816Snapshot& operator= (const M5816Snapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    static void describe (PatternRows::Builder<M5816Snapshot>& t, M5816Snapshot& r);

    std::atomic<float> pitch[numSteps] {};
    std::atomic<float> pitchDepth[2 * numSteps] {};
    std::atomic<int> pitchSource[2 * numSteps] {};
    std::atomic<bool> pitchModActive[numSteps] {};

    std::atomic<float> octave[numSteps] {};
    std::atomic<float> octaveDepth[numSteps] {};
    std::atomic<int> octaveSource[numSteps] {};
    std::atomic<bool> octaveModActive[numSteps] {};

    std::atomic<float> velocity[numSteps] {};
    std::atomic<float> velocityDepth[numSteps] {};
    std::atomic<int> velocitySource[numSteps] {};
    std::atomic<bool> velocityModActive[numSteps] {};

    std::atomic<float> gate[numSteps] {};
    std::atomic<float> gateDepth[numSteps] {};
    std::atomic<int> gateSource[numSteps] {};
    std::atomic<bool> gateModActive[numSteps] {};

    std::atomic<int> stepAction[numSteps] {}; // 0..6
    std::atomic<bool> subStepOn[numSteps][numSubSteps] {};
    std::atomic<bool> subStepConnect[numSteps][numConnects] {}; // link from sub-step k to k+1
    std::atomic<float> slide[numSteps] {};
    std::atomic<float> skip[numSteps] {};
    std::atomic<float> on[numSteps] {};
    std::atomic<float> probability[numSteps] {};
};

// The M5816 pattern: twelve snapshot rows, the 416 parameter ids, the "M5816_Snapshot"
// tree. The sub-step keys are left out of the default tree, so every save writes all
// twelve rows.
class M5816SeqData : public PatternBlock<M5816SeqData, M5816Snapshot>
{
public:
    M5816SeqData();

    void describeParameters (ParameterList& list, M5816Snapshot& r);

    // Recomputes the pitch flag of one step (0..15) of one row.
    void updateModActiveFlag (int step, int row);

    std::array<int, 2 * M5816Snapshot::numSteps> slotToStep {};
    std::array<int, M5816Snapshot::numSteps> stepToSlot {};
};
