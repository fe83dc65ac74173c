#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/OctSlider.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The upper strip of the Acid page: per step a pitch knob with two
// modulation slots, the note name of its pitch and an octave selector.
class AcidSeq_PitchOctx16Panel : public ZelQuintara2_GuiBase
{
public:
    AcidSeq_PitchOctx16Panel();
    ~AcidSeq_PitchOctx16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Pitch with both its slots and octave move together by one step.
    void shiftSteps (int direction);
    // Step i's note label shows the name of its pitch knob's value.
    void showNoteName (int step);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    // The pitch knob's thumb background for the background colour and mode.
    static juce::Colour thumbBackground (juce::Colour background, int colourMode);

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> knobRects, labelRects, octaveRects;

private:
    juce::SharedResourcePointer<ZelCLAF_NoLabelKnob> knobLook;
    juce::SharedResourcePointer<ZelCLAF_OctSlider> octaveLook;
    juce::SharedResourcePointer<ZelCLAF_SeqPitchLabel> labelLook;

public:
    std::array<ZelModulatableKnob, StepColumns::numSteps> pitchKnobs;
    std::array<OctSlider, StepColumns::numSteps> octaveSliders;
    std::array<juce::Label, StepColumns::numSteps> noteLabels;

private:
    juce::OwnedArray<PolledSliderAttachment> octaveAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AcidSeq_PitchOctx16Panel)
};
