#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A key of the effect units' small keyboards: a toggle drawn as a piano key in
// its off or on colour over a background, darkened while the pointer is over
// it. Black keys are inset by one pixel.
class MidiKeyButton : public juce::TextButton
{
public:
    enum ColourKind
    {
        normalKind = 0,
        onKind = 1,
        backgroundKind = 2
    };

    MidiKeyButton (juce::Colour normal, juce::Colour on, bool rounded);

    void paint (juce::Graphics&) override;
    void setKeyColour (int kind, juce::Colour colour);

    bool isWhite = true;
    int semitone = 0;
    juce::Colour normalColour, onColour, keyBackgroundColour { 0xff000000 };
    // Rounded keys (corner 1), and black keys that are off lit along their top
    // three quarters.
    const bool roundedKeys;
};
