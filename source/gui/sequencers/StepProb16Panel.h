#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/FxKnob.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// Sixteen step-probability knobs, one per step column, bound to a prefix's
// family ("seq_prob1" to "seq_prob16").
class StepProb16Panel : public ZelQuintara2_GuiBase,
                        public juce::SettableTooltipClient
{
public:
    explicit StepProb16Panel (int kind);
    ~StepProb16Panel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& idPrefix, double defaultValue);
    void shiftSteps (int direction);
    // Value popups on hover as well as while dragging; the page calls it
    // whenever its visibility changes.
    void enableValuePopups();

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    // "Prob " followed by the whole percentage, rounded down.
    static juce::String probabilityText (double value);

    static constexpr const char* tooltipText = "Sets the step trigger probability 0~100%";

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> knobRects;
    const int kind;
    std::array<FxKnob, StepColumns::numSteps> knobs;
    double defaultValue = 0.0;
    int knobGap = 1;

private:
    void setPopups (bool onHover);

    juce::SharedResourcePointer<ZelCLAF_ProbSlider> look;
    juce::OwnedArray<PolledSliderAttachment> attachments;

    JUCE_DECLARE_WEAK_REFERENCEABLE (StepProb16Panel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepProb16Panel)
};
