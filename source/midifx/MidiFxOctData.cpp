/*
 * Loads, stores and writes back the Octave effect's switch and modulated shift, all under the
 * "fx_oct" name.
 */
#include "midifx/MidiFxOctData.h"

void MidiFxOctData::initialise()
{
    juce::StringArray ids { "fx_oct_onoff" };
    addWithTwoSlots (ids, "fx_oct");
    resetState ("MidiFX_Octave", ids);
}

void MidiFxOctData::setParameterAt (int index, float value)
{
    // Index 0 is the switch; later ones drop by one, so index 1 reaches storeModulated as 0.
    if (index == 0)
        onFlag.exchange (ParamConvert::toSwitch (value));
    else if (storeModulated (index - 1, value, octave))
        updateModActiveFlag (0);
}

void MidiFxOctData::writeToValueTree()
{
    if (! canWrite())
        return;

    writeModulated ("fx_oct", octave);
}
