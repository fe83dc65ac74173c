#pragma once

#include "gui/controls/BareSlider.h"
#include "gui/controls/ModFlatButtonLookAndFeels.h"
#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/modulation/SahTraceDisplay.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A modulation unit's sample-and-hold page: the held output's trace; the
// source signal (waveform, phase, rate and its Sync, the last three hidden
// for noise); the sampling rate with its Sync, and the smoothing.
class ZelMod_SahPanel : public ZelQuintara2_GuiBase
{
public:
    enum Clock { sourceClock = 0, samplingClock = 1 };
    static constexpr int noiseItemIndex = 4;

    ZelMod_SahPanel (ModSahData& data, int unitIndex);
    ~ZelMod_SahPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndex);

    // The clock's rate knob reads a note value while its Sync is on, hertz otherwise.
    void syncChanged (int clock);
    void updateSourceVisibility();

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void deferredInit() override { display.deferredInit(); }
    void visibilityChanged() override;

    juce::SharedResourcePointer<ZelMod2_CLAF_FlatButton> switchLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_NumbBoxSlider> numberBoxLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_ParamLabel> labelLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_FlatMenu> menuLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_SectionLabel> sectionLook;

    // Waveform, Phase, Rate, Sync, Sampling Rate, Sync, Smooth.
    std::array<juce::Rectangle<int>, 7> captionAreas, controlAreas;
    std::array<juce::Rectangle<int>, 2> titleAreas;

    ZelSah_WaveDispPanel display;
    BareSlider sourcePhaseKnob, sourceRateKnob, samplingRateKnob;
    juce::TextButton sourceSync, samplingSync;
    ZelComboBox waveChooser { {} };
    BareSlider smoothKnob;
    const juce::Colour unitColour;
    std::array<juce::Label, 7> captions;
    std::array<juce::Label, 2> titles;

private:
    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    juce::OwnedArray<PolledButtonAttachment> buttonAttachments;
    std::unique_ptr<PolledComboBoxAttachment> chooserAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMod_SahPanel)
};
