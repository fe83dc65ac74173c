#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/PolledAttachments.h"
#include "gui/controls/ShowingTimerGate.h"
#include "gui/sequencers/DarkRndPanel.h"
#include "gui/sequencers/DarkStepUnit.h"

#include <array>
#include <memory>

// One half of the Dark page: the randomise strip and eight step units,
// steps 1 to 8 (upper) or 9 to 16 (lower).
class DarkSeq_UpperBottomPanel : public ZelQuintara2_GuiBase
{
public:
    explicit DarkSeq_UpperBottomPanel (bool isUpper);

    void assignStepNumbers (bool isUpper);
    void attachParameters (juce::AudioProcessorValueTreeState& state, bool isUpper);
    // Unit index 0..7 lit or unlit; a negative index puts out every light.
    void setStepLed (int index, bool on = false);
    void updatePitchNoteNames();
    // The mouse wheel moves the pitch knobs one semitone at a time, or freely.
    void setPitchSnap (bool on);
    bool isPitchSnapOn() const noexcept { return stepUnits[0].pitchKnob.knob.steppingEnabled; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    const bool isUpper;
    std::array<DarkSeq_StepUnit, 8> stepUnits;
    DarkSeq_RndPanel rndPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkSeq_UpperBottomPanel)
};

// The Dark sequencer's page: two halves of eight steps, one above the other,
// each in a thin rounded outline. The step lights follow the playing step.
class ZelQuin2_DarkPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuin2_DarkPanel (juce::Value& currentStep);
    ~ZelQuin2_DarkPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updatePitchNoteNames();
    void setPitchSnap (bool on);
    // Row 0 pitch, 1 trigger buttons, 2 flow buttons (of one half), 3 all
    // unlocked rows; mode 0 randomise, 1 initialise. One undo step; nothing
    // outside an editor.
    void requestRandomise (int row, int mode, bool upper);

    void valueChanged (juce::Value&) override;
    // Lights step s (-1 none, clamped to -1..15) and puts out the last one.
    void showPlayingStep (int step);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    juce::DrawablePath outlineShape;
    DarkSeq_UpperBottomPanel upperHalf { true }, lowerHalf { false };
    juce::Value currentStep;
    int lastStep = -1;
    // Carries "darkseq_knobrng" (octaves - 1), which the note names and wheel steps follow.
    juce::Slider knobRangeSlider;
    juce::Path outlinePath;

private:
    std::unique_ptr<PolledSliderParameterAttachment> knobRangeAttachment;
    // Shown again (a page brought back, an editor opened while playing), the
    // light reads the step as it is now: it missed the changes while hidden.
    ShowingTimerGate shownAgain { *this, [this] (bool showing) { if (showing) valueChanged (currentStep); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_DarkPanel)
};
