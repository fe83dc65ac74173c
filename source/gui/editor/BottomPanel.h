#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/editor/TooltipComponent.h"
#include "gui/theme/GraphicLabelLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/TickButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The bottom strip: the "Sync to host pos" toggle, an information icon and
// the line that shows the tooltip of whatever is under the mouse.
class ZelQuintara2_BottomPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuintara2_BottomPanel();
    ~ZelQuintara2_BottomPanel() override;

    void resized() override;
    void updateColourMode() override;
    void updateColours() override;
    void layoutChildren() override;

    // The main panel binds the toggle; an earlier binding is dropped first.
    void attachSyncToggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

private:
    juce::SharedResourcePointer<ZelCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<ZelCLAF_TooltipLabel> tooltipLook;
    juce::SharedResourcePointer<ZelCLAF_TickButton2> tickLook;

public:
    juce::Rectangle<int> infoArea, tooltipArea;
    juce::Label infoLabel;
    juce::TextButton syncButton { "Sync to host pos" };
    TooltipComponent tooltipDisplay;

private:
    std::unique_ptr<PolledButtonAttachment> syncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2_BottomPanel)
};
