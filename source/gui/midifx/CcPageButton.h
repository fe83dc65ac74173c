#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

// The Midi CC unit's page switch: "1" and "2", a radio pair. A click shows
// that page and sets "fx_ccctrl_page" through a hidden slider; a change of the
// parameter from elsewhere (host, undo, a loaded state, the first read) lights
// its button and shows its page too.
class CcPageButton : public ZelQuintara2_GuiBase
{
public:
    CcPageButton();
    ~CcPageButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    // Lights the button of the slider's page, without notification, and
    // shows that page.
    void showSliderPage();

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void updateColourMode() override;

    juce::SharedResourcePointer<ZelCLAF_PageButton> pageLook;
    int currentPage = 0;
    juce::Slider pageSlider;
    std::array<juce::TextButton, 2> pageButtons;
    const juce::StringArray pageNames { "1", "2", "3", "4" };

private:
    void applyColours();
    void showPage (int page);

    std::unique_ptr<PolledSliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcPageButton)
};
