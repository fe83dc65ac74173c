#pragma once

#include "sequencers/PatternBlock.h"

#include <array>

// One snapshot of the Hexa pattern: the pitches of the centre (element 0) and
// six outer steps, the move and octave weights, and three probabilities.
// Pitches and probabilities have two modulation slots, each weight one.
struct HexaSnapshot
{
    static constexpr int pitchCount = 7;
    static constexpr int stepActCount = 5;
    static constexpr int centerStepActCount = 7;
    static constexpr int stepOctCount = 5;

    explicit HexaSnapshot (int rowIndex) : index (rowIndex) { PatternRows::resetRow (*this); }
    HexaSnapshot& operator= (const HexaSnapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    void readFromValueTree (const juce::ValueTree& tree) { PatternRows::readRow (*this, tree); }
    void writeToValueTree (juce::ValueTree& tree) const { PatternRows::writeRow (*this, tree); }

    static void describe (PatternRows::Builder<HexaSnapshot>& t, HexaSnapshot& r);

    const int index;

    std::array<std::atomic<float>, pitchCount> pitch {};
    std::array<ModRouting, pitchCount> pitchMod;
    std::array<std::atomic<float>, stepActCount> stepAct {}; // next, previous, stay, random outer, centre
    std::array<ModRouting, stepActCount> stepActMod;
    std::array<std::atomic<float>, centerStepActCount> centerStepAct {}; // stay, go to step 1..6
    std::array<ModRouting, centerStepActCount> centerStepActMod;
    std::array<std::atomic<float>, stepOctCount> stepOct {}; // octaves -2..+2
    std::array<ModRouting, stepOctCount> stepOctMod;
    std::atomic<double> trigProb {};
    std::atomic<double> trigProbDepth[2] {};
    std::atomic<int> trigProbSource[2] {};
    std::atomic<bool> trigProbModActive {};
    std::atomic<float> slurProb {};
    ModRouting slurProbMod;
    std::atomic<float> accProb {};
    ModRouting accProbMod;
    std::atomic<bool> isStepActModActive {}; // some stepActMod is active
    std::atomic<bool> isCenterStepModActive {};
    std::atomic<bool> isStepOctModActive {};
};

// The Hexa pattern: twelve snapshot rows, the 101 parameter ids, the "Hexa_Snapshot" tree.
class HexaSeqData : public PatternBlock<HexaSeqData, HexaSnapshot>
{
public:
    static constexpr int idCount = 101;

    // The modulated groups, in id-list order.
    enum Group
    {
        pitchGroup,
        stepActGroup,
        centerStepActGroup,
        stepOctGroup,
        trigProbGroup,
        slurProbGroup,
        accProbGroup
    };

    HexaSeqData() : PatternBlock ("Hexa_Snapshot") {}

    void describeParameters (ParameterList& list, HexaSnapshot& r);
    void afterParameterStored (int hook, int row);

    // Recomputes an element's flag and, for the weights, the group's any-flag.
    void updateModActiveFlag (Group group, int element, int row);
};
