#pragma once

#include "gui/controls/FxKnob.h"
#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/MacroFlatKnobLookAndFeels.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/modulation/LfoWaveDisplay.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "parameters/ParameterText.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ModLfoData;

// The LFO's Rate as its knob shows it: the note value when synced, otherwise
// the frequency in Hz padded with blanks to five characters.
juce::String lfoRateText (double value, bool synced);

// The row of eight waveform toggles and the hidden slider that carries the
// waveform parameter.
class LFO_WaveformButton : public ZelQuintara2_GuiBase
{
public:
    explicit LFO_WaveformButton (int unitIndex);
    ~LFO_WaveformButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColours() override;
    void handleAsyncUpdate() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    juce::SharedResourcePointer<ZelCLAF_WaveformButton> waveLook;
    int selectedIndex = 0;
    const int unit;
    std::array<juce::TextButton, 8> buttons;
    juce::Slider waveSlider;
    const juce::StringArray& waveNames = ParameterText::namesOf (ParameterText::Format::lfoWave);

private:
    void requestRender();

    std::unique_ptr<PolledSliderAttachment> attachment;
};

// A modulation unit's LFO page: waveform row, shape display with the moving
// phase line, Sync/Invert/Square/Saturate, Rate/Offset/Phase/Jitter knobs,
// Width slider and Smooth knob.
class LfoUnitPanel : public ZelQuintara2_GuiBase
{
public:
    LfoUnitPanel (ModLfoData& data, int unitIndex);
    ~LfoUnitPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndex);

    // What the shape display draws, read from the controls now.
    LfoShapeSettings shapeSettings() const;

    void visibilityChanged() override;
    // Whether the window that holds the panel shows it: the phase light runs
    // only then (and while the panel itself is visible).
    void setOnScreen (bool onScreen);
    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void timerCallback (int timerId) override;

    static constexpr int renderTimer = 0, phaseTimer = 1;

    juce::SharedResourcePointer<ZelCLAF_FlatKnob> knobLook;
    juce::SharedResourcePointer<ZelCLAF_LfoButton> buttonLook;
    juce::SharedResourcePointer<ZelCLAF_SliderLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_SmthSlider> smoothLook;
    juce::SharedResourcePointer<ZelCLAF_HoriSlider> widthLook;

    LFO_WaveformButton waveSelector;
    FxKnob rateKnob, phaseKnob, offsetKnob, jitterKnob, widthSlider, smoothKnob;
    juce::TextButton syncButton, invertButton, squareButton, saturateButton;
    juce::Label widthLabel;
    LfoWaveDispPanel display;
    const juce::Colour unitColour;
    const int unit;

private:
    void startRender() { startTimer (renderTimer, 10); }

    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    juce::OwnedArray<PolledButtonAttachment> buttonAttachments;
    ModLfoData* data;
    juce::Value phaseValue;
    float lastPhase = 0.0f;
    // Until its window says otherwise (a panel on its own counts as shown).
    bool onScreen = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoUnitPanel)
};
