#pragma once

#include "sequencers/PatternBlock.h"

// One Acid snapshot: sixteen steps of pitch, octave, accent, slide and on, each with a
// two-slot modulation routing, and a probability. Routing element 2(N-1) is slot 1 and
// 2(N-1)+1 slot 2 of step N.
struct AcidSnapshot : PatternRows::RowBase<AcidSnapshot>
{
    static constexpr int numSteps = 16;

    explicit AcidSnapshot (int rowIndex) : RowBase (rowIndex) { PatternRows::resetRow (*this); }
    AcidSnapshot& operator= (const AcidSnapshot& other) noexcept { PatternRows::copyRow (*this, other); return *this; }

    static void describe (PatternRows::Builder<AcidSnapshot>& t, AcidSnapshot& r);

    std::atomic<float> pitch[numSteps] {};
    std::atomic<float> pitchDepth[2 * numSteps] {};
    std::atomic<int> pitchSource[2 * numSteps] {};
    std::atomic<bool> pitchModActive[numSteps] {};

    std::atomic<float> octave[numSteps] {};
    std::atomic<float> octaveDepth[2 * numSteps] {};
    std::atomic<int> octaveSource[2 * numSteps] {};
    std::atomic<bool> octaveModActive[numSteps] {};

    std::atomic<float> accent[numSteps] {};
    std::atomic<float> accentDepth[2 * numSteps] {};
    std::atomic<int> accentSource[2 * numSteps] {};
    std::atomic<bool> accentModActive[numSteps] {};

    std::atomic<float> slide[numSteps] {};
    std::atomic<float> slideDepth[2 * numSteps] {};
    std::atomic<int> slideSource[2 * numSteps] {};
    std::atomic<bool> slideModActive[numSteps] {};

    std::atomic<bool> on[numSteps] {};
    std::atomic<float> onDepth[2 * numSteps] {};
    std::atomic<int> onSource[2 * numSteps] {};
    std::atomic<bool> onModActive[numSteps] {};

    std::atomic<float> probability[numSteps] {};
};

// The Acid pattern: twelve snapshot rows, the 416 parameter ids, the "Acid_Snapshot" tree.
class AcidSeqData : public PatternBlock<AcidSeqData, AcidSnapshot>
{
public:
    // The routed values of a step, for updateModActiveFlag.
    enum class Value { pitch, octave, accent, slide, on };

    AcidSeqData();

    void describeParameters (ParameterList& list, AcidSnapshot& r);

    // Recomputes the flag of one routed value of one step (0..15) of one row.
    void updateModActiveFlag (Value value, int step, int row);

    // Keeps a copy of the loaded tree in snapshotTree (until the next write), then reads
    // the rows from it.
    void readFromValueTree (juce::ValueTree tree);
    // From a document the copy keeps the element's own properties (what a save
    // writes again), not its rows.
    void readFromDocument (const CheckedXmlDocument& document, int element);
};
