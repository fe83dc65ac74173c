#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Arrow buttons and small window buttons; the text is never drawn (for the two
// arrow classes "<" chooses the left arrow). One shared instance each.

// Close button of a popup or panel: a cross in a ring.
class ZelCLAF_CloseButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Minimise toggle of the recorder strip: collapse (on) or expand (off).
class ZelCLAF_FulMinButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Previous/next arrows with angular chevrons.
class ZelCLAF_ArrowButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Shift-left/shift-right arrows with round chevrons.
class ZelCLAF_FxArrowButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Show/hide toggle: triangle down (shown) or right (hidden).
class ZelCLAF_ShowHideArrowButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Move handle of a rack unit: four arrows.
class ZelCLAF_UpDownButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
