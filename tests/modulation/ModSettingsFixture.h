#pragma once

#include "core/EffectAndModulationModels.h"
#include "core/ModUnitLevels.h"
#include "modulation/ModHandler.h"
#include "parameters/ParameterTable.h"

// The four units' settings with their parameter IDs and every parameter's
// default delivered, as the processor leaves them before the first block;
// the levels shown, as with the editor open.
// Shared by the tests and the benchmark.
namespace modtest
{
struct Settings : ModulationSettings
{
    Settings()
    {
        for (int u = 0; u < numUnits; ++u)
        {
            lfo[(size_t) u].initParameterIds (u);
            probLfo[(size_t) u].initParameterIds (u);
            stepLfo[(size_t) u].initParameterIds (u);
            mpe[(size_t) u].initParameterIds (u);
            sah[(size_t) u].initParameterIds (u);
        }
        unit.initParameterIds();
        macro.initParameterIds();
        levels.readers = 1; // as while the editor shows them

        static const ParameterTable table;
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            set (table.getId (i), table.getDefault (i));
    }

    // Offers one parameter change as the processor does; true when taken.
    bool set (const juce::String& id, float value)
    {
        for (int u = 0; u < numUnits; ++u)
            if (lfo[(size_t) u].handleParameterChange (id, value) || probLfo[(size_t) u].handleParameterChange (id, value)
                || stepLfo[(size_t) u].handleParameterChange (id, value) || mpe[(size_t) u].handleParameterChange (id, value)
                || sah[(size_t) u].handleParameterChange (id, value))
                return true;
        return macro.handleParameterChange (id, value) || unit.handleParameterChange (id, value);
    }

    ModHandlerSettings links()
    {
        ModHandlerSettings s;
        s.units = &unit;
        s.macros = &macro;
        for (size_t u = 0; u < (size_t) numUnits; ++u)
        {
            s.lfo[u] = &lfo[u];
            s.probLfo[u] = &probLfo[u];
            s.stepLfo[u] = &stepLfo[u];
            s.mpe[u] = &mpe[u];
            s.sah[u] = &sah[u];
        }
        s.unitLevels = &levels;
        return s;
    }

    ModUnitLevels levels;
};
} // namespace modtest
