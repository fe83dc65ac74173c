#pragma once

#include "gui/controls/ShowingTimerGate.h"
#include "gui/theme/ArrowWindowButtonLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/StepModeButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>

// The step recorder's panel in the bottom slot: the step the next played note
// writes (sixteen radio buttons that follow the processor as it advances), an
// on-screen keyboard on the processor's keyboard state whose keys record too,
// and a close button that switches the menu bar's StepRec toggle off.
class ZelQuin2_StepRecPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numSteps = 16;
    static constexpr int lowestKey = 24, highestKey = 84;

    explicit ZelQuin2_StepRecPanel (juce::MidiKeyboardState& keyboardState);
    ~ZelQuin2_StepRecPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Turns on the button of the step (clamped to 0..15) without notification.
    void selectStep (int step);
    int getSelectedStep() const;

private:
    juce::SharedResourcePointer<ZelCLAF_CloseButton> closeLook;
    juce::SharedResourcePointer<ZelCLAF_MenuLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_StepRecButton> stepLook;
    juce::SharedResourcePointer<ZelCLAF_StepRecLabel> noteLabelLook;

public:
    juce::MidiKeyboardComponent keyboard;
    juce::Label notice { {}, "Step Recorder will work for Acid, M5816 and Step16 sequencers" },
        title { {}, "Step Recorder" }, noteLabel { {}, "You can set the step note\nfrom a midi keyboard input" };
    juce::TextButton closeButton { "Close" };
    std::array<juce::TextButton, numSteps> stepButtons;
    juce::Label firstHint { {}, "1, Click target step button." }, secondHint { {}, "2, Preses a Midi keyboard key." };

private:
    const std::unique_ptr<ShowingTimerGate> keyboardTimer = ShowingTimerGate::forKeyboard (keyboard);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_StepRecPanel)
};
