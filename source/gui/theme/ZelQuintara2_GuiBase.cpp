/*
 * Stores a panel's main colour before calling updateColours(), so overrides see the new value, and
 * takes the layout area from the panel's size, with its origin at 0, 0.
 */
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include "gui/theme/RotaryKnobSetup.h"

void ZelQuintara2_GuiBase::setMainColour (juce::Colour colour)
{
    mainColour = colour;
    updateColours();
}

void ZelQuintara2_GuiBase::setupKnob (juce::Slider& slider, juce::LookAndFeel* lookAndFeel, const juce::String& name,
                                      const juce::String& tooltip)
{
    initRotaryKnob (*this, slider, lookAndFeel, name, tooltip);
}

void ZelQuintara2_GuiBase::setLayoutAreaFromBounds()
{
    layoutArea = { 0, 0, getWidth(), getHeight() };
    layoutAreaDouble = layoutArea.toDouble();
}
