#pragma once

#include "gui/controls/BareSlider.h"
#include "gui/controls/ModNumberBoxLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/StepLfoControlLookAndFeels.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/modulation/StepLfoSteps.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The three rows of per-step controls below the step editor, each control
// standing under its step's slot: locks, on/off switches and rates.

// What the rows share: the slots copied from the step editor, the row's
// state tree and the background.
class StepLfoRowBase : public ZelQuintara2_GuiBase, public juce::SettableTooltipClient
{
public:
    void paint (juce::Graphics&) override;
    void layoutChildren() override {}

    juce::ValueTree& getStateTree() noexcept { return stateTree; }

    juce::RectangleList<int> rowSlots;

protected:
    // Rebuilds the row slots from the step editor's, at the row's height;
    // false (slots kept) without a step-LFO page around the row.
    bool copyStepSlots();

    juce::ValueTree stateTree;
};

// Sixteen lock toggles, switched by a click and painted by a drag. The step
// editor learns the locks 100 ms after the last change.
class ZelStepLfo_LockButtonPanel : public StepLfoRowBase
{
public:
    ZelStepLfo_LockButtonPanel();
    ~ZelStepLfo_LockButtonPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& lockStem);
    void createStateTree();
    void writeStateTree();
    void readStateTree (const juce::ValueTree& tree);
    std::array<bool, StepLfoSteps::numSteps> getLockStates() const;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override { mouseTarget = nullptr; }
    void resized() override;
    void updateColours() override;
    void timerCallback (int timerId) override;

    static constexpr int handOverTimer = 0;

    juce::SharedResourcePointer<ZelMod2_CLAF_StepLockButton> lockLook;
    bool paintState = false;
    juce::TextButton* mouseTarget = nullptr;
    const juce::Identifier stem { "lock_step" };
    std::array<juce::TextButton, StepLfoSteps::numSteps> lockButtons;

private:
    juce::TextButton* buttonAt (juce::Point<int> position);

    juce::OwnedArray<PolledButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelStepLfo_LockButtonPanel)
};

// Sixteen on/off toggles; a drag paints along the row at any height.
class ZelStepLfo_StepOnOffPanel : public StepLfoRowBase
{
public:
    ZelStepLfo_StepOnOffPanel();
    ~ZelStepLfo_StepOnOffPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& onOffStem);
    void createStateTree();
    void writeStateTree();
    void readStateTree (const juce::ValueTree& tree);

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override { mouseTarget = nullptr; }
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override { mouseTarget = nullptr; }
    void resized() override;
    void updateColours() override;

    juce::SharedResourcePointer<ZelMod2_CLAF_StepOnOffButton> onOffLook;
    const juce::Identifier stem { "onoff_step" };
    juce::TextButton* mouseTarget = nullptr;
    bool paintState = false;
    std::array<juce::TextButton, StepLfoSteps::numSteps> onOffButtons;

private:
    juce::OwnedArray<PolledButtonAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelStepLfo_StepOnOffPanel)
};

// Sixteen step rates: note-value menus in mode 1, relative-rate knobs in
// mode 2, one set shown at a time.
class ZelStepLfo_StepRatePanel : public StepLfoRowBase
{
public:
    ZelStepLfo_StepRatePanel();
    ~ZelStepLfo_StepRatePanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& modeOneStem,
                           const juce::String& modeTwoStem);
    void createStateTree();
    void writeStateTree();
    void readStateTree (const juce::ValueTree& tree);
    // Menus shown in mode 0, knobs in mode 1.
    void updateModeVisibility();

    void resized() override;
    void updateColours() override;

    static const juce::StringArray& rateItems();

    juce::SharedResourcePointer<ZelMod2_CLAF_NumbBoxSlider2> knobLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_StepLfoFlatMenu> menuLook;
    int rateMode = 0;
    std::array<ZelComboBox, StepLfoSteps::numSteps> rateMenus;
    std::array<BareSlider, StepLfoSteps::numSteps> rateKnobs;
    const juce::Identifier modeOneStem { "rate_mode1_step" }, modeTwoStem { "rate_mode2_step" };

private:
    juce::OwnedArray<PolledComboBoxAttachment> menuAttachments;
    juce::OwnedArray<PolledSliderAttachment> knobAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelStepLfo_StepRatePanel)
};
