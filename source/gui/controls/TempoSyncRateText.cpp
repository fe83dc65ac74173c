/*
 * Names a normalised rate in two steps, value to index to name, both left to ParameterText.
 */
#include "gui/controls/TempoSyncRateText.h"

#include "parameters/ParameterText.h"

const char* TempoSyncRates::name (int index) noexcept
{
    return ParameterText::syncRateName (index);
}

juce::String tempoSyncRateText (double value)
{
    if (const auto* n = TempoSyncRates::name (TempoSyncRates::indexOf (value)))
        return n;
    return {};
}
