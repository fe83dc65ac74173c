#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's size arithmetic: everything is laid out at the design size and
// drawn under a scale transform. Products are single-precision and truncated,
// as the window sizes users see depend on it (130 % is 844 high in float, 845
// in double).
namespace EditorGeometry
{
constexpr int designWidth = 1140;
constexpr int designHeight = 650;
// Share of the design height left when the bottom area is hidden.
constexpr float hiddenBottomFactor = 0.695f;
constexpr float minScale = 0.4f;
constexpr float maxScale = 8.0f;

// The UI-state property "bottompanel": a missing property counts as shown.
bool isBottomShown (const juce::var& bottomPanelProperty);

// The scale a window width stands for (widths below 50 count as 50).
float scaleForWidth (int width) noexcept;

// The scale that shows the whole design area in a window of any shape: the
// width's, or the height's where the window is wider than the design.
float scaleForSize (int width, int height, bool bottomShown) noexcept;

// Height of the design area that the main panel works in.
int designAreaHeight (bool bottomShown) noexcept;

// Window size at a scale, from the menu's "Resize" items and at opening.
juce::Point<int> sizeForScale (float scale, bool bottomShown) noexcept;

// The height that goes with a width, keeping the design aspect.
int heightForWidth (int width, bool bottomShown) noexcept;

struct ResizeLimits
{
    int minWidth, minHeight, maxWidth, maxHeight;
    double aspectRatio;
};

ResizeLimits resizeLimits (bool bottomShown) noexcept;

// Scale of the "Resize" menu item id (50 % .. 200 %).
float scaleForResizeItem (int menuItemId) noexcept;
} // namespace EditorGeometry
