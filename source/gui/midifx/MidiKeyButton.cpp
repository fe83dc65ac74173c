#include "gui/midifx/MidiKeyButton.h"

#include "gui/midifx/UnitColours.h"

MidiKeyButton::MidiKeyButton (juce::Colour normal, juce::Colour on, bool rounded)
    : normalColour (normal), onColour (on), roundedKeys (rounded)
{
    setClickingTogglesState (true);
}

void MidiKeyButton::paint (juce::Graphics& g)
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
