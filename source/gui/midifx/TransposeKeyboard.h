#pragma once

#include "gui/midifx/MidiKeyButton.h"
#include "gui/theme/ColourTheme.h"

// The Transpose unit's keyboard: 25 keys from C to the C two octaves up, one
// radio group. Clicking the key of semitone s sets the transposition to
// s - 12 on the Transpose unit it sits in, so the middle C is no change.
class myMidiKeyComp2 : public MidiKeySet
{
public:
    using keyButton = MidiKeyButton;
    static constexpr int numKeys = 25;

    myMidiKeyComp2();

    void resized() override;
    void paint (juce::Graphics&) override;
    void enablementChanged() override;
    // A following click on its way, for the key of the semitone.
    void handleCommandMessage (int semitone) override;

    void setBackgroundColour (juce::Colour colour);
    void updateKeyColours (int colourMode);
    // Clicks the key of the semitone (0 to 24), asynchronously, unless it is
    // on. Such a click only lights the key: by the time it lands the
    // transposition may have moved on, and it must not be set back.
    void clickKeyForSemitone (int semitone);
    // The semitone whose key is on; -1 for none.
    int litSemitone() const;

    juce::SharedResourcePointer<ColourTheme> theme;
    juce::Colour keyboardBackground { 0xff606060 };

private:
    void keyClicked (const keyButton& key);

    // The semitones whose keys have a following click on its way, one bit each.
    juce::uint32 followingClicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp2)
};
