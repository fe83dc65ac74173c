#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// The small per-step toggles of the sequencer pages. The button text mostly
// chooses an icon. One shared instance each (juce::SharedResourcePointer).

// Rows of sixteen step toggles: "OnOff", "Acc", "Slide", "Skip", "Lock".
class ZelCLAF_StepButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Dark page step buttons: framed pad over "bgcolor", the text as words.
class ZelCLAF_StepButton2 : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// Step16 step-action cell: "x1" and "<" as chevrons, other texts as text.
class ZelCLAF_Step16StepActButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};

// M5816 step-action editor: "onoff" as a power symbol, others as a plug.
class ZelCLAF_StepActButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING
};
