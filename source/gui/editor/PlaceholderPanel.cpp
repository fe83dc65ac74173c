#include "gui/editor/PlaceholderPanel.h"

#include "gui/theme/LookAndFeelDrawing.h"

PlaceholderPanel::PlaceholderPanel (const juce::String& c) : caption (c)
{
    setName (c);
}

juce::Rectangle<int> PlaceholderPanel::captionArea() const
{
    // An eighth of the height, held to 16..22 but never more than the panel has: 160 gives 20, 400
    // gives 22, and 10 gives 10.
    const int h = juce::jlimit (0, getHeight(), juce::jlimit (16, 22, getHeight() / 8));
    return getLocalBounds().removeFromTop (h).withTrimmedLeft (juce::jmin (captionIndent, getWidth())).reduced (6, 2);
}

void PlaceholderPanel::paint (juce::Graphics& g)
{
    LafDrawing::drawText (g, caption, captionArea(), LafDrawing::keywordFont ("SemiBold", 0.8f * (float) captionArea().getHeight()),
                          juce::Colours::white.withAlpha (0.45f), 0.5f, 1, juce::Justification::centredLeft);
}

// At least one cell, because paint divides the width by this number.
ControlPlaceholder::ControlPlaceholder (const juce::String& name, int cells) : numCells (juce::jmax (1, cells))
{
    setName (name);
}

void ControlPlaceholder::paint (juce::Graphics& g)
{
    const auto cellWidth = (float) getWidth() / (float) numCells;
    const auto colour = juce::Colours::white.withAlpha (isEnabled() ? 0.5f : 0.12f);
    g.setColour (colour);

    // Each cell is inset by 2 at both sides: four cells in a width of 100 are drawn 21 wide, 4
    // apart.
    for (int i = 0; i < numCells; ++i)
        g.fillRoundedRectangle ({ (float) i * cellWidth + 2.0f, 1.0f, juce::jmax (0.0f, cellWidth - 4.0f),
                                  juce::jmax (0.0f, (float) getHeight() - 2.0f) },
                                2.0f);
}
