/*
 * Copies the fixed ARGB table into colours and answers lookups by entry number, colour mode or
 * Euclid track, each ending in the bounds-checked operator[]. The second part translates between
 * mode numbers, menu item IDs and names through two twelve-entry tables, one in menu order and one
 * in mode order.
 */
#include "gui/theme/ColourTheme.h"

ColourTheme::ColourTheme()
{
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = juce::Colour (zq::theme::colourThemeTable[i]);
}

juce::Colour ColourTheme::operator[] (int index) const noexcept
{
    if (index < 0 || index >= numEntries)
        return juce::Colour();
    return colours[(size_t) index];
}

juce::Colour ColourTheme::forMode (int firstEntry, int colourMode) const noexcept
{
    return (*this)[firstEntry + juce::jlimit (0, numModes - 1, colourMode)];
}

juce::Colour ColourTheme::euclidTrack (int colourMode, int track) const noexcept
{
    // Mode 2, track 3 gives 361 + 2 * 8 + 3 = 380; the clamps keep the index within 361 to 456.
    return (*this)[euclidTrackFirst + juce::jlimit (0, numModes - 1, colourMode) * euclidTracksPerMode
                   + juce::jlimit (0, euclidTracksPerMode - 1, track)];
}

namespace ColourModes
{
namespace
{
    // Menu position k (item ID firstMenuItemId + k) -> mode.
    constexpr int modeOfMenuPosition[ColourTheme::numModes] = { 1, 4, 0, 3, 2, 5, 6, 7, 8, 9, 10, 11 };

    const char* const modeNames[ColourTheme::numModes] = {
        "Red", "Default", "Blue", "Grey", "Black", "Dark Yellow",
        "Green", "Purple", "Dark Red", "Dark Blue", "Dark Green", "Brown"
    };
} // namespace

juce::String nameOf (int colourMode)
{
    if (colourMode < 0 || colourMode >= ColourTheme::numModes)
        return {};
    return modeNames[colourMode];
}

int modeForMenuItem (int menuItemId) noexcept
{
    const int k = menuItemId - firstMenuItemId;
    if (k < 0 || k >= ColourTheme::numModes)
        return -1;
    return modeOfMenuPosition[k];
}

int menuItemForMode (int colourMode) noexcept
{
    // Inverts the table by search, which works because each mode occurs in it once: mode 4 is at
    // position 1, so its ID is 100000036.
    for (int k = 0; k < ColourTheme::numModes; ++k)
        if (modeOfMenuPosition[k] == colourMode)
            return firstMenuItemId + k;
    return 0;
}

int sanitise (int colourMode) noexcept
{
    // An invalid mode becomes defaultMode, not the nearest end: 12 gives 1, whereas forMode would
    // read it as 11.
    return (colourMode >= 0 && colourMode < ColourTheme::numModes) ? colourMode : defaultMode;
}
} // namespace ColourModes
