#include "gui/controls/TempoSyncRateText.h"

namespace
{
const char* const rateNames[TempoSyncRates::numRates] = {
    "16/1", "8/1",  "4/1",  "2/1D",  "4/1T", "2/1",  "1/1D",  "2/1T", "1/1",  "1/2D",  "1/1T", "1/2",  "1/4D", "1/2T",
    "1/4",  "1/8D", "1/4T", "1/8",   "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64"
};
} // namespace

const char* TempoSyncRates::name (int index) noexcept
{
    return juce::isPositiveAndBelow (index, numRates) ? rateNames[index] : nullptr;
}

juce::String tempoSyncRateText (double value)
{
    if (const auto* n = TempoSyncRates::name (TempoSyncRates::indexOf (value)))
        return n;
    return {};
}
