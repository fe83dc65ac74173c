#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The set-up the probability-LFO and sample-and-hold pages share: their
// number-box knobs, their toggles and their captions, coloured from the
// unit colour and the dark panel background.
namespace ModPanelControls
{
// A 0 to 1 knob in steps of 0.01 drawn as a number box.
void setUpNumberBox (juce::Component& panel, juce::Slider& knob, juce::LookAndFeel& look, const juce::String& name,
                     juce::Colour unit, juce::Colour background);
// A switch that toggles on click.
void setUpToggle (juce::Component& panel, juce::Button& button, juce::LookAndFeel& look, const juce::String& text,
                  juce::Colour unit, juce::Colour background);
// A caption that only shows its text.
void setUpCaption (juce::Component& panel, juce::Label& label, juce::LookAndFeel& look, const juce::String& text,
                   juce::Justification justification, juce::Colour unit, juce::Colour background);
} // namespace ModPanelControls
