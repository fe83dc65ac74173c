#pragma once

#include "gui/editor/PlaceholderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The clock settings below the engine control strip; a placeholder until
// its controls come.
class ClockSetPanel : public PlaceholderPanel
{
public:
    ClockSetPanel() : PlaceholderPanel ("Clock") {}

    void attachParameters (juce::AudioProcessorValueTreeState&) {}

    using PlaceholderPanel::updateColourMode;
    void updateColourMode (int mode)
    {
        colourMode = mode;
        updateColourMode();
    }
};
