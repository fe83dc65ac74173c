#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/BareSlider.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/StepButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// A Dark step's two three-way settings: whether it plays ("On", "Off",
// "Skip": "darkseq_buttona" N) and how the sequence goes on after it
// ("Cont", "Jump", "Stop": "darkseq_buttonb" N). Each column is a radio group
// over a hidden slider that carries the parameter.
class DarkSeq_StepButton : public ZelQuintara2_GuiBase
{
public:
    DarkSeq_StepButton();
    ~DarkSeq_StepButton() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int stepIndex);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    static constexpr int triggerGroup = 1000, flowGroup = 1001;

private:
    juce::SharedResourcePointer<ZelCLAF_StepButton2> look;

public:
    std::array<MappableButton, 3> triggerButtons, flowButtons;
    BareSlider buttonASlider, buttonBSlider;

private:
    void wireColumn (std::array<MappableButton, 3>& buttons, juce::Slider& slider);

    juce::OwnedArray<PolledSliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_StepButton)
};

// One step of the Dark page: its number and light, a lock, the name of its
// note, the pitch knob with its two modulation slots and the step buttons.
class DarkSeq_StepUnit : public ZelQuintara2_GuiBase
{
public:
    DarkSeq_StepUnit();
    ~DarkSeq_StepUnit() override;

    void setStepIndex (int index);
    void attachParameters (juce::AudioProcessorValueTreeState& state, int stepIndex);
    void setLed (bool on);
    bool isLedLit() const;
    void onPitchChanged();
    // The note label shows the name of the pitch in the page's knob range.
    void showNoteName();
    // Wheel steps of one semitone over the page's knob range, or none.
    void setPitchSnap (bool on);

    // The note a pitch value 0..1 names over knobRange + 1 octaves: 0 to 60.
    static int noteNumberOf (double pitchValue, int knobRange);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

private:
    // The page's knob range; -1 outside a Dark page.
    int pageKnobRange() const;

    juce::SharedResourcePointer<ZelCLAF_NoLabelKnob> knobLook;
    juce::SharedResourcePointer<ZelCLAF_StepLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_LockButton2> lockLook;

public:
    juce::DrawableRectangle ledShape;
    juce::Colour ledOffColour { 0xff292929 }, ledOnColour { 0xffdddddd };
    ZelModulatableKnob pitchKnob;
    juce::Label noteLabel, stepLabel;
    DarkSeq_StepButton stepButtons;
    juce::TextButton lockButton { "Lock" };
    int stepIndex = 0;

private:
    std::unique_ptr<PolledButtonAttachment> lockAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_StepUnit)
};
