#pragma once

#include "gui/controls/AreaDrawablePath.h"
#include "gui/controls/BareSlider.h"
#include "gui/controls/FxKnob.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The sixteen chain steps, each the snapshot it plays; only the steps the
// chain uses take input.
class ZelQuin2_ChainerStepPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numSteps = 16;

    ZelQuin2_ChainerStepPanel();
    ~ZelQuin2_ChainerStepPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Boxes 0..last take input; the others are disabled and show no number.
    void setEnabledSteps (int last);
    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    juce::Array<juce::Rectangle<int>> cells;
    std::array<BareSlider, numSteps> boxes;

private:
    juce::SharedResourcePointer<ZelCLAF_ChainerStepNumbBoxSliderl> boxLook;
    juce::OwnedArray<PolledSliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_ChainerStepPanel)
};

// The strip above the chain steps that marks the playing one. It follows the
// chainer position (-1 for none) only while it is on screen.
class ZelQuin2_ChainerPlayPosBar : public juce::Component,
                                   private juce::Value::Listener
{
public:
    ZelQuin2_ChainerPlayPosBar (juce::Colour barColour, juce::Colour markerColour, juce::Value position);
    ~ZelQuin2_ChainerPlayPosBar() override;

    void resized() override;
    void paint (juce::Graphics&) override;

    // The cell marked for a position text: none below 0, the last one above 15.
    static int markedCell (const juce::var& position);
    void showPosition();

    juce::Array<juce::Rectangle<float>> cells;
    juce::Colour barColour, markerColour;
    AreaDrawablePath marker;

private:
    void valueChanged (juce::Value&) override { showPosition(); }

    juce::Path path;
    juce::Value position;
};

// The snapshot chainer: on/off, chain length, sequencer steps per chain step,
// the chain's snapshots and the playing chain step.
class ZelQuin2_SnapChainerMainPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuin2_SnapChainerMainPanel (juce::Value chainerPosition);
    ~ZelQuin2_SnapChainerMainPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    static juce::String sizeText (double value);
    static juce::String stepIncText (double value);

private:
    juce::SharedResourcePointer<ZelCLAF_SnapButtonLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_EuclidPowerButton> powerLook;
    juce::SharedResourcePointer<ZelCLAF_NumbBoxSliderNoLabel> knobLook;

public:
    juce::Array<juce::Rectangle<int>> cells;
    juce::Label titleLabel, sizeLabel, incLabel;
    MappableButton powerButton;
    FxKnob sizeKnob, incKnob;
    ZelQuin2_ChainerStepPanel stepRow;
    ZelQuin2_ChainerPlayPosBar playBar;

private:
    std::unique_ptr<PolledButtonAttachment> powerAttachment;
    juce::OwnedArray<PolledSliderParameterAttachment> knobAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_SnapChainerMainPanel)
};
