/*
 * Dresses the sliders, buttons and labels of the modulation pages in their unit's colours and adds
 * each to the panel it is given. The looks are passed in by reference and stay the caller's, so a
 * page must drop them with releaseLooks before they are destroyed.
 */
#include "gui/modulation/ModPanelControls.h"

#include "gui/midifx/UnitNumberBoxes.h"

namespace ModPanelControls
{
void setUpNumberBox (juce::Component& panel, juce::Slider& knob, juce::LookAndFeel& look, const juce::String& name,
                     juce::Colour unit, juce::Colour background)
{
    knob.setName (name);
    setUpUnitNumberBox (knob);
    knob.setLookAndFeel (&look);
    knob.setRange (0.0, 1.0, 0.01);
    knob.setColour (juce::Slider::trackColourId, unit);
    knob.setColour (juce::Slider::textBoxOutlineColourId, unit);
    knob.setColour (juce::Slider::backgroundColourId, unit.darker (0.1f));
    knob.setColour (juce::Slider::textBoxTextColourId, background);
    // Alpha 0xb2 is 178 of 255, so the outline keeps about 70 % of the unit colour.
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, unit.withAlpha ((juce::uint8) 0xb2));
    panel.addAndMakeVisible (knob);
}

void setUpToggle (juce::Component& panel, juce::Button& button, juce::LookAndFeel& look, const juce::String& text,
                  juce::Colour unit, juce::Colour background)
{
    button.setButtonText (text);
    button.setLookAndFeel (&look);
    button.setClickingTogglesState (true);
    button.setColour (juce::TextButton::buttonColourId, background);
    button.setColour (juce::TextButton::buttonOnColourId, unit.brighter (0.1f));
    button.setColour (juce::TextButton::textColourOnId, background.darker (0.1f));
    button.setColour (juce::TextButton::textColourOffId, unit.darker (0.5f));
    panel.addAndMakeVisible (button);
}

void setUpCaption (juce::Component& panel, juce::Label& label, juce::LookAndFeel& look, const juce::String& text,
                   juce::Justification justification, juce::Colour unit, juce::Colour background)
{
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&look);
    label.setEditable (false);
    // Clicks on the caption go to whatever lies beneath it.
    label.setInterceptsMouseClicks (false, false);
    label.setJustificationType (justification);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, unit);
    panel.addAndMakeVisible (label);
}

juce::String parameterPrefix (int unitIndex, const char* page)
{
    // Units count from 0 in the code and from 1 in the IDs: unit 3 gives a prefix that starts with
    // "mod4_".
    return "mod" + juce::String (unitIndex + 1) + "_" + page + "_";
}

void runTraceWhileShown (juce::MultiTimer& display, int traceTimer, bool shown)
{
    // Starting a timer that already runs only restarts its 40 ms interval, and stopping an idle
    // one does nothing, so repeated calls with the same state are harmless.
    if (shown)
        display.startTimer (traceTimer, 40);
    else
        display.stopTimer (traceTimer);
}
} // namespace ModPanelControls
