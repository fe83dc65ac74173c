#pragma once

#include <juce_core/juce_core.h>

// Per-step parameter ids: the row's word, then the step counted from 1
// ("seq_pitch3"); a modulation slot adds its suffix and the slot counted
// from 1 ("seq_pitch3_modsrc2").
namespace StepParamIds
{
inline juce::String stepId (const char* word, int step)
{
    return juce::String (word) + juce::String (step + 1);
}

inline juce::String slotId (const char* word, int step, const char* suffix, int slot)
{
    return stepId (word, step) + suffix + juce::String (slot + 1);
}
} // namespace StepParamIds
