#pragma once

#include "gui/controls/PolledAttachments.h"
#include "parameters/ParameterText.h"

#include "gui/controls/MappableControls.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/RadioSelector.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The clock type of every sequencer: "-" normal, "T" triplet, "D" dotted notes.
class ClockTypeButton : public ZelRadioSelector
{
public:
    ClockTypeButton();

    void resized() override;
    void layoutChildren() override;

    juce::Array<juce::Rectangle<int>> buttonRects;
};

// The clock settings all six sequencers share: the clock rate as a number
// box, the clock type, the MIDI output channel, and two momentary buttons that
// restart the clock or re-synchronise it with the host's song position.
class ClockSetPanel : public juce::Component
{
public:
    ClockSetPanel();
    ~ClockSetPanel() override;

    // Binds the controls; called once, after construction.
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateColourMode (int mode);
    int getColourMode() const noexcept { return colourMode; }

    void paint (juce::Graphics&) override;
    void resized() override;

    // The clock knob's text for a value: "8/1" (0) .. "1/64" (9), out-of-range values clamped.
    static juce::String clockText (double value);

    static constexpr int numClockTexts = ParameterText::numClockTexts;

private:
    juce::SharedResourcePointer<ColourTheme> theme;
    juce::SharedResourcePointer<ZelCLAF_NumbBoxSliderNoLabel> numberBoxLook;
    juce::SharedResourcePointer<ZelCLAF_MacroButtonLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_SeqStepMenu> menuLook;
    juce::SharedResourcePointer<ZelCLAF_ReButton> reButtonLook;
    int colourMode = 0;

public:
    juce::Label clockLabel;
    MappableSlider clockKnob;
    ClockTypeButton clockType;
    ZelComboBox channelBox { "Sets the output midi channel" };
    std::array<MomentaryButton, 2> reButtons; // "Re-Start", "Re-Sync"

private:
    juce::Colour themeColour (int entry) const { return theme->forMode (entry, colourMode); }

    std::unique_ptr<PolledSliderAttachment> knobAttachment;
    std::vector<std::unique_ptr<PolledButtonAttachment>> buttonAttachments;
    std::unique_ptr<PolledComboBoxAttachment> channelAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockSetPanel)
};
