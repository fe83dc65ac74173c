#pragma once

#include "gui/controls/KnobDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// The Hexa page's pitch knobs: thirteen scale ticks, a pointer, an arc per
// modulation slot ("Mod1"/"Mod2") kept inside the knob's range, and the note
// name from the property "Pitch" in the lower half.
class ZelCLAF_HexaKnob : public ZelCLAF_Base
{
public:
    ZQ_ROTARY_SLIDER_DRAWING

    // The end angle of a modulation arc of depth d from the pointer angle theta.
    double arcEnd (double theta, double depth) const;

    const double arcLow = 1.45, arcHigh = 2.55; // x pi
};
