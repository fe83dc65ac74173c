/*
 * Stores the type and power of the four modulation units from an ID list of four types followed by
 * four switches.
 */
#include "modulation/ModUnitData.h"

ModUnitData::ModUnitData()
{
    // Only the first unit starts switched on.
    on[0].store (true);
}

void ModUnitData::initParameterIds()
{
    idList.assign ({ "mod_unit1_type", "mod_unit2_type", "mod_unit3_type", "mod_unit4_type",
                     "mod_unit1_onoff", "mod_unit2_onoff", "mod_unit3_onoff", "mod_unit4_onoff" });
}

void ModUnitData::setParameterAt (int index, float value)
{
    // A type outside 0 to 4 would select no engine; keep it in range.
    if (index < numUnits)
        type[(size_t) index].exchange (ParamConvert::toInt (value, lfo, sampleAndHold));
    else if (index < 2 * numUnits)
        on[(size_t) (index - numUnits)].exchange (ParamConvert::toSwitch (value));
}
