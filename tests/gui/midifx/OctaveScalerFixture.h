#pragma once

// The headless editor with the Octave and Scaler units built on its
// processor's models, bound and placed in the rack slot in a stand-in row.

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
        : h ([colourMode] (ZelQuintara2AudioProcessor& p) { p.colourMode = colourMode; })
    {
        auto& p = h.processor();
        octave = std::make_unique<ZelMidiFX_Oct> (p.getMidiFx().oct);
        scaler = std::make_unique<ZelMidiFX_Scaler> (p.getScaleTree(), p.getMidiFx().scale);
        octave->attachParameters (p.getValueTreeState());
        scaler->attachParameters (p.getValueTreeState());

        placeUnitsInRackSlot (row, h.mainPanel(), { octave.get(), scaler.get() }, colourMode);
    }

    ~OctaveAndScalerInRack()
    {
        h.mainPanel().getRackPanel().removeChildComponent (&row);
    }

    float parameter (const juce::String& id) { return h.parameter (id); }
    juce::String scaleMapText() { return h.processor().getScaleTree()["scale_map"].toString(); }

    HeadlessEditor h;
    UnitRackStandIn row;
    std::unique_ptr<ZelMidiFX_Oct> octave;
    std::unique_ptr<ZelMidiFX_Scaler> scaler;
};
} // namespace zqtest
