#pragma once

#include "gui/controls/KnobDrawing.h"
#include "gui/controls/KnobIconPaths.h"
#include "gui/theme/ZelCLAF_Base.h"

// The small depth knob of a modulation slot. Unassigned (empty text-value
// suffix) it shows an "add" sign; assigned it shows the source's number on a
// box with a pie of the depth in the source's colour.
class ZelCLAF_ModKnob3 : public ZelCLAF_Base
{
public:
    ZelCLAF_ModKnob3();

    ZQ_ROTARY_SLIDER_DRAWING

    const float pieInnerProportion = 0.75f;

private:
    KnobIconPaths icons;
    juce::Path addIcon;
};
