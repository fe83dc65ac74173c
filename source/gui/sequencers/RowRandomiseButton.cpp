/*
 * Gives a button one shared colour for its on fill and on text, and separate colours for the off
 * state.
 */
#include "gui/sequencers/RowRandomiseButton.h"

void RowRandomiseButton::setStripColours (juce::Button& b, juce::Colour on, juce::Colour background, juce::Colour textOff)
{
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOnId, on);
    b.setColour (juce::TextButton::buttonColourId, background);
    b.setColour (juce::TextButton::textColourOffId, textOff);
}
