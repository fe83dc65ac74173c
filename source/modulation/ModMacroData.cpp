/*
 * Stores the eight macro parameters by list position: mod_macro1 goes to index 0, mod_macro8 to
 * index 7.
 */
#include "modulation/ModMacroData.h"

void ModMacroData::initParameterIds()
{
    juce::StringArray ids;
    for (int i = 1; i <= numMacros; ++i)
        ids.add ("mod_macro" + juce::String (i));
    idList.assign (ids);
}

void ModMacroData::setParameterAt (int index, float value)
{
    if (index < numMacros)
        values[(size_t) index].exchange (value);
}
