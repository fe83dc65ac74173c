#pragma once

#include "gui/editor/TooltipComponent.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/TickButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The bottom strip: the "Sync to host pos" toggle and the tooltip line.
class ZelQuintara2_BottomPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuintara2_BottomPanel();
    ~ZelQuintara2_BottomPanel() override;

    void resized() override;
    void layoutChildren() override;
    void updateColourMode() override;
    void updateColours() override;

    // The attachment goes before the toggle it drives.
    void attachSyncToggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    juce::TextButton syncButton { "Sync to host pos" };
    TooltipComponent tooltipLabel;

private:
    juce::SharedResourcePointer<ZelCLAF_TickButton2> tickLook;
    juce::SharedResourcePointer<ZelCLAF_TooltipLabel> tooltipLook;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2_BottomPanel)
};
