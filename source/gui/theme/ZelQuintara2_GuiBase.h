#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/ColourTheme.h"

// The common base of the editor's panels and composite widgets: the shared
// colour theme, the current colour mode, three colours of the panel's own, the
// layout rectangles, timers, an asynchronous update, empty listener callbacks
// and the hooks through which parents refresh colours and lay out children.
// Message thread only.
class ZelQuintara2_GuiBase : public juce::Component,
                             public juce::AsyncUpdater,
                             public juce::MultiTimer,
                             public juce::Slider::Listener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener,
                             public juce::Value::Listener
{
public:
    ZelQuintara2_GuiBase() = default;
    ~ZelQuintara2_GuiBase() override = default;

    // Stores the colour, then calls updateColours().
    virtual void setMainColour (juce::Colour colour);
    // Finishes a set-up that needs the panel's owner; called by the owner.
    virtual void deferredInit() {}
    // Answer of the overwrite-preset question: 0 overwrite, 1 save as new.
    virtual void handleSaveChoice (int /*choice*/) {}
    // Hands colourMode to child panels and recolours this panel's children.
    virtual void updateColourMode() {}
    // Re-applies mainColour and theme colours to the children.
    virtual void updateColours() {}
    // Proportional layout; overrides first call setLayoutAreaFromBounds().
    virtual void layoutChildren() {}
    virtual void setupKnob (juce::Slider& slider, juce::LookAndFeel* lookAndFeel, const juce::String& name,
                            const juce::String& tooltip);

    void timerCallback (int /*timerID*/) override {}
    void handleAsyncUpdate() override {}
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void valueChanged (juce::Value&) override {}

    juce::Rectangle<int> layoutArea;
    juce::Rectangle<double> layoutAreaDouble;
    juce::SharedResourcePointer<ColourTheme> theme;
    juce::Colour mainColour { 0xffffffff };
    juce::Colour backgroundColour { 0xff202020 };
    juce::Colour accentColour { 0xff0068b7 };
    int colourMode = 0;
    int unitIndex = 0;
    double knobVelocityOffset = 0.033;

protected:
    // The first step of every layoutChildren override.
    void setLayoutAreaFromBounds();

    // Theme entry (firstEntry + colourMode).
    juce::Colour themeColour (int firstEntry) const { return theme->forMode (firstEntry, colourMode); }

private:
    JUCE_DECLARE_NON_COPYABLE (ZelQuintara2_GuiBase)
};
