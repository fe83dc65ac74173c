#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The set-up the probability-LFO and sample-and-hold pages share: their
// number-box knobs, their toggles and their captions, coloured from the
// unit colour and the dark panel background; their parameter IDs, their
// trace timer and the looks they drop on the way out.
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

// The start of a page's parameter IDs: "mod1_plfo_" for unit 0's "plfo".
juce::String parameterPrefix (int unitIndex, const char* page);

// The trace moves only while its page can be seen.
void runTraceWhileShown (juce::MultiTimer& display, int traceTimer, bool shown);

// Drops the looks set on the controls (single ones or arrays of them), in the
// order given, before the shared looks can go.
inline void releaseLook (juce::Component& control) { control.setLookAndFeel (nullptr); }

template <typename Control, size_t N>
void releaseLook (std::array<Control, N>& controls)
{
    for (auto& c : controls)
        c.setLookAndFeel (nullptr);
}

template <typename... Controls>
void releaseLooks (Controls&... controls)
{
    (releaseLook (controls), ...);
}
} // namespace ModPanelControls
