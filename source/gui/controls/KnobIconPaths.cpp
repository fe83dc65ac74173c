#include "gui/controls/KnobIconPaths.h"

namespace
{
// Top-left, bottom-left, top-right, bottom-right: each an open two-stroke corner.
void addBrackets (juce::Path& p, float arm)
{
    const float far = 100.0f;
    const float corners[4][2] = { { 0.0f, 0.0f }, { 0.0f, far }, { far, 0.0f }, { far, far } };

    for (const auto& c : corners)
    {
        const float dy = c[1] == 0.0f ? arm : -arm;
        const float dx = c[0] == 0.0f ? arm : -arm;
        p.startNewSubPath (c[0], c[1] + dy);
        p.lineTo (c[0], c[1]);
        p.lineTo (c[0] + dx, c[1]);
    }
}
} // namespace

KnobIconPaths::KnobIconPaths()
{
    addBrackets (cornerBrackets, 10.0f);
    addBrackets (longCornerBrackets, 20.0f);

    downTriangle.startNewSubPath (0.0f, 0.0f);
    downTriangle.lineTo (120.0f, 0.0f);
    downTriangle.lineTo (60.0f, 100.0f);
    downTriangle.closeSubPath();
}

juce::Path KnobIconPaths::fitted (const juce::Path& icon, juce::Rectangle<float> area, bool keepProportions)
{
    auto copy = icon;
    if (area.getWidth() > 0.0f && area.getHeight() > 0.0f)
        copy.applyTransform (copy.getTransformToScaleToFit (area, keepProportions, juce::Justification::centred));
    return copy;
}
