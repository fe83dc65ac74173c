#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The names the knobs and knob look-and-feels compare a knob's name with.
// Shared through juce::SharedResourcePointer; never changed.
struct KnobNameList
{
    const juce::StringArray names { "Oct", "TP", "Shift", "Shuffle", "P-Shift", "Clk Mul" };
};

// Gives `slider` the standard behaviour of a panel's rotary knob and adds it
// to `panel`. Safe to call again: settings are applied anew, the
// look-and-feel only when it differs.
void initRotaryKnob (juce::Component& panel, juce::Slider& slider, juce::LookAndFeel* lookAndFeel,
                     const juce::String& name, const juce::String& tooltip);
