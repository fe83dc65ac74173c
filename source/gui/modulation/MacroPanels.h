#pragma once

#include "gui/controls/DraggableItemBase.h"
#include "gui/controls/FxKnob.h"
#include "gui/controls/MacroFlatKnobLookAndFeels.h"
#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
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
    std::unique_ptr<PolledSliderAttachment> attachment;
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
    std::unique_ptr<PolledButtonAttachment> attachment;
};

// Unit i of a row of four in a macro panel W x H.
juce::Rectangle<int> macroUnitBounds (int W, int H, int i, bool extraPixel);
juce::Path macroFrame (juce::Rectangle<int> bounds);

// A row of four macro units over a frame: the outline of a 2-pixel stroke
// around the rounded bounds, painted (half of it falls outside and is cut).
// The knob row drops one more pixel above its units.
template <class Unit, bool extraPixel>
class MacroUnitRow : public ZelQuintara2_GuiBase
{
public:
    MacroUnitRow()
    {
        for (int i = 0; i < 4; ++i)
            addAndMakeVisible (units.add (new Unit (i)));
    }

    void attachParameters (juce::AudioProcessorValueTreeState& state)
    {
        for (auto* u : units)
            u->attachParameters (state);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (themeColour (13));
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x26));
        g.fillPath (frame);
    }

    void resized() override
    {
        for (int i = 0; i < units.size(); ++i)
            units[i]->setBounds (macroUnitBounds (getWidth(), getHeight(), i, extraPixel));
        frame = macroFrame (getLocalBounds());
    }

    void updateColourMode() override
    {
        for (auto* u : units)
        {
            u->colourMode = colourMode;
            u->updateColourMode();
        }
        repaint();
    }

    juce::OwnedArray<Unit> units;
    juce::Path frame;
};

class ZelQuin2_MacroKnobPanel : public MacroUnitRow<ZelQuin2_MacroKnobUnit, true>
{
public:
    ZelQuin2_MacroKnobPanel() { setName ("Macro"); }
};

// The four macro buttons; each button's mode (0 momentary, 1 toggle) is kept
// in the UI state as "macrobutton_mode1" to "macrobutton_mode4".
class ZelQuin2_MacroButtonPanel : public MacroUnitRow<ZelQuin2_MacroButtonUnit, false>,
                                  public ButtonModeStore
{
public:
    explicit ZelQuin2_MacroButtonPanel (juce::ValueTree uiState);

    void storeButtonMode (int index, bool momentary) override;
    // Re-reads the four modes; a missing mode or one that is no number is momentary.
    void restoreButtonModes();
    bool isMomentary (int index) const { return units[juce::jlimit (0, 3, index)]->button.isMomentary; }

private:
    juce::ValueTree uiState;
};
