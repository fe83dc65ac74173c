/*
 * Builds the editor, looks up both units in its rack and sets the rack order, so tests can change
 * parameters and read the panels.
 */
#pragma once

// The headless editor with the Octave and Scaler units in its rack.

#include "../editor/EditorTestSupport.h"
#include "FxUnitsTestSupport.h"

#include "core/EffectAndModulationModels.h"
#include "gui/midifx/OctaveUnitPanel.h"
#include "gui/midifx/ScalerUnitPanel.h"

namespace zqtest
{
class OctaveAndScalerInRack
{
public:
    explicit OctaveAndScalerInRack (int colourMode = 1)
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; }),
          octave (&rackUnit<ZelMidiFX_Oct> (h, 0)),
          scaler (&rackUnit<ZelMidiFX_Scaler> (h, 3))
    {
        setRackOrder (h, "MIDIFX:10 40");
    }

    void removeScaler() { h.mainPanel().getRackPanel().getRackContent().removeUnit (3); }

    float parameter (const juce::String& id) { return h.parameter (id); }
    juce::String scaleMapText() { return h.processor().getScaleTree()["scale_map"].toString(); }

    // Must stay declared before the two pointers: members are initialised in declaration order,
    // and both lookups go through h.
    HeadlessEditor h;
    ZelMidiFX_Oct* octave;
    ZelMidiFX_Scaler* scaler;
};
} // namespace zqtest
