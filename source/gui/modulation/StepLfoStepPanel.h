#pragma once

#include "gui/controls/BareSlider.h"
#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/controls/ModSliderLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/StepLfoControlLookAndFeels.h"
#include "gui/modulation/StepLfoSteps.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A step's level slider, knowing its step.
class IndexSlider : public juce::Slider
{
public:
    // Made without the text box it would only throw away.
    IndexSlider() : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox) {}

    int stepIndex = 0;
};

// The step LFO's sixteen steps side by side: each slot draws the step's wave
// at its level. Levels are drawn with the mouse across the slots, waves are
// dropped from the palette, and a lamp marks the step the engine plays.
class ZelStepLfo_StepPanel : public ZelQuintara2_GuiBase,
                             public juce::SettableTooltipClient,
                             public juce::DragAndDropTarget
{
public:
    ZelStepLfo_StepPanel();
    ~ZelStepLfo_StepPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& waveStem,
                           const juce::String& levelStem);

    void createStateTree();
    void writeStateTree();
    void readStateTree (const juce::ValueTree& tree);
    juce::ValueTree& getStateTree() noexcept { return waveTree; }

    // Rotates the window's waves and levels one step: direction 0 towards
    // the window's start, anything else towards its end.
    void shiftSteps (int direction, int start, int size);
    void setStepLocks (const std::array<bool, StepLfoSteps::numSteps>& locks) { lockFlags = locks; }
    bool isStepLocked (int step) const { return juce::isPositiveAndBelow (step, StepLfoSteps::numSteps) && lockFlags[(size_t) step]; }
    const juce::RectangleList<int>& getStepSlots() const noexcept { return stepSlots; }
    int getPlayingStep() const noexcept { return playingStep; }

    // The slots of a w x h editor: 16 side by side, centred, 2 pixels apart.
    static juce::RectangleList<int> slotsFor (int width, int height);

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void deferredInit() override;
    void updateColours() override;
    void layoutChildren() override;
    void handleAsyncUpdate() override;
    void valueChanged (juce::Value&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails&) override;

    // The wave a drag description names, or -1.
    int waveOfDescription (const juce::var& description) const;

    juce::SharedResourcePointer<ZelMod2_CLAF_StepLedLabel> ledLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_WaveSlider> waveSliderLook;
    std::array<bool, StepLfoSteps::numSteps> lockFlags {};
    IndexSlider* mouseTarget = nullptr;
    juce::Value stepValue;
    juce::Label stepLed;
    int playingStep = 0;
    juce::ComponentAnimator animator;
    juce::RectangleList<int> stepSlots;
    juce::ValueTree waveTree;
    const juce::Identifier levelStem { "wf_step" }, waveStem { "wf_wave" };
    std::array<IndexSlider, StepLfoSteps::numSteps> levelSliders;
    std::array<BareSlider, StepLfoSteps::numSteps> waveSliders;
    juce::StringArray acceptedDescriptions;

private:
    void setWaveSuffix (int step, int wave);
    void dropWaveAt (const SourceDetails&);
    IndexSlider* sliderAt (juce::Point<int> position);
    void endTargetGesture (const juce::MouseEvent&);

    juce::OwnedArray<PolledSliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelStepLfo_StepPanel)
};

// A palette button: its wave, dragged onto a step by its description.
class WaveSelButton : public juce::TextButton
{
public:
    void mouseDrag (const juce::MouseEvent&) override;

    int waveNumber = 0;
};

// The 13 waves in one segmented bar; the selection is shown and stored in a
// parameter, and each button is dragged onto the steps.
class ZelStepLfo_WaveSelectPanel2 : public ZelQuintara2_GuiBase, public juce::DragAndDropContainer
{
public:
    explicit ZelStepLfo_WaveSelectPanel2 (int unitIndex);
    ~ZelStepLfo_WaveSelectPanel2() override;

    // Binds the hidden slider and shows the parameter's wave as selected.
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    juce::SharedResourcePointer<ZelMod2_CLAF_SLfoButton2> buttonLook;
    std::array<WaveSelButton, StepLfoSteps::numWaves> buttons;
    int selectedWave = 0;
    const juce::StringArray waveNames { "Sin",  "SinRev", "Tri",    "TriRev", "Up",       "Down", "UpC1",
                                        "DownC1", "UpC2", "DownC2", "RectUp", "RectDown", "Bias" };
    std::array<juce::Rectangle<int>, StepLfoSteps::numWaves> buttonBounds;
    juce::Rectangle<int> paletteArea;
    BareSlider waveSelectSlider;

private:
    // Lights the button of the wave the slider holds.
    void showSelectedWave();

    std::unique_ptr<PolledSliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelStepLfo_WaveSelectPanel2)
};
