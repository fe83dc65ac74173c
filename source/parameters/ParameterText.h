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
    stepIncrement, // 0..4 -> "4 step", "8 step" .. "64 step"
    // Texts that follow other controls (see Linked):
    controllerOutput, // 0..1 -> the byte sent, "0".."127", by (range, minimum)
    pitchBendOutput,  // -1..1 -> "-8192".."+8192", "0", by (range)
    lfoRate,          // 0..1 -> "2.5  Hz" on the echo time's curve, or a note value when (sync) is on
    modRate,          // 0..1 -> "0.01Hz".."20Hz", or a note value when (sync) is on
    samplingRate,     // 0..1 -> "0.01Hz".."300Hz", or a note value when (sync) is on
    // Note Echo, whose numbers read as a stream prints a double (six significant digits):
    echoSyncedTime,   // 0..15 -> "1/16".."16/16"
    echoFreeTime,     // 0..1 -> "30ms".."1000ms"
    echoOffset,       // -1..1 -> "-33.3%".."+33.3%", "0%"
    // The modulators' number boxes:
    smoothing,        // 0..1 -> "000 %".."100 %"
    swing,            // 0..1 -> "-100%", "000%", "+050%"
    stepRateFactor,   // 0..1 -> "x0.1".."x20", "x1" in the middle
    loopSpeed,        // 0..1 -> "0.01 Hz".."10 Hz"
    rangeRate,        // 0..1 -> "0.01Hz".."20Hz": a probability LFO's rate range
    rangePhase,       // 0..1 -> "000%".."100%": a probability LFO's phase range
    octaveShift,      // -2..2: "+1 oct", "0 oct", "-2 oct"
    midiChannel,      // 0..15 -> "CH 1".."CH 16"
    // Named choices (namesOf), the value their index:
    lfoWave,          // "Sin" .. "Rnd"
    sampleWave,       // "Sin" .. "Noise"
    stepLfoSpeed,     // "1/32" .. "32/1"
    stepLfoStepRate,  // "Slave", "1/64" .. "4/1"
    envelopeSyncRate, // "1/64" .. "16/1", the top two both "16/1"
    seqDirection,     // ">", "<", "><1", "><2", "R1", "R2"
    rowDirection,     // ">", "<", "?"
    clockType         // "-", "T", "D"
};

// The current values of the controls a text follows, in the order named
// above: a sync switch (on above 0.5), or a range and a minimum.
struct Linked
{
    double first = 0.0, second = 0.0;
};

juce::String toText (Format format, double value, Linked linked = {});

// The value a text stands for: the text as toText writes it (spaces and case
// aside). Where the text carries a unit ("%", "st", "oct", a note or clock
// name), a bare number is also read as the value itself, as hosts and tools
// have always sent it. Nothing for a text the format does not read.
// A text that names its own kind (a note value or hertz for a rate) is read
// as such whatever the linked controls say.
std::optional<double> fromText (Format format, const juce::String& text, Linked linked = {});

// "C" .. "B", index 12 "C" again.
const juce::StringArray& pitchClassNames();

// The names of a format of named choices in index order; empty for others.
const juce::StringArray& namesOf (Format format);

constexpr int numClockTexts = 10;

// The 27 note values of tempo-synchronised rates, longest first: "16/1" to
// "1/64", D dotted and T triplet. The modulation engines use the same order.
constexpr int numSyncRates = 27;
const char* syncRateName (int index) noexcept; // nullptr outside 0..26
// The index a normalised rate 0..1 stands for: (int) (value x 26.9999).
inline int syncRateIndex (double value) noexcept { return (int) (value * 26.9999); }

// A free rate in hertz on a logarithmic scale from 0.01 to top, to a thousandth.
double logRate (double value, double top);

// A number as a default output stream prints a double.
juce::String streamed (double number);

// A plain number as a person reads it: six significant digits (at most six
// decimals), trailing zeros dropped ("0.32", not the float's 0.3200001; "3",
// "-0.125", "12.5").
juce::String plainNumber (double number);
} // namespace ParameterText
