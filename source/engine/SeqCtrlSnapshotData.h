#pragma once

#include "core/IdIndexMap.h"
#include "sequencers/ModulatedValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One snapshot of the global sequencer controls, shared by every engine.
struct SeqCtrlSnapshot
{
    explicit SeqCtrlSnapshot (int rowIndex);
    SeqCtrlSnapshot (const SeqCtrlSnapshot&) = delete;

    // Copies every field but index.
    SeqCtrlSnapshot& operator= (const SeqCtrlSnapshot& other) noexcept;

    void resetToDefaults() noexcept;

    void readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree);
    void writeToValueTree (juce::ValueTree& tree);

    template <typename Keys>
    void visitKeys (Keys& keys);

    const int index;

    ModulatedValue direction;
    ModulatedValue clockMultiplier;
    ModulatedValue shuffle;
    ModulatedValue startStep;
    ModulatedValue size;
    ModulatedValue velocity;
    ModulatedValue gate;
    ModulatedValue accent;
    ModulatedValue resetPeriod;
    ModulatedValue darkDirection1;
    ModulatedValue darkDirection2;
    ModulatedValue darkOctave1;
    ModulatedValue darkOctave2;
    ModulatedValue darkKnobRange;
    ModulatedValue pitchShift;
    std::atomic<bool> velocityGlobalStep { false };
    std::atomic<bool> gateGlobalStep { false };
    std::atomic<int> step16ReverseSkip { 0 };
};

// The global sequencer controls: twelve snapshot rows plus the performance
// settings that do not change with the snapshot.
class SeqCtrlSnapshotData
{
public:
    static constexpr int rowCount = 12;
    static constexpr int idCount = 86;

    SeqCtrlSnapshotData();

    void initParameterIds();

    bool handleParameterChange (const juce::String& id, double value, int row) noexcept;
    void setParameterValue (const juce::String& id, double value, int row) noexcept;

    // Which: the modulated value's position in the id list's order (0 direction ... 14 pitch shift).
    void updateModActiveFlag (int which, int row) noexcept;

    void readFromValueTree (juce::ValueTree tree);
    void writeToValueTree();
    void resetToDefaults() noexcept;

    std::array<SeqCtrlSnapshot, rowCount> rows;

    std::atomic<bool> clockSettingsChanged { true };
    std::atomic<int> seqMode { 0 };
    std::atomic<int> snapshotIndex { 0 };
    std::atomic<int> clockIndex { 7 };
    std::atomic<int> clockType { 0 };
    std::atomic<bool> startPosHostSync { false };
    std::atomic<int> midiChannel { 1 };
    std::atomic<bool> restartRequested { false };
    std::atomic<bool> resyncRequested { false };

    juce::StringArray parameterIds;
    juce::ValueTree snapshotTree { "SeqCtrl_Snapshot" };
    const juce::ValueTree defaultTree;

private:
    void store (int idIndex, double value, int row) noexcept;

    IdIndexMap idIndex;
};
