#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The pitch row of the Step16 page: sixteen vertical pitch bars, each with
// its two modulation slots and the note name below. The row takes the mouse
// for its bars and hands each press and drag to the bar under the pointer,
// so one drag across the row draws the pitches of every step it crosses.
class Step16Seq_Pitchx16Panel : public ZelQuintara2_GuiBase,
                                public juce::SettableTooltipClient
{
public:
    Step16Seq_Pitchx16Panel();
    ~Step16Seq_Pitchx16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Each pitch moves with both its slots.
    void shiftSteps (int direction);
    // Label i shows the note name of bar i's value.
    void onPitchValueChange (int step);

    // The bar of the first step whose bar rectangle holds the point, or none.
    FxKnob* findStepAt (juce::Point<int> point);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> barRects, labelRects;
    int rowMiddle = 0, dragLeft = 0, dragRight = 0;
    FxKnob* currentBar = nullptr;

private:
    juce::SharedResourcePointer<ZelCLAF_Step16StepSlider> barLook;
    juce::SharedResourcePointer<ZelCLAF_SeqPitchLabel> labelLook;

public:
    std::array<ZelModulatableKnob, StepColumns::numSteps> pitchControls;
    std::array<juce::Label, StepColumns::numSteps> noteLabels;

private:
    // The events go to the bar in its own coordinates, so it takes the value
    // under the pointer.
    static void forward (FxKnob* bar, const juce::MouseEvent& e, void (juce::Component::*handler) (const juce::MouseEvent&));

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_Pitchx16Panel)
};
