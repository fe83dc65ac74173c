#pragma once

#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The section selector: four icon buttons choosing the lower section
// (modulation, snapshots, MIDI trigger, MIDI map).
class BottomModSelPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numSections = 4;

    BottomModSelPanel();
    ~BottomModSelPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    std::array<juce::TextButton, numSections> buttons;

private:
    juce::SharedResourcePointer<ZelCLAF_SvgIconButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomModSelPanel)
};
