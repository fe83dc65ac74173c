#pragma once

#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The step recorder's panel in the bottom slot: the sixteen target-step
// buttons and a close button that switches step recording off.
class ZelQuin2_StepRecPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numSteps = 16;

    ZelQuin2_StepRecPanel();
    ~ZelQuin2_StepRecPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Turns on the button of the step (clamped to 0..15) without notification.
    void selectStep (int step);
    int getSelectedStep() const;

    std::array<juce::TextButton, numSteps> stepButtons;
    juce::TextButton closeButton { "X" };

private:
    juce::SharedResourcePointer<ZelCLAF_PresetButton2> stepLook;
    juce::SharedResourcePointer<ZelCLAF_CloseButton> closeLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_StepRecPanel)
};
