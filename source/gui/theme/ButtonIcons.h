#pragma once

#include <juce_graphics/juce_graphics.h>
#include <array>

// The one-colour icons of the buttons, held as constant bytes in JUCE's path
// stream format and read into a path once, on first use. Each icon's
// proportions are those of its design box (the bounds of all its coordinates).
namespace ButtonIcons
{
    struct IconData
    {
        const char* name;
        const unsigned char* bytes;
        size_t size;
    };

    constexpr int numIcons = 40;

    extern const IconData iconPower;
    extern const IconData iconLockClosed;
    extern const IconData iconLockOpen;
    extern const IconData iconCloseCircle;
    extern const IconData iconCollapse;
    extern const IconData iconExpand;
    extern const IconData iconChevronLeft;
    extern const IconData iconChevronRight;
    extern const IconData iconRoundChevronLeft;
    extern const IconData iconRoundChevronRight;
    extern const IconData iconTriangleRight;
    extern const IconData iconTriangleDown;
    extern const IconData iconMoveArrows;
    extern const IconData iconMenuBars;
    extern const IconData iconBottomBar;
    extern const IconData iconStepRecord;
    extern const IconData iconUndo;
    extern const IconData iconRedo;
    extern const IconData iconPulse;
    extern const IconData iconCamera;
    extern const IconData iconStopwatch;
    extern const IconData iconKeyboard;
    extern const IconData iconDie;
    extern const IconData iconEraser;
    extern const IconData iconMonitor;
    extern const IconData iconMetronome;
    extern const IconData iconPhase;
    extern const IconData iconSquared;
    extern const IconData iconFuelPump;
    extern const IconData iconPlugConnected;
    extern const IconData iconPlugApart;
    extern const IconData iconExclamation;      // step accent
    extern const IconData iconCurvedArrow;      // step slide
    extern const IconData iconCheckMark;        // tick boxes
    extern const IconData iconInfo;             // information label
    extern const IconData iconHexaChevronRight; // multi-slider row labels
    extern const IconData iconHexaChevronLeft;
    extern const IconData iconTwoBars;
    extern const IconData iconQuestionMark;
    extern const IconData iconInwardArrows;

    // Every icon, for galleries and tests.
    const std::array<const IconData*, numIcons>& allIcons();

    // The icon's path, read from its bytes on first use and kept (message thread).
    const juce::Path& path (const IconData& icon);

    // A copy of the icon's path, for callers that change it.
    juce::Path load (const IconData& icon);

    // The transform that fits the icon's design box into target, proportions
    // kept and centred; the identity when the target has no width or height.
    juce::AffineTransform fitTransform (const juce::Path& icon, juce::Rectangle<float> target);

    // Loads, fits and fills the icon with the colour already set on g.
    void drawFitted (juce::Graphics& g, const IconData& icon, juce::Rectangle<float> target);
} // namespace ButtonIcons
