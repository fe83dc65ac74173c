#pragma once

#include "midifx/MidiFxProcBase.h"

class MidiFxOctData;
class MidiFxTranspData;

// Octave: every live note up or down by -2..+2 octaves; modulated amounts are
// scaled by 4.5 and floored.
class ZelMidiFX_OctEngine : public ZelMidiFxProcBase
{
public:
    explicit ZelMidiFX_OctEngine (MidiFxOctData* model) : data (model) {}

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

private:
    MidiFxOctData* data;
};

// Transpose: every live note by -12..+12 semitones, from the parameter (scaled
// by 24.5 and floored when modulated) or, in MIDI-control mode, from the last
// key of the block inside the 25-key range.
class ZelMidiFX_TranspEngine : public ZelMidiFxProcBase
{
public:
    explicit ZelMidiFX_TranspEngine (MidiFxTranspData* model) : data (model) {}

    void processNotes (juce::MidiBuffer&, StepEvents&, Notes&, Notes&, const juce::dsp::AudioBlock<float>&,
                       const std::vector<MidiInputEvent>&, double, int, int) override;

private:
    MidiFxTranspData* data;
};
