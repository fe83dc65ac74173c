#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A button of a joined block of radio buttons (the Step16 step actions, the
// Dark step buttons): its text, tooltip and the edges it shares with its
// neighbours, so the block draws as one.
struct ConnectedButtonSpec
{
    const char* text;
    const char* tooltip;
    int connectedEdges;

    static constexpr int left = juce::Button::ConnectedOnLeft, right = juce::Button::ConnectedOnRight,
                         top = juce::Button::ConnectedOnTop, bottom = juce::Button::ConnectedOnBottom;

    // Shows the button on the parent, in the radio group, toggling on a click.
    void setUp (juce::Component& parent, juce::TextButton& button, int radioGroup, juce::LookAndFeel& look) const
    {
        parent.addAndMakeVisible (button);
        button.setButtonText (text);
        button.setTooltip (tooltip);
        button.setConnectedEdges (connectedEdges);
        button.setRadioGroupId (radioGroup);
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&look);
    }
};
