#pragma once

#include "core/IdIndexMap.h"
#include "sequencers/ModulatedValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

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

    explicit Step16Snapshot (int rowIndex);
    Step16Snapshot (const Step16Snapshot&) = delete;

    // Copies every field but index.
    Step16Snapshot& operator= (const Step16Snapshot& other) noexcept;

    void resetToDefaults() noexcept;

    void readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree);
    void writeToValueTree (juce::ValueTree& tree);

    template <typename Keys>
    void visitKeys (Keys& keys);

    const int index;

    Steps<std::atomic<float>> pitch {};
    Steps<ModRouting> pitchMod;
    Steps<std::atomic<float>> octave {};
    Steps<ModRouting> octaveMod;
    Steps<std::atomic<float>> velocity {};
    Steps<ModRouting> velocityMod;
    Steps<std::atomic<float>> gate {};
    Steps<ModRouting> gateMod;
    Steps<std::atomic<int>> stepAction {};
    Steps<std::atomic<int>> stepActDivMul {};
    Steps<std::atomic<float>> probability {};
};

// The Step16 sequencer's pattern: twelve snapshot rows.
class Step16SeqData
{
public:
    static constexpr int rowCount = 12;
    static constexpr int idCount = 272;

    // The per-step modulated values, in id-list order.
    enum Modulated
    {
        pitchValue,
        octaveValue,
        velocityValue,
        gateValue
    };

    Step16SeqData();

    void initParameterIds();

    bool handleParameterChange (const juce::String& id, double value, int row) noexcept;
    void setParameterValue (const juce::String& id, double value, int row) noexcept;

    // Recomputes one step's modulation-active flag of one modulated value.
    void updateModActiveFlag (Modulated which, int step, int row) noexcept;

    void readFromValueTree (juce::ValueTree tree);
    void writeToValueTree();
    void resetToDefaults() noexcept;

    std::array<Step16Snapshot, rowCount> rows;
    juce::StringArray parameterIds;
    juce::ValueTree snapshotTree { "Step16_Snapshot" };
    const juce::ValueTree defaultTree;

private:
    void store (int idIndex, double value, int row) noexcept;

    IdIndexMap idIndex;
};
