#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Fills itself with one colour: the ground under the editor and the main panel.
class ZelBgComp : public juce::Component
{
public:
    explicit ZelBgComp (juce::Colour c = juce::Colour (0xff000000)) : colour (c) {}

    void setColour (juce::Colour c)
    {
        colour = c;
        repaint();
    }

    juce::Colour getColour() const noexcept { return colour; }

    void paint (juce::Graphics& g) override { g.fillAll (colour); }

private:
    juce::Colour colour;
};
