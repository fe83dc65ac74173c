#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// The modulation window's modulator-type and unit buttons: a rounded outline
// in the on colour, filled while on or held; the unit buttons always carry a
// faint tint.
class ModOutlineButtonLookAndFeelBase : public ZelCLAF_Base
{
public:
    ModOutlineButtonLookAndFeelBase (float onAlpha, bool tintWhenOff) : onFillAlpha (onAlpha), offTint (tintWhenOff) {}

    ZQ_TEXT_BUTTON_DRAWING

private:
    const float onFillAlpha;
    const bool offTint;
};

class ZelCLAF_ModTypeButton : public ModOutlineButtonLookAndFeelBase
{
public:
    ZelCLAF_ModTypeButton() : ModOutlineButtonLookAndFeelBase (0.8f, false) {}
};

class ZelCLAF_ModUnitButton : public ModOutlineButtonLookAndFeelBase
{
public:
    ZelCLAF_ModUnitButton() : ModOutlineButtonLookAndFeelBase (0.9f, true) {}
};
