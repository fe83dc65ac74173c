/*
 * Draws and arranges the toggle keys of a small piano keyboard. MidiKeySet creates the keys in
 * shared colours, white ones first so that the black ones lie on top. A derived keyboard must
 * place the white keys before the black, which take their position from the white keys' bounds.
 * Each key then paints itself from its toggle state and its own colours.
 */
#include "gui/midifx/MidiKeyButton.h"

#include "gui/midifx/UnitColours.h"

MidiKeyButton::MidiKeyButton (juce::Colour normal, juce::Colour on, bool rounded)
    : normalColour (normal), onColour (on), roundedKeys (rounded)
{
    setClickingTogglesState (true);
}

void MidiKeyButton::paintButton (juce::Graphics& g, bool, bool)
{
    g.fillAll (keyBackgroundColour);

    const float e = isWhite ? 0.0f : 1.0f;
    const juce::Rectangle<float> key (e, e, (float) getWidth() - 2.0f * e, (float) getHeight() - 2.0f * e);
    auto colour = getToggleState() ? onColour : normalColour;

    if (isMouseOver())
        colour = UnitColours::darken (colour, 1.0f / 1.18f);

    g.setColour (colour);

    if (! roundedKeys)
    {
        g.fillRect (key);
        return;
    }

    g.fillRoundedRectangle (key, 1.0f);

    if (! isWhite && ! getToggleState())
    {
        // Only a rounded black key that is off gets here. At a height of 20 the inset key is 18
        // high, and its top 13.5 are lit.
        g.setColour (UnitColours::lighten (normalColour, 0.86956525f));
        g.fillRect (key.withHeight (0.75f * key.getHeight()));
    }
}

void MidiKeyButton::setKeyColour (int kind, juce::Colour colour)
{
    switch (kind)
    {
        case normalKind: normalColour = colour; break;
        case onKind: onColour = colour; break;
        case backgroundKind: keyBackgroundColour = colour; break;
        default: break;
    }

    repaint();
}

//==============================================================================
MidiKeySet::MidiKeySet (const std::vector<int>& whiteSemitones, const std::vector<int>& blackSemitones,
                        juce::Colour normal, juce::Colour on, bool rounded)
{
    auto add = [&] (std::vector<std::unique_ptr<MidiKeyButton>>& keys, bool white, int semitone)
    {
        auto key = std::make_unique<MidiKeyButton> (normal, on, rounded);
        key->isWhite = white;
        key->semitone = semitone;
        addAndMakeVisible (*key);
        keys.push_back (std::move (key));
    };

    for (int s : whiteSemitones)
        add (whiteKeys, true, s);

    for (int s : blackSemitones)
        add (blackKeys, false, s);
}

MidiKeyButton& MidiKeySet::keyOf (int semitone)
{
    // The first white key is the answer for a semitone without a key, so the set needs at least
    // one white key. If two keys share a semitone, the last one wins.
    MidiKeyButton* found = whiteKeys.front().get();
    forEachKey ([&] (MidiKeyButton& key) { if (key.semitone == semitone) found = &key; });
    return *found;
}

void MidiKeySet::placeWhiteKeys (int x, int width, int height)
{
    for (auto& key : whiteKeys)
    {
        key->setBounds (x, 1, width, height);
        // With x = 1 and width = 10 the keys start at 1, 12 and 23.
        x += width + 1;
    }
}

void MidiKeySet::placeBlackKeys (const std::vector<int>& whiteBelow, int width, int height)
{
    // Stops at the shorter list, so surplus keys keep their bounds.
    for (size_t i = 0; i < blackKeys.size() && i < whiteBelow.size(); ++i)
    {
        const auto& white = *whiteKeys[(size_t) whiteBelow[i]];
        // A white key ending at 11 puts a black key of width 6 at x = 8.
        blackKeys[i]->setBounds (white.getRight() - width / 2, white.getY(), width, height);
    }
}
