#pragma once

#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A row of radio buttons that chooses one value of a parameter. The parameter
// is carried by a hidden slider (never a child) through a SliderAttachment: a
// click that turns a button on writes that button's index to the slider, and
// only when it differs from the selected one; a change of the slider, from any
// source (click, host, preset), restarts a 100 ms timer whose tick lights the
// slider's button without notification. Each tick stops the timer until the
// next change, so idle and hidden selectors keep no timer running.
//
// Derived selectors add their buttons in index order, either as owned text
// buttons (addTextButton) or as buttons of their own (addSelectorButton).
// Message thread only.
class ZelRadioSelector : public ZelQuintara2_GuiBase
{
public:
    static constexpr int radioGroupId = 1000;
    static constexpr int tickTimerId = 0;
    static constexpr int tickMilliseconds = 100;

    ~ZelRadioSelector() override;

    // Binds the hidden slider to the parameter (an earlier binding is dropped
    // first; a missing parameter leaves it unbound, and the buttons then only
    // switch among themselves), lights the stored value's button and makes the
    // ID every button's MIDI-learn ID.
    virtual void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumButtons() const noexcept { return buttons.size(); }
    juce::Button& getButton (int index) const { return *buttons.getUnchecked (index); }
    juce::Slider& getHiddenSlider() noexcept { return hiddenSlider; }
    const juce::Slider& getHiddenSlider() const noexcept { return hiddenSlider; }
    bool isBound() const noexcept { return attachment != nullptr; }

    void paint (juce::Graphics&) override;
    void updateColourMode() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback (int timerId) override;

protected:
    explicit ZelRadioSelector (const juce::String& hiddenSliderName);

    // Joins a button as the next index: radio group, toggling on click, the
    // property "index" and a click callback into buttonClicked.
    void addSelectorButton (juce::Button& button);

    // An owned learnable text button in the selector rows' look, joined as
    // the next index.
    MappableButton& addTextButton (const juce::String& text, const juce::String& tooltip = {});

    // How a button learns the parameter; MappableButtons by default.
    virtual void setButtonLearnId (juce::Button& button, const juce::String& parameterId);

    juce::SharedResourcePointer<ZelCLAF_SeqDirButton> selectorLook;

private:
    void light (int index);

    // Without a text box from the start: it would be built only to be removed.
    juce::Slider hiddenSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::OwnedArray<MappableButton> ownedButtons;
    juce::Array<juce::Button*> buttons;
    int selectedIndex = 0;
    std::unique_ptr<PolledSliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelRadioSelector)
};
