#pragma once

#include "gui/controls/BareSlider.h"
#include "gui/controls/ModFlatButtonLookAndFeels.h"
#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/modulation/ProbLfoTraceDisplay.h"
#include "gui/modulation/ProbLfoWaveSliders.h"
#include "gui/modulation/TwoValueSliderAttachment.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class ModProbLfoData;

// The range labels: a rate bound as its frequency, 0.01Hz to 20Hz (synced,
// as the note value the engine draws from it), and a phase bound as a
// percentage of three digits, 000% to 100%.
juce::String probLfoRateRangeText (float value, bool synced = false);
juce::String probLfoPhaseRangeText (float value);

// A modulation unit's probability-LFO page: the eight wave probabilities,
// the output trace, Rate with Sync, Phase, the Phi, Exp and Sat switches, and
// the random rate and phase ranges, each with its switch and its bounds.
class ZelMod_ProbLfoPanel : public ZelQuintara2_GuiBase
{
public:
    enum RangeGroup { rateGroup = 0, phaseGroup = 1 };

    ZelMod_ProbLfoPanel (ModProbLfoData& data, int unitIndex);
    ~ZelMod_ProbLfoPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndex);

    void setRangeEnabled (int group, bool on);
    void updateRangeLabels (int group, bool on);
    void syncChanged();

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void deferredInit() override { display.deferredInit(); }
    void visibilityChanged() override;
    void handleAsyncUpdate() override { updateColours(); }
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    juce::SharedResourcePointer<ZelMod2_CLAF_ParamLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_LfoButton> toggleLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_NumbBoxSlider> numberBoxLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_PowerButton> powerLook;

    juce::Array<juce::Rectangle<int>> captionAreas, controlAreas;
    juce::Path separator;

    BareSlider rateRange, phaseRange;
    juce::TextButton rateRangeSwitch, phaseRangeSwitch;
    std::array<juce::Label, 6> captions;
    std::array<juce::Label, 2> titles;
    // Rate minimum, rate maximum, phase minimum, phase maximum.
    std::array<juce::Label, 4> valueLabels;
    BareSlider rateKnob, phaseKnob;
    juce::TextButton syncButton, phiButton, expButton, satButton;
    ZelProbLFO_WaveDispPanel display;
    std::unique_ptr<ZelProbLFO_WaveProbSliderPanel> probSliders;

    const juce::Colour unitColour;

private:
    juce::Slider& rangeSlider (int group) { return group == rateGroup ? rateRange : phaseRange; }
    juce::Button& rangeSwitch (int group) { return group == rateGroup ? rateRangeSwitch : phaseRangeSwitch; }

    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    juce::OwnedArray<TwoValueSliderAttachment> rangeAttachments;
    juce::OwnedArray<PolledButtonAttachment> buttonAttachments;
    ModProbLfoData* data;
    juce::Rectangle<int> laidOutFor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMod_ProbLfoPanel)
};
