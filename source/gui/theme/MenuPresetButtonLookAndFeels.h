#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Menu-bar, menu, icon, record, randomise and popup buttons. One shared
// instance each.

// Menu button: three bars. The background pass hands its inner area to the
// text pass of the same paint (painting is single-threaded).
class ZelCLAF_MenuButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING

private:
    juce::Rectangle<float> lastBounds, lastInner;
};

// Every button of the top menu bar: text, or an icon for seven keywords.
class ZelCLAF_PresetButton2 : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Lower-page icon buttons; the icon by the property "iconindex".
class ZelCLAF_SvgIconButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Framed text buttons of the MIDI map windows.
class ZelCLAF_MidiMapButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Record-arm toggle: a dot in a frame.
class ZelCLAF_RecButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Randomise ("R": a die) and reset (other texts: an eraser) buttons.
class ZelCLAF_RcButton2 : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Opens a modulation unit's floating window: a television set.
class ZelCLAF_ModPanelPopupButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
