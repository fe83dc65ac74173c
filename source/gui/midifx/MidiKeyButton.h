#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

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

    // Drawn through the button's own paint, which also ends the pressed flash
    // of a click the keyboard posts to light a key: that flash otherwise
    // stays, with a timer waking the editor every 100 ms.
    void paintButton (juce::Graphics&, bool isOver, bool isDown) override;
    void setKeyColour (int kind, juce::Colour colour);

    bool isWhite = true;
    int semitone = 0;
    juce::Colour normalColour, onColour, keyBackgroundColour { 0xff000000 };
    // Rounded keys (corner 1), and black keys that are off lit along their top
    // three quarters.
    const bool roundedKeys;
};

// The keys of a small keyboard: the white keys, then the black keys, which
// lie over them (added later).
class MidiKeySet : public juce::Component
{
public:
    MidiKeyButton& keyOf (int semitone);

    template <typename Fn>
    void forEachKey (Fn&& fn) const
    {
        for (auto& key : whiteKeys)
            fn (*key);
        for (auto& key : blackKeys)
            fn (*key);
    }

    std::vector<std::unique_ptr<MidiKeyButton>> whiteKeys, blackKeys;

protected:
    MidiKeySet (const std::vector<int>& whiteSemitones, const std::vector<int>& blackSemitones, juce::Colour normal,
                juce::Colour on, bool rounded);

    // White keys side by side from x, one pixel apart, at y = 1.
    void placeWhiteKeys (int x, int width, int height);
    // Black key i centred on the right edge of white key whiteBelow[i].
    void placeBlackKeys (const std::vector<int>& whiteBelow, int width, int height);
};
