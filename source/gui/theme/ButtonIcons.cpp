/*
 * Turns constant icon bytes into paths and scales them into a target without distortion. Each
 * parsed path is kept under the address of its IconData, and both load and drawFitted go through
 * that one store.
 */
#include "gui/theme/ButtonIcons.h"

#include <map>
#include <mutex>

namespace ButtonIcons
{
const juce::Path& path (const IconData& icon)
{
    // Reading the bytes took a noticeable share of each full repaint.
    static std::mutex lock;
    static std::map<const IconData*, juce::Path> paths;

    const std::lock_guard<std::mutex> sl (lock);
    // An empty path is inserted only for a new address. Since std::map does not move its nodes,
    // references returned earlier stay valid as icons are added.
    auto [it, isNew] = paths.try_emplace (&icon);

    if (isNew)
        it->second.loadPathFromData (icon.bytes, icon.size);

    return it->second;
}

juce::Path load (const IconData& icon)
{
    return path (icon);
}

juce::AffineTransform fitTransform (const juce::Path& icon, juce::Rectangle<float> target)
{
    return icon.getTransformToScaleToFit (target, true, juce::Justification::centred);
}

void drawFitted (juce::Graphics& g, const IconData& icon, juce::Rectangle<float> target)
{
    const auto& p = path (icon);
    g.fillPath (p, fitTransform (p, target));
}
} // namespace ButtonIcons
