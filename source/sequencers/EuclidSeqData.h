#pragma once

#include "core/IdIndexMap.h"
#include "sequencers/EuclidPatternExchange.h"
#include "sequencers/ModulatedValue.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <atomic>

// One Euclid track of one snapshot.
struct EuclidTrack
{
    EuclidTrack() = default;
    EuclidTrack (const EuclidTrack&) = delete;
    EuclidTrack& operator= (const EuclidTrack& other) noexcept;

    std::atomic<bool> on { true };
    std::atomic<float> pitchModRange { 0.0f };
    std::atomic<bool> relativeMode { false };
    ModulatedValue steps;
    ModulatedValue pulses;
    ModulatedValue rotation;
    ModulatedValue pitch;
    ModulatedValue velocity;
    ModulatedValue gate;
    ModulatedValue accent;
    ModulatedValue pitchShift;
};

// One snapshot of the Euclid sequencer: four tracks.
struct EuclidSnapshot
{
    static constexpr int trackCount = EuclidPatterns::trackCount;

    explicit EuclidSnapshot (int rowIndex);
    EuclidSnapshot (const EuclidSnapshot&) = delete;

    // Copies every field but index, the modulation flags included.
    EuclidSnapshot& operator= (const EuclidSnapshot& other) noexcept;

    void resetToDefaults() noexcept;

    // The tree holds no modulation flags: they are recomputed from the routing read.
    void readFromValueTree (const juce::ValueTree& tree, const juce::ValueTree& defaultTree);
    void writeToValueTree (juce::ValueTree& tree);

    template <typename Keys>
    void visitKeys (Keys& keys);

    const int index;
    std::array<EuclidTrack, trackCount> tracks;
};

// The Euclid sequencer's pattern: twelve snapshot rows, the per-track request
// to rebuild a pattern, and the patterns the engine publishes for the editor.
class EuclidSeqData
{
public:
    static constexpr int rowCount = 12;
    static constexpr int trackCount = EuclidSnapshot::trackCount;
    static constexpr int idsPerTrack = 44;
    static constexpr int idCount = idsPerTrack * trackCount;

    // The modulated values of a track, in id-list order.
    enum Modulated
    {
        stepsValue,
        pulsesValue,
        rotationValue,
        pitchValue,
        velocityValue,
        gateValue,
        accentValue,
        pitchShiftValue
    };

    EuclidSeqData();

    void initParameterIds();

    bool handleParameterChange (const juce::String& id, double value, int row) noexcept;
    void setParameterValue (const juce::String& id, double value, int row) noexcept;

    void updateModActiveFlag (int track, Modulated which, int row) noexcept;

    void readFromValueTree (juce::ValueTree tree);
    void writeToValueTree();
    void resetToDefaults() noexcept;

    // The snapshot copy: row `to` takes every field of row `from` but its index.
    void copyRow (int from, int to) noexcept;

    // Audio thread: publishes the engine's unrotated patterns with their rotations.
    void publishPatterns (const EuclidPatterns& unrotated, const std::array<int, trackCount>& rotations) noexcept
    {
        published.publish (unrotated, rotations);
    }

    // Message thread: takes the newest published patterns, if any arrived.
    bool takePublishedPatterns (EuclidPatterns& out) noexcept { return published.take (out); }
    bool publishedChanged() const noexcept { return published.hasNewPatterns(); }

    std::array<EuclidSnapshot, rowCount> rows;

    // Per track: the engine must rebuild the pattern at its next played step.
    std::array<std::atomic<bool>, trackCount> recomputePattern {};

    juce::StringArray parameterIds;
    juce::ValueTree snapshotTree { "Euclid_Snapshot" };
    const juce::ValueTree defaultTree;

private:
    void store (int idIndex, double value, int row) noexcept;
    void requestAllPatterns() noexcept;

    EuclidPatternExchange published;
    IdIndexMap idIndex;
};
