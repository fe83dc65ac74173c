#pragma once

#include "core/IdIndexMap.h"
#include "sequencers/EuclidPatternExchange.h"
#include "core/ModulatedValue.h"
#include "sequencers/PatternBlock.h"

#include <array>
#include <atomic>

// One Euclid track of one snapshot.
struct EuclidTrack
{
    std::atomic<bool> on {};
    std::atomic<float> pitchModRange {}; // pitch modulation spans value + 1 octaves
    std::atomic<bool> relativeMode {}; // tracks 2-4: track 1's note plus pitchShift
    ModulatedValue steps; // value + 1 steps
    ModulatedValue pulses; // value + 1 pulses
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

    explicit EuclidSnapshot (int rowIndex) : index (rowIndex) { PatternRows::resetRow (*this); }
    EuclidSnapshot& operator= (const EuclidSnapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    void readFromValueTree (const juce::ValueTree& tree) { PatternRows::readRow (*this, tree); }
    void writeToValueTree (juce::ValueTree& tree) const { PatternRows::writeRow (*this, tree); }

    static void describe (PatternRows::Builder<EuclidSnapshot>& t, EuclidSnapshot& r);

    const int index;
    std::array<EuclidTrack, trackCount> tracks;
};

// The Euclid pattern: twelve snapshot rows, the 176 parameter ids and the
// "Euclid_Snapshot" tree, the per-track request to rebuild a pattern, and the
// patterns the engine publishes for the editor.
class EuclidSeqData : public PatternBlock<EuclidSeqData, EuclidSnapshot>
{
public:
    static constexpr int trackCount = EuclidSnapshot::trackCount;
    static constexpr int idsPerTrack = 44;
    static constexpr int idCount = idsPerTrack * trackCount;

    EuclidSeqData();

    void initParameterIds();

    // The ids the rows do not store the usual way take the slots from specialSlot on.
    int parameterSlot (const juce::String& id) const noexcept;
    void storeParameter (int slot, double value, int row);

    void describeParameters (ParameterList& list, EuclidSnapshot& r);
    void afterParameterStored (int track, int row);

    // Modulation flags are not saved: they are recomputed from the routing read.
    void readFromValueTree (juce::ValueTree tree);
    void readFromDocument (const CheckedXmlDocument& document, int element);
    void resetToDefaults();

    // The snapshot copy: row `to` takes every field of row `from` but its index.
    void copyRow (int from, int to);

    // Audio thread: publishes the engine's unrotated patterns with their rotations.
    void publishPatterns (const EuclidPatterns& unrotated, const std::array<int, trackCount>& rotations) noexcept
    {
        published.publish (unrotated, rotations);
    }

    // Message thread: takes the newest published patterns, if any arrived.
    bool takePublishedPatterns (EuclidPatterns& out) noexcept { return published.take (out); }
    bool publishedChanged() const noexcept { return published.hasNewPatterns(); }

    // Per track: the engine must rebuild the pattern at its next played step.
    // Raised whenever the played row can change: steps or pulses, reset, load, copy.
    std::array<std::atomic<bool>, trackCount> recomputePattern {};

private:
    using RowBlock = PatternBlock<EuclidSeqData, EuclidSnapshot>;
    static constexpr int specialSlot = 1 << 16;

    void requestAllPatterns() noexcept;
    // After the rows are read: their flags recomputed, every pattern rebuilt.
    void rowsRead();

    EuclidPatternExchange published;
    IdIndexMap specialIndex; // ids the rows do not store the usual way
};
