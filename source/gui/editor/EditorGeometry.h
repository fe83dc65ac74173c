#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's size arithmetic: everything is laid out at the design size and
// drawn under a scale transform. Each scale has one window size, whichever
// way the window gets there (opening, the menu, the host, the corner): the
// width is the scaled design width to the nearest pixel, and the height the
// least that shows the whole design area at that width's scale. Any other
// rounding lets the height pick a smaller scale, which is stored and then
// opens a smaller window.
namespace EditorGeometry
{
constexpr int designWidth = 1140;
constexpr int designHeight = 650;
// Share of the design height left when the bottom area is hidden.
constexpr float hiddenBottomFactor = 0.695f;
// The corner's limits, and the only scales stored and opened at.
constexpr float minScale = 0.4f;
constexpr float maxScale = 8.0f;

// A window a host holds outside the limits shows at the scale that fits, but
// that scale is the host's, not a choice: it is not stored.
constexpr bool isStorableScale (float scale) noexcept { return scale >= minScale && scale <= maxScale; }

// The scale an editor opens at: the stored one within the limits.
float openingScale (float stored) noexcept;

// The UI-state property "bottompanel": a missing property counts as shown.
bool isBottomShown (const juce::var& bottomPanelProperty);

// The scale a window width stands for (widths below 50 count as 50).
float scaleForWidth (int width) noexcept;

// The scale that shows the whole design area in a window of any shape: the
// width's, or the height's where the window is wider than the design.
float scaleForSize (int width, int height, bool bottomShown) noexcept;

// Height of the design area that the main panel works in.
int designAreaHeight (bool bottomShown) noexcept;

// Window size at a scale: at opening, from the menu's "Resize" items.
juce::Point<int> sizeForScale (float scale, bool bottomShown) noexcept;

// The height that goes with a width: the design area's, scaled and rounded up.
int heightForWidth (int width, bool bottomShown) noexcept;

struct ResizeLimits
{
    int minWidth, minHeight, maxWidth, maxHeight;
    double aspectRatio;
};

ResizeLimits resizeLimits (bool bottomShown) noexcept;

// The editor's constrainer: JUCE's limits and aspect, then the height that
// goes with the width, so a corner drag or a host's size check ends on the
// size the scale has.
class ScaleConstrainer : public juce::ComponentBoundsConstrainer
{
public:
    void setBottomShown (bool shown) noexcept { bottomShown = shown; }

    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                      bool stretchingTop, bool stretchingLeft, bool stretchingBottom, bool stretchingRight) override;

private:
    bool bottomShown = true;
};

// Scale of the "Resize" menu item id (50 % .. 200 %).
float scaleForResizeItem (int menuItemId) noexcept;
} // namespace EditorGeometry
