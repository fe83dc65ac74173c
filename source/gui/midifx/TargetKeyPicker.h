#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/midifx/MidiKeyButton.h"
#include "gui/theme/ColourTheme.h"

#include <array>

// The Note Chance unit's one-octave keyboard of target keys: twelve toggles,
// C to B, bound to "fx_chance_tarkey" 1 to 12.
class myMidiKeyComp : public juce::Component
{
public:
    using keyButton = MidiKeyButton;
    static constexpr int numWhite = 7, numBlack = 5;

    myMidiKeyComp();
    ~myMidiKeyComp() override;

    void resized() override;
    void paint (juce::Graphics&) override;

    void attachKeys (juce::AudioProcessorValueTreeState& state);
    // Each "fx_chance_tarkeyN" the tree holds switches the key of semitone
    // N - 1: on above 0.5.
    void restoreKeys (const juce::ValueTree& tree);
    void updateKeyColours (int colourMode);

    keyButton& keyOf (int semitone);

    template <typename Fn>
    void forEachKey (Fn&& fn)
    {
        for (auto& key : whiteKeys)
            fn (*key);
        for (auto& key : blackKeys)
            fn (*key);
    }

    juce::SharedResourcePointer<ColourTheme> theme;
    static constexpr std::array<int, numWhite> whiteSemitones { 0, 2, 4, 5, 7, 9, 11 };
    static constexpr std::array<int, numBlack> blackSemitones { 1, 3, 6, 8, 10 };
    std::array<std::unique_ptr<keyButton>, numWhite> whiteKeys;
    std::array<std::unique_ptr<keyButton>, numBlack> blackKeys;
    juce::Colour backgroundColour { 0xff606060 };

private:
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> keyAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (myMidiKeyComp)
};
