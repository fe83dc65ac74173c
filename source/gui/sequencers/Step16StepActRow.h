#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/BareSlider.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/StepButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>
#include <memory>

// One step's action on the Step16 page: eight radio buttons (normal, divide
// or repeat by 2, 3 or 4, mute, skip, reverse, reset) over a hidden slider
// that carries "step16_stepact" N, and the DIV/MUL toggle of
// "step16_stepactdivmul" N, which turns "/2" into "x2" and so on.
class Step16Seq_StepActUnit : public ZelQuintara2_GuiBase
{
public:
    Step16Seq_StepActUnit();
    ~Step16Seq_StepActUnit() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int stepIndex);

    void onActionClicked (int action);
    void onActionValueChange();
    void onDivMulClicked() { updateDivMulLabels(); }
    void updateDivMulLabels();

    // The action 0..7 and the toggle, as the row's shift reads and writes them.
    int getAction() const;
    void setStep (int action, bool multiply);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    static constexpr int radioGroup = 1000;
    static constexpr int numActions = 8;

private:
    juce::SharedResourcePointer<ZelCLAF_Step16StepActButton> buttonLook;
    juce::SharedResourcePointer<ZelCLAF_MulDivButton> toggleLook;

public:
    BareSlider actionSlider;
    std::array<MappableButton, numActions> actionButtons;
    MappableButton divMulToggle;

private:
    std::unique_ptr<PolledSliderAttachment> actionAttachment;
    std::unique_ptr<PolledButtonAttachment> divMulAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepActUnit)
};

// The step-action row: one cell per step column.
class Step16Seq_StepAct16Panel : public ZelQuintara2_GuiBase
{
public:
    Step16Seq_StepAct16Panel();

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Each step's action and DIV/MUL toggle move together by one step.
    void shiftSteps (int direction);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> cellRects;
    std::array<Step16Seq_StepActUnit, StepColumns::numSteps> cells;

private:
    juce::CriticalSection rowLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Step16Seq_StepAct16Panel)
};
