#include "gui/editor/EditorGeometry.h"

#include "core/NumberText.h"
#include "gui/editor/MainMenuIds.h"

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
    const float f = bottomShown ? 1.0f : hiddenBottomFactor;
    return { (int) ((float) designWidth * scale), (int) ((float) designHeight * scale * f) };
}

int heightForWidth (int width, bool bottomShown) noexcept
{
    const double h = (double) width / designWidth * designHeight;
    return (int) (bottomShown ? h : h * (double) hiddenBottomFactor);
}

ResizeLimits resizeLimits (bool bottomShown) noexcept
{
    const float h = (float) designHeight * (bottomShown ? 1.0f : hiddenBottomFactor);
    return { (int) ((float) designWidth * minScale), (int) ((float) designHeight * minScale),
             (int) ((float) designWidth * maxScale), (int) (maxScale * h), (double) designWidth / (double) h };
}

float scaleForResizeItem (int menuItemId) noexcept
{
    return 0.5f + 0.1f * (float) (menuItemId - MainMenuIds::resizeFirst);
}
} // namespace EditorGeometry
