#pragma once

#include "core/IdIndexMap.h"
#include "core/ModulatedValue.h"
#include "sequencers/PatternBlock.h"

#include <atomic>

// One snapshot of the global sequencer controls, shared by every engine.
struct SeqCtrlSnapshot
{
    explicit SeqCtrlSnapshot (int rowIndex) : index (rowIndex) { PatternRows::resetRow (*this); }
    SeqCtrlSnapshot& operator= (const SeqCtrlSnapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    void readFromValueTree (const juce::ValueTree& tree) { PatternRows::readRow (*this, tree); }
    void writeToValueTree (juce::ValueTree& tree) const { PatternRows::writeRow (*this, tree); }

    static void describe (PatternRows::Builder<SeqCtrlSnapshot>& t, SeqCtrlSnapshot& r);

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
    std::atomic<bool> velocityGlobalStep {}; // false: global velocity, true: the steps' own
    std::atomic<bool> gateGlobalStep {};
    std::atomic<int> step16ReverseSkip {};
};

// The global sequencer controls: twelve snapshot rows plus the performance
// settings that do not change with the snapshot.
class SeqCtrlSnapshotData : public PatternBlock<SeqCtrlSnapshotData, SeqCtrlSnapshot>
{
public:
    static constexpr int idCount = 86;

    SeqCtrlSnapshotData() : PatternBlock ("SeqCtrl_Snapshot") {}

    // The 86 ids in their fixed order, row values and performance settings mixed.
    void initParameterIds();

    // The performance settings take the slots from performanceSlot on.
    int parameterSlot (const juce::String& id) const noexcept;
    void storeParameter (int slot, double value, int row);

    void describeParameters (ParameterList& list, SeqCtrlSnapshot& r);

    // Which: the modulated value's position in the id list (0 direction ... 14 pitch shift).
    void updateModActiveFlag (int which, int row);

    std::atomic<bool> clockSettingsChanged { true };
    std::atomic<int> seqMode { 0 };
    std::atomic<int> snapshotIndex { 0 };
    std::atomic<int> clockIndex { 7 };
    std::atomic<int> clockType { 0 };
    std::atomic<bool> startPosHostSync { false };
    std::atomic<int> midiChannel { 1 };
    std::atomic<bool> restartRequested { false };
    std::atomic<bool> resyncRequested { false };

private:
    using RowBlock = PatternBlock<SeqCtrlSnapshotData, SeqCtrlSnapshot>;
    static constexpr int performanceSlot = 1 << 16;

    void storePerformance (int which, double value) noexcept;

    IdIndexMap performanceIndex;
};
