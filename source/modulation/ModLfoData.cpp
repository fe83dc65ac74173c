/*
 * Ties one unit's eleven LFO parameter ids to its settings, an id's place in the list being the
 * index under which its value is stored.
 */
#include "modulation/ModLfoData.h"
#include "modulation/ModSettingsIds.h"

void ModLfoData::initParameterIds (int unitIndex)
{
    // The order has to match the case numbers in setParameterAt: an id inserted in the middle
    // would shift those after it onto the wrong settings.
    idList.assign (ModSettingsIds::forUnit (unitIndex, { "_lfo_wave", "_lfo_rate", "_lfo_sync", "_lfo_ph", "_lfo_inv",
                                                         "_lfo_offst", "_lfo_jit", "_lfo_squ", "_lfo_sat", "_lfo_wid",
                                                         "_lfo_smth" }));
}

void ModLfoData::setParameterAt (int index, float value)
{
    const bool isOn = value > 0.0f;

    switch (index)
    {
        case 0:  wave.exchange (ParamConvert::toInt (value, 0, numWaves - 1)); break;
        case 1:  rate.exchange (value); break;
        case 2:  sync.exchange (isOn); break;
        case 3:  phase.exchange (value); break;
        case 4:  invert.exchange (isOn); break;
        // Spreads 0..1 over -1..1: 0.75 becomes 0.5.
        case 5:  offset.exchange ((value - 0.5f) * 2.0f); break;
        case 6:  jitter.exchange (value); break;
        case 7:  square.exchange (isOn); break;
        case 8:  saturate.exchange (isOn); break;
        case 9:  width.exchange (value); break;
        case 10: smoothing.exchange (value); break;
        default: break;
    }
}
