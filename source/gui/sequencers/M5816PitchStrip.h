#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/ModulatableKnob.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The pitch row of the M5816 page: per step a pitch knob with two
// modulation slots and, below it, the note name of its value.
class M5816Seq_Pitchx16Panel : public ZelQuintara2_GuiBase
{
public:
    M5816Seq_Pitchx16Panel();
    ~M5816Seq_Pitchx16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Step i's label shows the note name of its knob's value.
    void showNoteName (int step);
    // Knob values with both slots, one step left (0) or right (other values).
    void shiftSteps (int direction);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> knobRects, labelRects;

private:
    juce::SharedResourcePointer<ZelCLAF_NoLabelKnob> knobLook;
    juce::SharedResourcePointer<ZelCLAF_SeqPitchLabel> labelLook;

public:
    std::array<ZelModulatableKnob, StepColumns::numSteps> pitchKnobs;
    std::array<juce::Label, StepColumns::numSteps> noteLabels;

    // Main value and both slots of every knob, as the shift reads them.
    using KnobValues = std::array<double, 5>;
    std::array<KnobValues, StepColumns::numSteps> shiftBuffer {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (M5816Seq_Pitchx16Panel)
};
