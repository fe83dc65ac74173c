/*
 * Builds three icon outlines once in the constructor, in their own coordinate boxes, and scales
 * copies of them on demand. Because fitting works on a copy, one icon can be drawn at many sizes
 * without accumulating transforms.
 */
#include "gui/controls/KnobIconPaths.h"

KnobIconPaths::KnobIconPaths()
{
    addCornerBrackets (cornerBrackets, 100.0f, 100.0f, 10.0f);
    addCornerBrackets (longCornerBrackets, 100.0f, 100.0f, 20.0f);
    downTriangle = polygon ({ { 0.0f, 0.0f }, { 120.0f, 0.0f }, { 60.0f, 100.0f } });
}

juce::Path KnobIconPaths::polygon (std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    bool first = true;
    for (const auto& pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    p.closeSubPath();
    return p;
}

void KnobIconPaths::addCornerBrackets (juce::Path& p, float w, float h, float arm)
{
    const juce::Point<float> corners[] = { { 0.0f, 0.0f }, { 0.0f, h }, { w, 0.0f }, { w, h } };
    for (const auto& c : corners)
    {
        // Each arm points into the box: the corner (100, 100) with arm 10 gives (100, 90), (100,
        // 100), (90, 100).
        const float dy = c.y == 0.0f ? arm : -arm, dx = c.x == 0.0f ? arm : -arm;
        p.startNewSubPath (c.x, c.y + dy);
        p.lineTo (c);
        p.lineTo (c.x + dx, c.y);
    }
}

juce::Path KnobIconPaths::fitted (const juce::Path& icon, juce::Rectangle<float> area, bool keepProportions)
{
    auto copy = icon;
    // An area without width or height has no usable scale, so the copy is returned at its original
    // size.
    if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        copy.applyTransform (copy.getTransformToScaleToFit (area, keepProportions, juce::Justification::centred));
    return copy;
}
