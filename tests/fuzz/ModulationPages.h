#pragma once

#include "gui/modulation/MpePanel.h"
#include "gui/modulation/StepLfoPanel.h"

namespace zqfuzz
{
// The two modulation pages that read presets and pasted text, on models of
// their own: they need no editor around them.
struct ModulationPages
{
    ModulationPages()
    {
        mpe.setSize (600, 300);
        stepLfo.setSize (600, 300);
    }

    ModMpeData mpeData;
    ModStepLfoData stepLfoData;
    ZelMod2_MpePanel mpe { mpeData, 0 };
    ZelMod_StepLfoPanel stepLfo { stepLfoData, 0 };
};
} // namespace zqfuzz
