#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

// The texts of parameter values, as the editor's controls show them and as
// hosts show and read them: one function per direction serves both. Each
// takes or gives the value in the parameter's own range; "(int)" below
// truncates toward zero.
namespace ParameterText
{
enum class Format : std::uint8_t
{
    number,      // the host's own number text (no editor text of its own)
    shuffle,     // 0..1 -> "-100%".."+100%": "+50%", "0%", "-1%"
    semitones,   // -24..24: "+12st", "0st", "-24st"
    stepNumber,  // 0..15 -> "1".."16"
    velocity,    // 0..1 -> "0".."127"
    percent,     // 0..1 -> "0%".."100%"
    probability, // 0..1 -> "0%".."100%", the percentage rounded down
    resetCount,  // 0 -> "----", else the count
    octaves,     // 0..4 -> "1oct".."5oct"
    clock,       // 0..9 -> "8/1" .. "1/64"
    pitchClass,  // 0..12 -> "C".."B", 12 "C" again
    noteByte,    // 0..1 -> "0".."127" as (int) (v x 127.9): the effects' range boxes
    rangePercent, // 0..1 -> "0%".."100%" as (int) (v x 100.9): a controller's range
    transpose,   // -12..12: "+5 st", "0 st", "-5 st"
    bars,        // 0 -> "----", else "8 Bar"
    stepIncrement // 0..4 -> "4 step", "8 step" .. "64 step"
};

juce::String toText (Format format, double value);

// The value a text stands for: the text as toText writes it (spaces and case
// aside). Where the text carries a unit ("%", "st", "oct", a note or clock
// name), a bare number is also read as the value itself, as hosts and tools
// have always sent it. Nothing for a text the format does not read.
std::optional<double> fromText (Format format, const juce::String& text);

// "C" .. "B", index 12 "C" again.
const juce::StringArray& pitchClassNames();

constexpr int numClockTexts = 10;
} // namespace ParameterText
