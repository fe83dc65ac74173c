#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Buttons of the sequencer control strips. One shared instance each.

// Selector groups (direction, clock type, ...): on or held down looks active.
class ZelCLAF_SeqDirButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// "Re-Start" and "Re-Sync": like the selectors, but only on looks active.
class ZelCLAF_ReButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// The sequencer-mode selector.
class ZelCLAF_SeqModeButton3 : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// The Dark page's mouse-wheel snap toggle.
class ZelCLAF_MwSnapButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Step16 divide/multiply toggle: "DIV" and "MUL" side by side.
class ZelCLAF_MulDivButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Euclid relative-pitch toggle: always "Relative".
class ZelCLAF_PitchRelativeButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
