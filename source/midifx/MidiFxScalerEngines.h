#pragma once

#include "midifx/MidiFxProcBase.h"

#include <array>

class MidiFxScaleData;
class MidiFxScale2Data;

// Scaler: maps each pitch class through the user's map (an entry of -1 drops
// the note), read relative to the root, or absolutely and then transposed by
// the root (root shift). The root is modulatable.
class ZelMidiFX_ScalerEngine : public ZelMidiFxProcBase
{
public:
    using Map = std::array<int, 12>;

    explicit ZelMidiFX_ScalerEngine (MidiFxScaleData* model);

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    // The note n maps to, or -1 when the map drops it.
    static int mapNote (const Map& map, int n, int root, bool rootShift) noexcept;

private:
    MidiFxScaleData* data;
    Map staging {}, active {};
};

// Second scaler: moves each note to the nearest allowed pitch of a key mask.
// It never drops an added note; a step event pushed below 0 becomes a rest.
class ZelMidiFX_Scaler2Engine : public ZelMidiFxProcBase
{
public:
    using Map = std::array<int, 12>;

    explicit ZelMidiFX_Scaler2Engine (MidiFxScale2Data* model);

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

    static int mapNote (const Map& map, int n, int root, bool rootShift) noexcept;

private:
    MidiFxScale2Data* data;
    Map map {};
};
