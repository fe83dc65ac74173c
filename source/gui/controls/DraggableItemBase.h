#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/ColourTheme.h"

// The handle of a modulation unit or macro: dragged onto a modulation slot,
// its description ("Mod1" to "Mod4", "Macro1" to "Macro8") assigns the source.
class DraggableItemBase : public juce::Component,
                          public juce::DragAndDropContainer,
                          public juce::SettableTooltipClient
{
public:
    DraggableItemBase (const juce::String& description, juce::Colour itemColour);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override;

    // A four-headed arrow in a 512 x 512 box.
    static juce::Path makeMoveIcon();

    const juce::String name;
    const juce::Colour colour;

private:
    juce::SharedResourcePointer<ColourTheme> theme;
    juce::Path icon;
    juce::Rectangle<float> iconBounds;
};
