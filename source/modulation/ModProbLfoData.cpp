/*
 * Stores a parameter value by its position in the unit's identifier list and, where the engine
 * keeps a value derived from it, raises a change flag that processModulation takes later.
 */
#include "modulation/ModProbLfoData.h"
#include "modulation/ModSettingsIds.h"

ModProbLfoData::ModProbLfoData()
{
    for (auto& p : probability)
        p.store (0.5f);
}

void ModProbLfoData::initParameterIds (int unitIndex)
{
    // Positions in this list match the case numbers in setParameterAt, so an identifier inserted
    // in the middle would shift the ones after it.
    idList.assign (ModSettingsIds::forUnit (unitIndex, {
        "_plfo_wp1", "_plfo_wp2", "_plfo_wp3", "_plfo_wp4", "_plfo_wp5", "_plfo_wp6", "_plfo_wp7", "_plfo_wp8",
        "_plfo_raterngonoff", "_plfo_raterngmin", "_plfo_raterngmax",
        "_plfo_phrngonoff", "_plfo_phrngmin", "_plfo_phrngmax",
        "_plfo_rate", "_plfo_sync", "_plfo_ph", "_plfo_phinv", "_plfo_sat", "_plfo_squ" }));
}

void ModProbLfoData::setParameterAt (int index, float value)
{
    if (index < numWaves)
    {
        // Value first, flag second: an engine that sees the flag then also sees the new value.
        probability[(size_t) index].exchange (value);
        probabilitiesChanged.exchange (true);
        return;
    }

    const bool isOn = ParamConvert::toSwitch (value);

    switch (index)
    {
        case 8:  rateRangeOn.exchange (isOn); rateRangeChanged.exchange (true); break;
        case 9:  rateRangeMin.exchange (value); rateRangeChanged.exchange (true); break;
        case 10: rateRangeMax.exchange (value); rateRangeChanged.exchange (true); break;
        case 11: phaseRangeOn.exchange (isOn); phaseRangeChanged.exchange (true); break;
        case 12: phaseRangeMin.exchange (value); phaseRangeChanged.exchange (true); break;
        case 13: phaseRangeMax.exchange (value); phaseRangeChanged.exchange (true); break;
        case 14: rate.exchange (value); rateChanged.exchange (true); break;
        // Sync shares the rate flag because updateRate loads the switch before it works out the
        // rate.
        case 15: sync.exchange (isOn); rateChanged.exchange (true); break;
        // No flag here: while the phase range is off, the engine calls followPhaseSetting in each
        // block.
        case 16: phase.exchange (value); break;
        case 17: invert.exchange (isOn); break;
        // Crossed on purpose: "_plfo_sat" drives the squaring stage and "_plfo_squ"
        // saturation. Saved sessions rely on this mapping.
        case 18: square.exchange (isOn); break;
        case 19: saturate.exchange (isOn); break;
        default: break;
    }
}
