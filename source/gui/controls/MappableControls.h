#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A button whose parameter can learn a MIDI controller from its right-click menu.
class MappableButton : public juce::TextButton
{
public:
    MappableButton() = default;

    void setParameterId (const juce::String& id) { paramId = id; }
    const juce::String& getParameterId() const noexcept { return paramId; }

    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::String paramId;
};

// A slider whose parameter can learn a MIDI controller from its right-click menu.
class MappableSlider : public juce::Slider
{
public:
    void mouseDown (const juce::MouseEvent&) override;

    juce::String paramId;
};

// Whoever keeps the mode of momentary buttons (the macro button panel) and
// restores it after a state load. A button looks for it among its parents.
struct ButtonModeStore
{
    virtual ~ButtonModeStore() = default;
    virtual void storeButtonMode (int buttonIndex, bool momentary) = 0;
};

// A learnable button that flips at the press and, in momentary mode, is on
// exactly while it is held. With its mode menu, the right click also switches
// between momentary and toggle action.
class MomentaryButton : public juce::TextButton
{
public:
    explicit MomentaryButton (int index = 0);

    void setParamId (const juce::String& id) { paramId = id; }
    const juce::String& getParamId() const noexcept { return paramId; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The mode menu: learn, unlearn, the assigned line, "Momentary" and "Toggle".
    juce::PopupMenu buildModeMenu() const;
    // Results 1 and 2 learn and unlearn; 3 and 4 choose the mode, which the
    // button's mode store (if any) records at once.
    void handleModeMenuResult (int result);

    int index = 0;
    bool showModeMenu = true;
    bool isMomentary = false;

private:
    juce::String paramId;
};
