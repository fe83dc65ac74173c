#pragma once

#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// Chooses whether velocity (or gate) comes from the global knob ("Global") or
// from the pages' per-step controls ("Step"). A change of its parameter tells
// the sequencer-mode panel, which enables or disables the per-step controls.
class GlobalStepButton : public ZelQuintara2_GuiBase
{
public:
    GlobalStepButton();
    ~GlobalStepButton() override;

    void resized() override;
    void updateColourMode() override;

    // "seqctrl_velo_globalstep" (velocity) or "seqctrl_gate_globalstep" (gate).
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    // 0 global, 1 per step.
    int getMode() const;
    // Pushes the mode to the pages.
    void applyMode();

    std::array<juce::TextButton, 2> buttons;

private:
    void choose (int index);

    juce::SharedResourcePointer<ZelCLAF_SeqDirButton> look;
    juce::Slider hiddenSlider;
    int kind = 0;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalStepButton)
};
