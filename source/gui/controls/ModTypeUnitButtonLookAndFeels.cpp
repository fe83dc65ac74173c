#include "gui/controls/ModTypeUnitButtonLookAndFeels.h"

void ModOutlineButtonLookAndFeelBase::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&,
                                                            bool highlighted, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    g.fillAll (c.off);

    juce::Path outline;
    if (! LafDrawing::connectedOutline (b, 4.0f, outline))
        return;

    g.setColour (c.on.withAlpha (0.5f));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (b.getToggleState() || LafDrawing::isPressed (b))
    {
        g.setColour (c.on.brighter (0.1f).withAlpha (onFillAlpha));
        g.fillPath (outline);
    }
    else if (offTint)
    {
        g.setColour (c.on.darker (0.1f).withAlpha (0.1f));
        g.fillPath (outline);
    }

    if (highlighted)
    {
        g.setColour (c.on);
        g.strokePath (outline, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void ModOutlineButtonLookAndFeelBase::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const auto c = LafDrawing::buttonColours (b);
    LafDrawing::drawText (g, b.getButtonText(), b.getLocalBounds(),
                          LafDrawing::keywordFont ("SemiBold", 0.8f * (float) b.getHeight()),
                          b.getToggleState() ? c.textOn : LafDrawing::hoverTextOff (b, c.textOff), 0.3f);
}
