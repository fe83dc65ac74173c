/*
 * Names the step LFO's parameters and stores each incoming value in the atomic field its list
 * position selects. initParameterIds lays out five single settings, then five runs of sixteen
 * per-step ones, and setParameterAt undoes that layout by division, so the two must change
 * together. A new speed or mode-1 rate also raises a flag, which the engine clears when it
 * recomputes its rates.
 */
#include "modulation/ModStepLfoData.h"
#include "modulation/ModSettingsIds.h"

#include <array>

namespace
{
    constexpr int firstStepId = 5;
    // The order here fixes the family numbers in setParameterAt: "_slfo_w" is family 0, "_slfo_on"
    // family 4.
    const char* const perStepSuffixes[] = { "_slfo_w", "_slfo_vl", "_slfo_m1_r", "_slfo_m2_r", "_slfo_on" };
}

ModStepLfoData::ModStepLfoData()
{
    for (auto& r : modeTwoRate)
        r.store (1.0f);
    for (auto& o : stepOn)
        o.store (1.0f);
}

void ModStepLfoData::initParameterIds (int unitIndex)
{
    const auto listOf = [] (int unit)
    {
        auto ids = ModSettingsIds::forUnit (unit, { "_slfo_spd", "_slfo_start", "_slfo_size", "_slfo_stepratemode", "_slfo_swg" });
        for (auto* suffix : perStepSuffixes)
            for (int k = 1; k <= numSteps; ++k)
                ids.add (ModSettingsIds::unitPrefix (unit) + suffix + juce::String (k));
        ParameterIdList list;
        list.assign (ids);
        return list;
    };

    // The longest lists of the modulators, the same in every instance: built
    // once per unit, copied after.
    static const std::array<ParameterIdList, 4> units { listOf (0), listOf (1), listOf (2), listOf (3) };
    idList = juce::isPositiveAndBelow (unitIndex, (int) units.size()) ? units[(size_t) unitIndex] : listOf (unitIndex);
}

float ModStepLfoData::modeTwoMultiplier (float value) noexcept
{
    // Two straight lines meeting at 1: 0.75 gives 0.25 * 2 * 19 + 1 = 10.5, 0.25 gives 0.55. NaN
    // fails both tests and gives 1.
    if (value > 0.5f)
        return (value - 0.5f) * 2.0f * 19.0f + 1.0f;
    if (value < 0.5f)
        return value * 2.0f * 0.9f + 0.1f;
    return 1.0f;
}

void ModStepLfoData::setParameterAt (int index, float value)
{
    // Indices into the engine's tables are kept in range.
    switch (index)
    {
        // The value goes in before the flag, so an engine that sees the flag also reads the new
        // speed.
        case 0: speed.exchange (ParamConvert::toInt (value, 0, numSpeeds - 1)); speedChanged.exchange (true); return;
        case 1: start.exchange (ParamConvert::toInt (value, 0, numSteps - 1)); return;
        case 2: size.exchange (ParamConvert::toInt (value, 0, numSteps - 1)); return;
        case 3: stepRateMode.exchange (ParamConvert::toInt (value, 0, 1)); return;
        case 4: swing.exchange (value); return;
        default: break;
    }

    // Index 40 gives family 35 / 16 = 2 and k = 3, the mode-1 rate of the fourth step.
    const int family = (index - firstStepId) / numSteps;
    const auto k = (size_t) ((index - firstStepId) % numSteps);

    switch (family)
    {
        case 0: wave[k].exchange (ParamConvert::toInt (value, 0, numWaves - 1)); break;
        case 1: level[k].exchange (value); break;
        case 2: modeOneRate[k].exchange (ParamConvert::toInt (value, 0, numNoteValues)); stepRatesChanged.exchange (true); break;
        case 3: modeTwoRate[k].exchange (modeTwoMultiplier (value)); break;
        case 4: stepOn[k].exchange (value); break;
        default: break;
    }
}
