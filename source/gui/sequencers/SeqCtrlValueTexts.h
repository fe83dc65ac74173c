#pragma once

#include <juce_core/juce_core.h>

// The value texts of the sequencer control knobs. Each takes the parameter's
// value in its own range; "(int)" below truncates toward zero.
namespace SeqCtrlValueText
{
    enum class Format
    {
        shuffle,    // 0..1 -> -100%..+100%: "+50%", "0%", "-1%"
        semitones,  // -24..24: "+12st", "0st", "-24st"
        stepNumber, // 0..15 -> "1".."16"
        velocity,   // 0..1 -> "0".."127"
        percent,    // 0..1 -> "0%".."100%"
        resetCount, // 0 -> "----", else the count
        octaves     // 0..4 -> "1oct".."5oct"
    };

    juce::String format (Format format, double value);

    // A slider's text function for the format.
    inline std::function<juce::String (double)> function (Format f)
    {
        return [f] (double v) { return format (f, v); };
    }
} // namespace SeqCtrlValueText
