/*
 * Builds a button from layers on one path: fillAndOutline supplies the outline, and each later
 * fill or stroke reuses it, with the highlight stroke last so it lies on top. The caption is a
 * separate step.
 */
#include "gui/controls/ModTypeUnitButtonLookAndFeels.h"

#include "gui/controls/ModFlatButtonLookAndFeels.h"

void ModOutlineButtonDrawing::background (juce::Graphics& g, juce::Button& b, bool highlighted, float onFillAlpha,
                                          bool tintWhenOff)
{
    const auto outlined = ModButtonDrawing::fillAndOutline (g, b);
    // Without an outline there is nothing to fill or stroke, so the remaining layers are skipped.
    if (! outlined)
        return;
    const auto& outline = *outlined;
    const auto c = LafDrawing::buttonColours (b);

    g.setColour (c.on.withAlpha (0.5f));
    g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // A held button gets the on fill even while its toggle is off, whereas the caption's on colour
    // follows the toggle state alone.
    if (b.getToggleState() || LafDrawing::isPressed (b))
    {
        g.setColour (c.on.brighter (0.1f).withAlpha (onFillAlpha));
        g.fillPath (outline);
    }
    else if (tintWhenOff)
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

void ModOutlineButtonDrawing::text (juce::Graphics& g, juce::TextButton& b)
{
    const auto c = LafDrawing::buttonColours (b);
    LafDrawing::drawText (g, b.getButtonText(), b.getLocalBounds(),
                          LafDrawing::keywordFont ("SemiBold", 0.8f * (float) b.getHeight()),
                          b.getToggleState() ? c.textOn : LafDrawing::hoverTextOff (b, c.textOff), 0.3f);
}
