#pragma once

#include <juce_core/juce_core.h>

#include "parameters/ParameterText.h"

// The 27 note values of tempo-synchronised rates, longest first: "16/1" to
// "1/64", D dotted and T triplet. The modulation engines use the same order.
namespace TempoSyncRates
{
    constexpr int numRates = ParameterText::numSyncRates;
    const char* name (int index) noexcept; // nullptr outside 0..26
    // The index a normalised rate 0..1 stands for: (int) (value x 26.9999).
    inline int indexOf (double value) noexcept { return ParameterText::syncRateIndex (value); }
} // namespace TempoSyncRates

// The note value of a normalised tempo-synchronised rate; "" outside 0..1.
juce::String tempoSyncRateText (double value);
