#pragma once

#include "gui/midifx/MidiKeyButton.h"
#include "gui/theme/ColourTheme.h"

#include <array>

// The Transpose unit's keyboard: 25 keys from C to the C two octaves up, one
// radio group. Clicking the key of semitone s sets the transposition to
// s - 12 on the Transpose unit it sits in, so the middle C is no change.
class myMidiKeyComp2 : public juce::Component
{
public:
    using keyButton = MidiKeyButton;
    static constexpr int numWhite = 15, numBlack = 10, numKeys = 25;

    myMidiKeyComp2();

    void resized() override;
    void paint (juce::Graphics&) override;

    void setBackgroundColour (juce::Colour colour);
    void updateKeyColours (int colourMode);
    // Clicks the key of the semitone (0 to 24), asynchronously, unless it is on.
    void clickKeyForSemitone (int semitone);

    keyButton& keyOf (int semitone);
    // The semitone whose key is on; -1 for none.
    int litSemitone() const;

    juce::SharedResourcePointer<ColourTheme> theme;
    std::array<std::unique_ptr<keyButton>, numWhite> whiteKeys;
    std::array<std::unique_ptr<keyButton>, numBlack> blackKeys;
    static constexpr std::array<int, numWhite> whiteSemitones { 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24 };
    static constexpr std::array<int, numBlack> blackSemitones { 1, 3, 6, 8, 10, 13, 15, 18, 20, 22 };
    juce::Colour keyboardBackground { 0xff606060 };

    template <typename Fn>
    void forEachKey (Fn&& fn) const
    {
        for (auto& key : whiteKeys)
            fn (*key);
        for (auto& key : blackKeys)
            fn (*key);
    }

private:
    void keyClicked (const keyButton& key);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp2)
};
