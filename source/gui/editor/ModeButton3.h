#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The sequencer-mode selector: six radio buttons "ACID" .. "EUCLID" on the
// parameter "seq_mode" through a hidden slider. A click moves the parameter;
// a change of the parameter (the host's automation too) moves the button;
// both show the page of the chosen sequencer.
class ModeButton3 : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numModes = 6;

    ModeButton3();
    ~ModeButton3() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateColourMode() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    // Binds the hidden slider to "seq_mode", then shows the stored mode's
    // button and page.
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    int getCurrentIndex() const noexcept { return currentIndex; }
    juce::TextButton& getButton (int index) { return buttons[(size_t) index]; }

    const juce::StringArray names { "ACID", "DARK", "M5816", "STEP16", "HEXA", "EUCLID" };

private:
    void showPage();

    juce::SharedResourcePointer<ZelCLAF_SeqModeButton3> look;
    int currentIndex = 0;
    juce::Slider slider;
    std::array<juce::TextButton, numModes> buttons;
    std::vector<std::unique_ptr<PolledSliderAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton3)
};
