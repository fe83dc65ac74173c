#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// On/off toggles that show a power symbol, a padlock or a keyboard; the
// button text is never drawn. One shared instance each.

// Raised power key (second scaler's key editor).
class ZelCLAF_PowerButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Bare power symbol (unit title bars, modulation unit strips).
class ZelCLAF_PowerButton2 : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Power symbol on a filled tile.
class ZelCLAF_EuclidPowerButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Padlock, closed when on; "reduce" insets it.
class ZelCLAF_LockButton2 : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Keyboard symbol; "reduce" insets it.
class ZelCLAF_MidiCtrlButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Row lock of the randomise strips: the closed padlock in black on a lit plate.
class ZelCLAF_HoriLockButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
