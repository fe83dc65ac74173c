#pragma once

#include "gui/sequencers/RandomiseButton.h"

// A row's "R" button on the Step16 and Dark randomise strips: the pages' one
// "R" button, with the row it stands for.
class RowRandomiseButton : public SeqRandomiseButton
{
public:
    int row = 0;

    // A strip button's colours: lit parts in `on`, the rest on the strip's
    // background with its text in textOff.
    static void setStripColours (juce::Button& button, juce::Colour on, juce::Colour background, juce::Colour textOff);
};
