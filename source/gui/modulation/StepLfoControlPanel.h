/*
 * Declares the bottom strip of the step-LFO page and the small button pair it repeats for four
 * targets. The page reads its loop window straight from startSlider and sizeSlider, so shifting,
 * randomising and dimming depend on those two controls. attachParameters ties the controls to
 * parameters by id, while stateTree carries the strip's settings in presets: it is written before
 * being copied out and read back when a preset is applied.
 */
#pragma once

#include "gui/controls/BareSlider.h"
#include "gui/controls/ModFlatButtonLookAndFeels.h"
#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/StepLfoControlLookAndFeels.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One target's "R" (randomise) and "C" (clear) pair.
class ZelMod_RndRstButton : public ZelQuintara2_GuiBase
{
public:
    ZelMod_RndRstButton();
    ~ZelMod_RndRstButton() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateColours() override;

    // Members are destroyed in reverse order, so this reference to the shared look is released
    // only after the buttons declared below it.
    juce::SharedResourcePointer<ZelMod2_CLAF_FlatPushButton> pushLook;
    juce::Rectangle<int> randomiseBounds, clearBounds;
    juce::TextButton randomiseButton { "R" }, clearButton { "C" };
    // 0 levels, 1 waves, 2 on/off, 3 rates.
    int target = 0;

private:
    void act (bool randomise);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMod_RndRstButton)
};

// The step-LFO page's bottom strip: the loop window, loop speed and swing,
// the step-rate mode, randomise and clear per target, the shift arrows and
// the preset menu.
class ZelStepLfo_ControlPanel : public ZelQuintara2_GuiBase
{
public:
    ZelStepLfo_ControlPanel();
    ~ZelStepLfo_ControlPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& startId,
                           const juce::String& sizeId, const juce::String& speedId, const juce::String& rateModeId,
                           const juce::String& swingId);

    void createStateTree();
    // A preset is made from a copy of stateTree, so this has to run before the copy is taken or
    // the preset holds old settings.
    void writeStateTree();
    // Given the fifth child of a preset; for a shorter preset the call is skipped and the strip
    // keeps its settings.
    void readStateTree (const juce::ValueTree& tree);
    juce::ValueTree& getStateTree() noexcept { return stateTree; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateColours() override;

    static const juce::StringArray& speedItems();

    juce::SharedResourcePointer<ZelMod2_CLAF_FlatPushButton> pushLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_FlatMenu> menuLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_MenuButton> menuButtonLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_NumbBoxSlider2> numberBoxLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_StepRateModeButton> rateModeLook;

    juce::Rectangle<int> startBounds, sizeBounds, swingBounds, speedBounds, shiftLeftBounds, shiftRightBounds,
        rateModeBounds, presetBounds, speedLabelBounds, modeLabelBounds;
    std::array<juce::Rectangle<int>, 4> targetBounds;
    // In the order of the target numbers in ZelMod_RndRstButton, so index 2, "OnOff", goes with
    // target 2.
    const juce::StringArray targetNames { "Val", "Wave", "OnOff", "Rate" };

    juce::ValueTree stateTree;
    BareSlider startSlider, sizeSlider, swingSlider;
    ZelComboBox speedMenu;
    juce::TextButton shiftLeftButton { "<" }, shiftRightButton { ">" };
    juce::TextButton rateModeButton, presetButton;
    std::array<ZelMod_RndRstButton, 4> randomiseClear;

private:
    void setUpNumberBox (juce::Slider& s, const juce::String& name, const juce::String& id, const juce::String& tooltip);
    void applyRateMode();
    void startDimming();

    // Declared after the sliders they are attached to, so they are destroyed first.
    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    std::unique_ptr<PolledComboBoxAttachment> speedAttachment;
    std::unique_ptr<PolledButtonAttachment> rateModeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelStepLfo_ControlPanel)
};
