#include "gui/theme/ButtonIcons.h"

namespace ButtonIcons
{
juce::Path load (const IconData& icon)
{
    juce::Path p;
    p.loadPathFromData (icon.bytes, icon.size);
    return p;
}

juce::AffineTransform fitTransform (const juce::Path& icon, juce::Rectangle<float> target)
{
    return icon.getTransformToScaleToFit (target, true, juce::Justification::centred);
}

void drawFitted (juce::Graphics& g, const IconData& icon, juce::Rectangle<float> target)
{
    auto p = load (icon);
    g.fillPath (p, fitTransform (p, target));
}
} // namespace ButtonIcons
