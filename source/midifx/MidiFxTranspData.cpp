/*
 * Stores the transposition settings as parameters arrive by index and writes the transposition
 * value back to the state.
 */
#include "midifx/MidiFxTranspData.h"

void MidiFxTranspData::initialise()
{
    juce::StringArray ids { "fx_tp_onoff" };
    addWithTwoSlots (ids, "fx_tp");
    ids.add ("fx_tp_midictrl");
    resetState ("MidiFX_Transpose", ids);
}

void MidiFxTranspData::setParameterAt (int index, float value)
{
    // The indices follow the id list built in initialise; 1 to 5 reach storeModulated as 0 to 4.
    if (index == 0)
        onFlag.exchange (ParamConvert::toSwitch (value));
    else if (index == 6)
        midiControl.exchange (ParamConvert::toSwitch (value));
    else if (storeModulated (index - 1, value, transpose))
        updateModActiveFlag (0);
}

void MidiFxTranspData::writeToValueTree()
{
    if (! canWrite())
        return;

    writeModulated ("fx_tp", transpose);
}
