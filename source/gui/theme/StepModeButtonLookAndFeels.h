#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Buttons whose whole face, fixed texts included, is laid out by the
// look-and-feel. One shared instance each.

// Step16 skip-mode selector: "Step Skip" over the rows "Mode1" and "Mode2".
class ZelCLAF_Step16SkipModeButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Step-record target: the button text as a title over a frame that shows
// "Waiting for Midi Note" while the button is on.
class ZelCLAF_StepRecButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
