#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/PolledAttachments.h"
#include "gui/midifx/MidiKeyButton.h"
#include "gui/theme/ColourTheme.h"

// The Note Chance unit's one-octave keyboard of target keys: twelve toggles,
// C to B, bound to "fx_chance_tarkey" 1 to 12.
class myMidiKeyComp : public MidiKeySet
{
public:
    using keyButton = MidiKeyButton;

    myMidiKeyComp();
    ~myMidiKeyComp() override;

    void resized() override;
    void paint (juce::Graphics&) override;

    void attachKeys (juce::AudioProcessorValueTreeState& state);
    // Each "fx_chance_tarkeyN" the tree holds switches the key of semitone
    // N - 1: on above 0.5.
    void restoreKeys (const juce::ValueTree& tree);
    void updateKeyColours (int colourMode);

    juce::SharedResourcePointer<ColourTheme> theme;
    juce::Colour backgroundColour { 0xff606060 };

private:
    juce::OwnedArray<PolledButtonAttachment> keyAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp)
};
