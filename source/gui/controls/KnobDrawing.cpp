/*
 * Turns component properties into numbers and colours, and builds the arcs, pointer bars and icon
 * strokes that knob looks draw with. The functions keep no state, but the drawing ones leave the
 * Graphics colour changed, so callers set their own colour afterwards.
 */
#include "gui/controls/KnobDrawing.h"

#include "core/NumberText.h"
#include "gui/controls/KnobIconPaths.h"

double KnobDrawing::numberProperty (const juce::Component& c, const juce::Identifier& key)
{
    const auto* v = c.getProperties().getVarPointer (key);
    return v != nullptr ? NumberText::leadingDouble (v->toString()) : 0.0;
}

juce::Colour KnobDrawing::hexProperty (const juce::Component& c, const juce::Identifier& key,
                                       const juce::String& fallbackText)
{
    const auto* v = c.getProperties().getVarPointer (key);
    // The hex parser skips characters that are not hex digits, so text with or without the "0x"
    // prefix gives the same colour.
    return juce::Colour ((juce::uint32) (v != nullptr ? v->toString() : fallbackText).getHexValue32());
}

void KnobDrawing::fillArcRing (juce::Graphics& g, juce::Point<float> centre, float r, double fromAngle,
                               double toAngle, float thickness, juce::Colour colour)
{
    juce::Path arc;
    // Angles run clockwise from the top in radians. The end may lie before the start, as it does
    // for a negative modulation depth.
    arc.addCentredArc (centre.x, centre.y, r, r, 0.0f, (float) fromAngle, (float) toAngle, true);
    juce::Path ring;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (ring, arc);
    g.setColour (colour);
    g.fillPath (ring);
}

juce::Path KnobDrawing::pointer (juce::Point<float> centre, float radius, float width, float start, float length,
                                 float angle, float cornerRadius)
{
    juce::Path p;
    // The bar is built upright around the origin, then rotated, then moved; moving first would
    // swing it about the wrong point. Radius 100, start 0.73 and length 0.65 span 73 down to 8
    // above the centre.
    p.addRectangle (-width * radius * 0.5f, -start * radius, width * radius, length * radius);
    p.applyTransform (juce::AffineTransform::rotation (angle).translated (centre));
    return p.createPathWithRoundedCorners (cornerRadius);
}

void KnobDrawing::strokeFitted (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area,
                                float thickness, juce::Colour colour)
{
    if (area.isEmpty())
        return;
    g.setColour (colour);
    g.strokePath (KnobIconPaths::fitted (icon, area),
                  juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
