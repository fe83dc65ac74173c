#include "gui/theme/DefaultLookAndFeel.h"

DefaultLookAndFeel::DefaultLookAndFeel()
{
    laf->setColour (juce::BubbleComponent::backgroundColourId, (*theme)[ColourTheme::bubbleBackground]);
    laf->setColour (juce::BubbleComponent::outlineColourId, juce::Colour (ZelCLAF_Base::bubbleOutlineArgb));
    juce::Desktop::getInstance().setDefaultLookAndFeel (&*laf);

    // JUCE caches typefaces by name and keeps them when the default
    // look-and-feel changes; a keyword resolved before now would stay bound to
    // a system face.
    juce::Typeface::clearTypefaceCache();
}

DefaultLookAndFeel::~DefaultLookAndFeel()
{
    auto& desktop = juce::Desktop::getInstance();
    if (&desktop.getDefaultLookAndFeel() == &*laf)
        desktop.setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
