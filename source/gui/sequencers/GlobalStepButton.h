#pragma once

#include "gui/controls/RadioSelector.h"

// Chooses whether velocity (or gate) comes from the control panel's global
// knob ("Global") or from the pages' per-step controls ("Step"). Every change
// of its parameter pushes the mode to the sequencer pages and to the control
// panel it sits in, whose global knob it disables while "Step" is chosen.
class GlobalStepButton : public ZelRadioSelector
{
public:
    GlobalStepButton();

    // "seqctrl_velo_globalstep" (velocity) or "seqctrl_gate_globalstep"
    // (gate). The mode is pushed again 500 ms later, once the editor stands.
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId) override;

    // 0 global, 1 per step.
    int getMode() const;
    // 0 velocity, 1 gate.
    int getKind() const noexcept { return kind; }
    // Pushes the current mode to the pages and the enclosing control panel.
    void applyMode (int kind);

    void resized() override;
    void layoutChildren() override;

    static constexpr int delayedApplyMilliseconds = 500;
    juce::Array<juce::Rectangle<int>> buttonRects;

private:
    int kind = 0;
};
