#pragma once

#include "midifx/MidiFxProcBase.h"

#include <array>

class MidiFxNoteChanceData;

// Note Chance: a target note (in the target range, with its key switched on)
// passes with the given chance; one that loses the draw is silenced (velocity
// 0) but keeps its Note On and Note Off.
class ZelMidiFX_TrigChanceEngine : public ZelMidiFxProcBase
{
public:
    explicit ZelMidiFX_TrigChanceEngine (MidiFxNoteChanceData* model);

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    // First target note and end note (exclusive) of the block.
    juce::Range<int> targetRange (const juce::dsp::AudioBlock<float>& modBlock) const noexcept;

    juce::Random random;

private:
    MidiFxNoteChanceData* data;
    std::array<bool, 12> keys {};
};
