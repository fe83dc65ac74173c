/*
 * Registers the recorder's one parameter and stores its value as whole bars.
 */
#include "midifx/MidiRecData.h"

void MidiRecData::initialise()
{
    idList.assign ({ "record_leng" });
}

void MidiRecData::setParameterAt (int index, float value)
{
    if (index == 0)
        recordLength.exchange (ParamConvert::toInt (value, 0, 128));
}
