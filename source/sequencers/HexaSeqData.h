#pragma once

#include "core/IdIndexMap.h"
#include "sequencers/ModulatedValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the Hexa pattern: the pitches of the centre (element 0) and
// six outer steps, the move and octave weights, and three probabilities.
// Pitches and probabilities have two modulation slots, each weight one.
struct HexaSnapshot
{
    static constexpr int pitchCount = 7;
    static constexpr int stepActCount = 5;
    static constexpr int centerStepActCount = 7;
    static constexpr int stepOctCount = 5;

    explicit HexaSnapshot (int rowIndex);
    HexaSnapshot (const HexaSnapshot&) = delete;

    // Copies every field but index.
    HexaSnapshot& operator= (const HexaSnapshot& other) noexcept;

    void resetToDefaults() noexcept;

    void readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree);
    void writeToValueTree (juce::ValueTree& tree);

    template <typename Keys>
    void visitKeys (Keys& keys);

    const int index;

    std::array<std::atomic<float>, pitchCount> pitch {};
    std::array<ModRouting, pitchCount> pitchMod;
    std::array<std::atomic<float>, stepActCount> stepAct {};
    std::array<ModRouting, stepActCount> stepActMod;
    std::array<std::atomic<float>, centerStepActCount> centerStepAct {};
    std::array<ModRouting, centerStepActCount> centerStepActMod;
    std::array<std::atomic<float>, stepOctCount> stepOct {};
    std::array<ModRouting, stepOctCount> stepOctMod;
    std::atomic<double> trigProb { 1.0 };
    ModRouting trigProbMod;
    std::atomic<float> slurProb { 0.0f };
    ModRouting slurProbMod;
    std::atomic<float> accProb { 0.0f };
    ModRouting accProbMod;
    std::atomic<bool> isStepActModActive { false };
    std::atomic<bool> isCenterStepModActive { false };
    std::atomic<bool> isStepOctModActive { false };
};

// The Hexa sequencer's pattern: twelve snapshot rows.
class HexaSeqData
{
public:
    static constexpr int rowCount = 12;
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

    HexaSeqData();

    void initParameterIds();

    bool handleParameterChange (const juce::String& id, double value, int row) noexcept;
    void setParameterValue (const juce::String& id, double value, int row) noexcept;

    // Recomputes an element's flag and, for the weights, the group's any-flag.
    void updateModActiveFlag (Group group, int element, int row) noexcept;

    void readFromValueTree (juce::ValueTree tree);
    void writeToValueTree();
    void resetToDefaults() noexcept;

    std::array<HexaSnapshot, rowCount> rows;
    juce::StringArray parameterIds;
    juce::ValueTree snapshotTree { "Hexa_Snapshot" };
    const juce::ValueTree defaultTree;

private:
    void store (int idIndex, double value, int row) noexcept;

    IdIndexMap idIndex;
};
