#include "gui/theme/RotaryKnobSetup.h"

void initRotaryKnob (juce::Component& panel, juce::Slider& slider, juce::LookAndFeel* lookAndFeel,
                     const juce::String& name, const juce::String& tooltip)
{
    panel.addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    // The text box goes first: a slider that has one builds its label again
    // at each change of look or style below.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    if (&slider.getLookAndFeel() != lookAndFeel)
        slider.setLookAndFeel (lookAndFeel);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    slider.setRange (0.0, 1.0, 0.0);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffafafaf));
}
