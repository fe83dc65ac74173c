#pragma once

#include "sequencers/PatternBlock.h"

#include <array>

// One snapshot of the Step16 pattern: sixteen steps, element s-1 for step s.
// Pitch has two modulation slots per step; octave, velocity and gate one.
struct Step16Snapshot
{
    static constexpr int stepCount = 16;
    static constexpr float defaultVelocity = 0.63f;
    static constexpr float defaultGate = 0.5f;
    static constexpr float defaultProbability = 1.0f;

    template <typename T>
    using Steps = std::array<T, stepCount>;

    explicit Step16Snapshot (int rowIndex) : index (rowIndex) { PatternRows::resetRow (*this); }
    Step16Snapshot& operator= (const Step16Snapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    void readFromValueTree (const juce::ValueTree& tree) { PatternRows::readRow (*this, tree); }
    void writeToValueTree (juce::ValueTree& tree) const { PatternRows::writeRow (*this, tree); }

    static void describe (PatternRows::Builder<Step16Snapshot>& t, Step16Snapshot& r);

    const int index;

    Steps<std::atomic<float>> pitch {};
    Steps<ModRouting> pitchMod;
    Steps<std::atomic<float>> octave {};
    Steps<ModRouting> octaveMod;
    Steps<std::atomic<float>> velocity {};
    Steps<ModRouting> velocityMod;
    Steps<std::atomic<float>> gate {};
    Steps<ModRouting> gateMod;
    Steps<std::atomic<int>> stepAction {}; // 0..7
    Steps<std::atomic<int>> stepActDivMul {}; // 0 divide, 1 repeat
    Steps<std::atomic<float>> probability {};
};

// The Step16 pattern: twelve snapshot rows, the 272 parameter ids, the "Step16_Snapshot" tree.
class Step16SeqData : public PatternBlock<Step16SeqData, Step16Snapshot>
{
public:
    static constexpr int idCount = 272;

    Step16SeqData() : PatternBlock ("Step16_Snapshot") {}

    void describeParameters (ParameterList& list, Step16Snapshot& r);

    // Recomputes one step's (0..15) flag of one modulated value of one row.
    void updatePitchModActiveFlag (int step, int row) { updateFlag (rows, &Step16Snapshot::pitchMod, step, row); }
    void updateOctaveModActiveFlag (int step, int row) { updateFlag (rows, &Step16Snapshot::octaveMod, step, row); }
    void updateVelocityModActiveFlag (int step, int row) { updateFlag (rows, &Step16Snapshot::velocityMod, step, row); }
    void updateGateModActiveFlag (int step, int row) { updateFlag (rows, &Step16Snapshot::gateMod, step, row); }

private:
    template <typename Rows, typename Member>
    void updateFlag (Rows& r, Member member, int step, int row)
    {
        if (juce::isPositiveAndBelow (row, numRows) && juce::isPositiveAndBelow (step, Step16Snapshot::stepCount))
            updateModActiveFlagOf ((r[(size_t) row].*member)[(size_t) step].modActive, row);
    }
};
