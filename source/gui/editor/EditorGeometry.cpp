#include "gui/editor/EditorGeometry.h"

#include "core/NumberText.h"
#include "gui/editor/MainMenuIds.h"

#include <cmath>

namespace EditorGeometry
{
bool isBottomShown (const juce::var& bottomPanelProperty)
{
    return bottomPanelProperty.isVoid() || NumberText::intOf (bottomPanelProperty) == 1;
}

float scaleForWidth (int width) noexcept
{
    return (float) juce::jmax (width, 50) / (float) designWidth;
}

float openingScale (float stored) noexcept
{
    return std::isnan (stored) ? 1.0f : juce::jlimit (minScale, maxScale, stored);
}

float scaleForSize (int width, int height, bool bottomShown) noexcept
{
    const float byWidth = scaleForWidth (width);
    // A host may give a height too small to mean anything, as it may a width.
    const float byHeight = (float) juce::jmax (height, 50) / (float) designAreaHeight (bottomShown);
    return juce::jmin (byWidth, byHeight);
}

int designAreaHeight (bool bottomShown) noexcept
{
    return bottomShown ? designHeight : (int) ((float) designHeight * hiddenBottomFactor);
}

juce::Point<int> sizeForScale (float scale, bool bottomShown) noexcept
{
    // Rounded, not truncated: a width's own scale gives the width back.
    const int width = juce::roundToInt ((float) designWidth * scale);
    return { width, heightForWidth (width, bottomShown) };
}

int heightForWidth (int width, bool bottomShown) noexcept
{
    // In whole numbers: the least height at which the height's scale is not
    // below the width's.
    const juce::int64 area = designAreaHeight (bottomShown);
    return (int) (((juce::int64) width * area + designWidth - 1) / designWidth);
}

ResizeLimits resizeLimits (bool bottomShown) noexcept
{
    const float h = (float) designHeight * (bottomShown ? 1.0f : hiddenBottomFactor);
    // The aspect of the rows the window shows, which the height follows.
    return { (int) ((float) designWidth * minScale), (int) ((float) designHeight * minScale),
             (int) ((float) designWidth * maxScale), (int) (maxScale * h),
             (double) designWidth / (double) designAreaHeight (bottomShown) };
}

void ScaleConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                    const juce::Rectangle<int>& limits, bool stretchingTop, bool stretchingLeft,
                                    bool stretchingBottom, bool stretchingRight)
{
    ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, stretchingTop, stretchingLeft, stretchingBottom,
                                             stretchingRight);

    if (getFixedAspectRatio() <= 0.0 || bounds.isEmpty())
        return;

    const int height = juce::jlimit (getMinimumHeight(), getMaximumHeight(), heightForWidth (bounds.getWidth(), bottomShown));

    if (stretchingTop)
        bounds.setTop (bounds.getBottom() - height);
    else
        bounds.setHeight (height);
}

float scaleForResizeItem (int menuItemId) noexcept
{
    return 0.5f + 0.1f * (float) (menuItemId - MainMenuIds::resizeFirst);
}
} // namespace EditorGeometry
