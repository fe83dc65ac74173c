#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

#include <optional>

// The modulator panels' buttons: flat outlines or patches with their text,
// or with a small icon ("<" and ">" chevrons, "Sync", "Phi", "Exp", "Sat",
// a power symbol, three bars).

// The MPE envelope's preset bar and edit buttons.
class ZelMod2_CLAF_PresetButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Push buttons: a frame, filled only while held.
class ZelMod2_CLAF_FlatPushButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Toggle buttons, some shown as their icon.
class ZelMod2_CLAF_FlatButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// An on/off switch drawn as a power symbol.
class ZelMod2_CLAF_PowerButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// A menu button drawn as three bars that stretch with the button.
class ZelMod2_CLAF_MenuButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

namespace ModButtonDrawing
{
    // Fills the button with its button colour and returns its rounded,
    // connected-edge outline; none for a button 1 pixel or less.
    std::optional<juce::Path> fillAndOutline (juce::Graphics& g, const juce::Button& b);

    // The text area: the bounds less 2 across and 1 down, no size below 0.
    juce::Rectangle<int> textArea (const juce::Component& b);

    // Draws "<" or ">" as a chevron with `share` of the text area's height kept
    // free above and below; false for any other text.
    bool drawChevron (juce::Graphics& g, const juce::Button& b, const juce::String& text, float share);
} // namespace ModButtonDrawing
