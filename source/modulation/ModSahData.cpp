/*
 * Stores each sample-and-hold parameter by its position in the identifier list and flags the rate
 * changes that make the engine work out its clocks' rates again.
 */
#include "modulation/ModSahData.h"
#include "modulation/ModSettingsIds.h"

void ModSahData::initParameterIds (int unitIndex)
{
    idList.assign (ModSettingsIds::forUnit (unitIndex, { "_sah_srcwave", "_sah_srcrate", "_sah_srcsync", "_sah_srcph",
                                                         "_sah_dstrate", "_sah_dstsync", "_sah_smth" }));
}

void ModSahData::setParameterAt (int index, float value)
{
    switch (index)
    {
        case 0: sourceWave.exchange (ParamConvert::toInt (value, bell, random)); break;
        case 1: sourceRate.exchange (value); sourceRateChanged.exchange (true); break;
        // Sync shares the rate's flag because it changes how the rate is derived.
        case 2: sourceSync.exchange (ParamConvert::toSwitch (value)); sourceRateChanged.exchange (true); break;
        case 3: sourcePhase.exchange (value); break;
        case 4: destinationRate.exchange (value); destinationRateChanged.exchange (true); break;
        case 5: destinationSync.exchange (ParamConvert::toSwitch (value)); destinationRateChanged.exchange (true); break;
        // Read afresh in each block, so it needs no flag.
        case 6: smoothing.exchange (value); break;
        default: break;
    }
}
