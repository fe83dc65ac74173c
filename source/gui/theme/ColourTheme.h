#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

namespace zq::theme
{
// The 666 ARGB values of the theme, in entry order (generated).
extern const std::array<juce::uint32, 666> colourThemeTable;
} // namespace zq::theme

// The editor's colours. Most entries come in blocks of twelve, one per colour
// mode: a panel reads (first entry of the block + colourMode). Built once and
// shared through juce::SharedResourcePointer; immutable afterwards.
class ColourTheme
{
public:
    static constexpr int numEntries = 666;
    static constexpr int numModes = 12;

    // Euclid track colours: [12 modes][8 tracks], tracks 4 to 7 unused.
    static constexpr int euclidTrackFirst = 361;
    static constexpr int euclidTracksPerMode = 8;

    // Entries read without the colour mode.
    static constexpr int modPanelDark = 457;
    static constexpr int modUnitFirst = 470;   // + unit index 0 to 3
    static constexpr int modDepthArcFirst = 482; // + unit index 0 to 3
    static constexpr int macroColour = 506;
    static constexpr int fxUnitDirect = 458;
    static constexpr int bubbleBackground = 650;
    static constexpr int fxUnitLight = 651;
    static constexpr int menuBarButtonFirst = 652;
    static constexpr int menuBarDark = 664;
    static constexpr int scale2Dark = 665;

    ColourTheme();

    // Entry by index; an index outside the table gives transparent black.
    juce::Colour operator[] (int index) const noexcept;

    // Entry (firstEntry + colourMode); the mode is clamped to 0..11.
    juce::Colour forMode (int firstEntry, int colourMode) const noexcept;

    juce::Colour euclidTrack (int colourMode, int track) const noexcept;

private:
    std::array<juce::Colour, numEntries> colours;

    JUCE_DECLARE_NON_COPYABLE (ColourTheme)
};

// The twelve colour modes and the editor's colour-mode menu, which lists them
// in another order than their numbers.
namespace ColourModes
{
    constexpr int defaultMode = 1;
    constexpr int firstMenuItemId = 100000035;

    // Mode number -> display name.
    juce::String nameOf (int colourMode);

    // Menu item ID -> mode, or -1 for an ID that is not a colour-mode item.
    int modeForMenuItem (int menuItemId) noexcept;

    // Mode -> menu item ID, or 0 for a mode outside 0..11.
    int menuItemForMode (int colourMode) noexcept;

    // Clamps a stored value (settings, outside data) to a valid mode.
    int sanitise (int colourMode) noexcept;
} // namespace ColourModes
