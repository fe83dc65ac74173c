#pragma once

#include "core/ModUnitLevels.h"
#include "gui/editor/PlaceholderPanel.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One modulation unit's strip: its power button and the button that opens the
// unit in the floating modulation window.
class ZelQuin2_ModUnitPanel : public PlaceholderPanel
{
public:
    explicit ZelQuin2_ModUnitPanel (int unitIndex);
    ~ZelQuin2_ModUnitPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    const int unit;
    juce::TextButton powerButton, popupButton;

private:
    juce::SharedResourcePointer<ZelCLAF_PowerButton2> powerLook;
    juce::SharedResourcePointer<ZelCLAF_ModPanelPopupButton> popupLook;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;
};

// The four macro knobs.
class ZelQuin2_MacroKnobPanel : public PlaceholderPanel
{
public:
    ZelQuin2_MacroKnobPanel();

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    std::array<juce::Slider, 4> knobs;

private:
    // Declared after the controls, so they go first.
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 4> attachments;
};

// The four macro buttons; each remembers in the UI state whether it is
// momentary or a toggle.
class ZelQuin2_MacroButtonPanel : public PlaceholderPanel
{
public:
    explicit ZelQuin2_MacroButtonPanel (juce::ValueTree uiState);

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    // Sets "macrobutton_mode" + (index + 1): 0 momentary, 1 toggle.
    void storeButtonMode (int index, bool momentary);
    // Re-reads the modes after a state load (missing = momentary).
    void restoreButtonModes();
    bool isMomentary (int index) const { return momentary[(size_t) juce::jlimit (0, 3, index)]; }

    std::array<juce::TextButton, 4> buttons;

private:
    juce::ValueTree uiState;
    std::array<bool, 4> momentary { true, true, true, true };
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, 4> attachments;
};

// The modulation section: four unit strips and the eight macros.
class ZelQuin2_ModMainPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuin2_ModMainPanel (juce::ValueTree uiState, ModUnitLevels& levels);

    void resized() override;
    void updateColourMode() override;
    void restoreButtonModes() { macroButtons.restoreButtonModes(); }

    juce::OwnedArray<ZelQuin2_ModUnitPanel> units;
    ZelQuin2_MacroKnobPanel macroKnobs;
    ZelQuin2_MacroButtonPanel macroButtons;

private:
    ModUnitLevels& levels;
};
