#pragma once

#include "gui/sequencers/M5816StepActStrip.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/StepButtonLookAndFeels.h"

// The small window, inside a call-out box at its cell, in which one M5816
// step's action is edited: the step count, a toggle under each sub-step and
// a join toggle straddling each pair of neighbouring sub-steps, over a
// picture of the bars kept at the density it is shown at. Bound to the same parameters as its cell; 30 ms after
// the last change it redraws itself and its cell. It refers to the cell only
// while the cell exists.
class M5816Seq_StepActUnit::StepActPopupWndw : public ZelQuintara2_GuiBase
{
public:
    StepActPopupWndw (int colourMode, M5816Seq_StepActUnit* cell);
    ~StepActPopupWndw() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int step);

    void resized() override;
    void paint (juce::Graphics&) override;
    void timerCallback (int timerId) override;
    // Taken out of its editor, it lets go of the parameters: a host removing
    // the plug-in deletes the processor before the box is deleted.
    void parentHierarchyChanged() override;

    // Layout results.
    juce::Rectangle<int> barArea;
    juce::Array<juce::Rectangle<int>> blockRects;
    juce::Array<bool> shownOnFlags, shownJoinFlags;

    // The bars' picture, at the density the window is shown at.
    const juce::Image& getPicture() const noexcept { return image; }

    juce::Label countLabel;
    juce::TextButton closeButton;
    StepActionControls controls;

private:
    void renderSubSteps();

    juce::SharedResourcePointer<ZelCLAF_ParamLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_SeqStepMenu> menuLook;
    juce::SharedResourcePointer<ZelCLAF_StepActButton> buttonLook;
    juce::SharedResourcePointer<ZelCLAF_CloseButton> closeLook;

    juce::CriticalSection windowLock;
    juce::Image image;
    float pictureScale = 1.0f;
    juce::Component::SafePointer<M5816Seq_StepActUnit> owner;
    bool shownInEditor = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepActPopupWndw)
};
