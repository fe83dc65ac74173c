#pragma once

#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/FxKnob.h"
#include "gui/controls/MacroFlatKnobLookAndFeels.h"
#include "gui/controls/MappableControls.h"
#include "gui/theme/FlatMacroButtonLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One macro knob (macros 1 to 4) with the handle that drags the macro onto a
// modulation slot.
class ZelQuin2_MacroKnobUnit : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuin2_MacroKnobUnit (int index);
    ~ZelQuin2_MacroKnobUnit() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    void mouseDown (const juce::MouseEvent&) override {}

    juce::SharedResourcePointer<ZelCLAF_MacroKnob> knobLook;
    const int index;
    DraggableItemBase dragSource;
    FxKnob knob;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

// One macro button (macros 5 to 8), momentary or toggle, with its caption and
// drag handle.
class ZelQuin2_MacroButtonUnit : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuin2_MacroButtonUnit (int index);
    ~ZelQuin2_MacroButtonUnit() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    void mouseDown (const juce::MouseEvent&) override {}

    juce::SharedResourcePointer<ZelCLAF_MacroButton> buttonLook;
    juce::SharedResourcePointer<ZelCLAF_MacroButtonLabel> captionLook;
    const int index;
    DraggableItemBase dragSource;
    MomentaryButton button;
    juce::Label caption;

private:
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;
};

// The frame both macro rows draw behind their units: the outline of a
// 2-pixel stroke around the rounded bounds.
void rebuildMacroFrame (juce::DrawablePath& frame, juce::Rectangle<int> bounds);

class ZelQuin2_MacroKnobPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuin2_MacroKnobPanel();

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    juce::OwnedArray<ZelQuin2_MacroKnobUnit> units;
    juce::DrawablePath frame;
};

// The four macro buttons; each button's mode (0 momentary, 1 toggle) is kept
// in the UI state as "macrobutton_mode1" to "macrobutton_mode4".
class ZelQuin2_MacroButtonPanel : public ZelQuintara2_GuiBase,
                                  public ButtonModeStore
{
public:
    explicit ZelQuin2_MacroButtonPanel (juce::ValueTree uiState);

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    void storeButtonMode (int index, bool momentary) override;
    // Re-reads the four modes; a missing mode or one that is no number is momentary.
    void restoreButtonModes();
    bool isMomentary (int index) const { return units[juce::jlimit (0, 3, index)]->button.isMomentary; }

    juce::OwnedArray<ZelQuin2_MacroButtonUnit> units;
    juce::DrawablePath frame;

private:
    juce::ValueTree uiState;
};
