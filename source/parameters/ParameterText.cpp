/*
 * Turns stored parameter values into display text and turns typed text back into values, one case
 * per format in each direction. Many displays are lossy, so a number is first reduced to a whole
 * count in units of its last shown digit, and reading searches for a value whose count matches the
 * text. The two directions share those counting functions, the name lists and the sync rate names,
 * so a change to how a format is shown has to be matched in how it is read. For some formats the
 * text also depends on linked values, and reading must be given the same ones as showing to land
 * on the same value. Apart from name tables built on first use and then only read, no state is
 * kept between calls.
 */
#include "parameters/ParameterText.h"

#include "core/NumberText.h"
#include "midifx/MidiFxNoteEchoEngine.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstring>
#include <sstream>

namespace ParameterText
{
namespace
{
// Truncation toward zero that a value out of an int's reach (or not a
// number) cannot turn into undefined behaviour.
int truncatedValue (double v)
{
    // Infinity gives 0 here, whereas truncatedCount sends it to the nearer limit. The limit of 1e9
    // fits a 32-bit int and leaves room for callers that add 1 or 2 afterwards.
    if (! std::isfinite (v))
        return 0;
    return (int) juce::jlimit (-1.0e9, 1.0e9, v);
}

// The same for a count of any size, within +-1e15.
long long truncatedCount (double v)
{
    // Only not-a-number needs its own case, because the limits below handle the infinities but
    // would let it through to the cast.
    if (std::isnan (v))
        return 0;
    return (long long) juce::jlimit (-1.0e15, 1.0e15, v);
}

// A value in single precision, as the engines hold it; one past a float's
// reach would make the conversion undefined.
float single (double v)
{
    return (float) juce::jlimit (-1.0e30, 1.0e30, v);
}

// The plus comes from the unrounded value and the digits from the whole one, so 0.5 with whole 0
// reads "+0". A minus appears only when the whole number itself is negative: -0.5 reads "0" if the
// caller truncated it and "-1" if it floored it.
juce::String signedText (double shown, int whole)
{
    return (shown > 0.0 ? "+" : "") + juce::String (whole);
}

// The position in this list is the stored value in both directions, so reordering it would change
// what existing values mean.
const char* const clockTexts[numClockTexts] = { "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

// A whole or decimal number with an optional sign and nothing else.
std::optional<double> bareNumber (const juce::String& text)
{
    // A sign may stand only at position 0, which rejects "1-2" and "+-3". Exponent forms such as
    // "1e3" fail because letters are not accepted.
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("+-.0123456789") || t.lastIndexOfAnyOf ("+-") > 0)
        return std::nullopt;

    // With the sign gone, what remains must hold a digit and at most one point. Two equal
    // positions mean one point, or none when both searches return -1, so "1.2.3" is refused.
    const auto digits = t.trimCharactersAtStart ("+-");
    if (digits.isEmpty() || digits == "." || digits.indexOfChar ('.') != digits.lastIndexOfChar ('.'))
        return std::nullopt;

    // A long enough row of digits passes the checks above and still exceeds a double, so the
    // result must also be finite.
    const auto v = NumberText::readDouble (t);
    return v.has_value() && std::isfinite (*v) ? v : std::nullopt;
}

// The number before the unit, when the text ends in it.
std::optional<double> numberWithUnit (const juce::String& text, const char* unit)
{
    // The unit matches in either case, and bareNumber trims again, so "12%" and "12 %" read alike.
    // A unit with no number before it gives nothing.
    const auto t = text.trim();
    if (! t.endsWithIgnoreCase (unit))
        return std::nullopt;
    return bareNumber (t.dropLastCharacters ((int) std::strlen (unit)));
}

// The first candidate, as a parameter stores it (a float), that shows the
// text: a shown number covers a band of values whose edge may fall just
// outside it, and "+0%" is a band of its own above "0%". Without one that
// shows it, the first candidate.
std::optional<double> valueShowing (Format format, const juce::String& text, std::initializer_list<double> candidates)
{
    // Spaces are dropped from the typed text but not from the shown text, so this works only for
    // formats that show no spaces. The formats that call it also show the same text whatever the
    // linked values are, which is why none are passed on.
    const auto wanted = text.removeCharacters (" ");

    for (const double v : candidates)
    {
        // Rounding to float first matters. For the probability text "29%", 0.29 becomes a float
        // just below 0.29 and shows "28%", so the second candidate, 0.295, is the one returned.
        const auto stored = (double) (float) v;
        if (toText (format, stored) == wanted)
            return stored;
    }
    return (double) (float) *candidates.begin();
}

// The lowest value in [low, high] whose shown count is at least wanted
// (high when none is); shown counts rise with the value.
template <typename Count>
double lowestCounting (double low, double high, long long wanted, Count count)
{
    // These two tests establish what the search relies on: the count at below is under wanted and
    // the count at above has reached it. A count that fell anywhere as the value rose would break
    // the search.
    if (count (high) < wanted)
        return high;
    if (count (low) >= wanted)
        return low;

    double below = low, above = high;
    // Each pass halves the interval and keeps that condition, so above can be returned at any
    // point. The limit of 64 passes ends the loop once the two are neighbouring doubles and can no
    // longer meet.
    for (int i = 0; i < 64 && below < above; ++i)
    {
        const double middle = 0.5 * (below + above);
        (count (middle) >= wanted ? above : below) = middle;
    }
    return above;
}

// A value, as a parameter stores it (a float), that shows the wanted count:
// the one with the fewest decimals in its band, else the band's middle.
// Without one, the nearest value showing a count above or below it.
template <typename Count>
double valueCounting (double low, double high, long long wanted, Count count)
{
    // A wanted count beyond either end makes first the low or high limit. Nothing then passes the
    // test below, so text out of range ends up at the nearest end of the range.
    const double first = lowestCounting (low, high, wanted, count);
    // This is where the next higher count begins, or high when there is none. Together with first
    // it encloses the band of values that show the wanted count.
    const double end = count (high) > wanted ? lowestCounting (low, high, wanted + 1, count) : high;
    // The count is taken after rounding to float, since a value inside the band as a double may
    // leave it once stored.
    const auto shows = [&] (double v) { return count ((double) (float) v) == wanted && v >= first && v <= end; };

    // Each pass allows one more decimal and rounds first up to it. For a loop speed of "1 Hz" the
    // band is about 0.66667 to 0.66681, so 1, 0.7, 0.67 and 0.667 overshoot and 0.6667 is taken.
    for (double scale = 1.0; scale <= 1.0e7; scale *= 10.0)
    {
        const double v = std::ceil (first * scale) / scale;
        if (shows (v))
            return (double) (float) v;
    }
    // Reached when the band is too narrow for seven decimals or the count does not occur. If the
    // middle fails too, first is the lowest value that shows a higher count.
    const double middle = 0.5 * (first + end);
    return (double) (float) (shows (middle) ? middle : first);
}

// Bipolar counts that show 0 unsigned at the value 0 and "+0" just above it.
template <typename Count>
double signedValueCounting (long long wanted, bool plus, Count count)
{
    // Keeps 0 itself out of both searches while still being large enough to survive as a float.
    // For an echo offset of "+0%" the search tries 1, 0.1 and 0.01 and settles on 0.001, which
    // shows "+0%".
    constexpr double tiny = 1.0e-30;
    if (wanted == 0 && ! plus)
        return 0.0;
    return wanted >= 0 ? valueCounting (tiny, 1.0, wanted, count) : valueCounting (-1.0, -tiny, wanted, count);
}

// Rounds rather than truncates, because a decimal times its unit can land just under the whole
// number: 0.29 * 100 is slightly below 29 in a double. The limits keep the product within reach of
// llround.
long long countOf (double number, double perUnit)
{
    return (long long) std::llround (juce::jlimit (-1.0e12, 1.0e12, number * perUnit));
}

// A number with its unit, counted as its text counts it; else a bare number.
std::optional<double> countedFromText (const juce::String& t, const char* unit, double perUnit,
                                       long long (*count) (double))
{
    // With the unit the number is what the display shows; without it, the number is the stored
    // value itself. For a smoothing value, "50%" is searched for and gives 0.5, while a bare "0.5"
    // is returned as it is.
    if (const auto n = numberWithUnit (t, unit))
        return valueCounting (0.0, 1.0, countOf (*n, perUnit), count);
    return bareNumber (t);
}

// A rate that is either a note value or hertz, whichever the text names.
std::optional<double> rateFromText (const juce::String& t, const char* unit, double perHertz,
                                    long long (*count) (double))
{
    // Note names are tried whether or not the linked switch is on, so "1/4" is accepted while the
    // display shows hertz. The match is case-sensitive, and a name that fails it has a slash that
    // the number reader refuses.
    for (int i = 0; i < numSyncRates; ++i)
        if (t == syncRateName (i))
            return valueCounting (0.0, 1.0, i, [] (double v) { return (long long) syncRateIndex (v); });
    return countedFromText (t, unit, perHertz, count);
}

juce::String syncRateText (double v)
{
    // The value is limited before the index is computed and the index again afterwards, so
    // syncRateName is never asked for a name outside its table, where it would return null.
    return syncRateName (juce::jlimit (0, numSyncRates - 1, syncRateIndex (std::isnan (v) ? 0.0 : juce::jlimit (0.0, 1.0, v))));
}

bool isOn (double v)
{
    return v > 0.5;
}

// The counts behind each number shown, in the units of its last digit.
long long controllerCount (double v, Linked linked)
{
    // The second linked value sets a floor and the first scales the span left above it. With
    // second 0.5 the floor is 63, and with first 1 and v 0.5 the result is floor(64 * 0.5 + 63) =
    // 95.
    const double m = std::floor (linked.second * 127.9999);
    const double byte = std::floor (linked.first * (127.0 - m) * v + m);
    return juce::jlimit (0, 127, std::isfinite (byte) ? (int) juce::jlimit (-1.0e9, 1.0e9, byte) : 0);
}

long long pitchBendCount (double v, Linked linked)
{
    // Flooring sends small negative values to -1 rather than 0. With a linked value of 1, v = -0.5
    // gives -4096.
    return v == 0.0 ? 0 : (long long) std::floor (juce::jlimit (-1.0e9, 1.0e9, linked.first * 8192.0 * v));
}

long long lfoHertzCount (double v)
{
    // Counts hundredths of a hertz, computed in float throughout. The added 1 means a curve value
    // of 0 gives 0.01 Hz rather than a standstill.
    const float c = ZelMidiFX_NoteEchoEngine::echoTimeCurve (single (v));
    return truncatedCount (std::floor (c * 2002.0f + 1.0f));
}

// These three count thousandths of a hertz. logRate already returns whole thousandths, but
// multiplying by 0.001 and back can land a hair low, so adding 0.5 before the floor recovers the
// exact count.
long long modRateCount (double v) { return truncatedCount (std::floor (logRate (v, 20.0) * 1000.0 + 0.5)); }
long long samplingRateCount (double v) { return truncatedCount (std::floor (logRate (v, 300.0) * 1000.0 + 0.5)); }
long long loopSpeedCount (double v) { return truncatedCount (std::floor (logRate (v, 10.0) * 1000.0 + 0.5)); }

long long echoTimeCount (double v)
{
    // Counts tenths of a millisecond on an exponential curve. At v = 0 the exponential is 1, the
    // curve term vanishes and 300 remains, shown as "30ms".
    const double e = juce::dsp::FastMathApproximations::exp (v * std::log (20.0));
    return truncatedCount (std::floor (((e - 1.0) / 19.0) * 9711.0 + 300.0));
}

// Counts tenths of a percent: v = 0.5 gives floor(166.5) = 166, shown as "+16.6%".
long long echoOffsetCount (double v) { return truncatedCount (std::floor (v * 33.3 * 10.0)); }
long long smoothingCount (double v) { return std::abs (truncatedCount (std::floor (100.0 * v))); }
// The middle value 0.5 is zero swing, and the ends count -100 and 100.
long long swingCount (double v) { return truncatedCount (std::floor ((v - 0.5) * 200.0)); }

double stepRateFactorOf (double v)
{
    // Two straight lines meet at 0.5, where the factor is exactly 1. The lower half runs from 0.1
    // to 1 and the upper from 1 to 20, so 0.25 gives 0.55 and 0.75 gives 10.5.
    return v < 0.5 ? 0.1 + 0.9 * 2.0 * v : v == 0.5 ? 1.0 : 1.0 + 19.0 * 2.0 * (v - 0.5);
}

long long stepRateFactorCount (double v) { return truncatedCount (std::floor (stepRateFactorOf (v) * 100.0)); }

float rangeRateHertz (double v)
{
    // The engine maps a drawn rate the same way, in single precision.
    return std::floor ((single (v) * 19.99f + 0.01f) * 100.0f) * 0.01f;
}

// The rate is a float multiple of 0.01 and so not an exact hundredth. Rounding recovers the count
// where truncation could lose one.
long long rangeRateCount (double v) { return truncatedCount (std::round (rangeRateHertz (v) * 100.0)); }
long long rangePhaseCount (double v) { return truncatedCount ((double) (single (v) * 100.0f)); }

// A number with an optional sign: its magnitude as a count, and whether it had "+".
std::optional<std::pair<long long, bool>> signedCount (const juce::String& text, const char* unit, double perUnit)
{
    // The plus is reported separately because a count of 0 has no sign, yet "0" and "+0" belong to
    // different values.
    const auto n = unit[0] == 0 ? bareNumber (text) : numberWithUnit (text, unit);
    if (! n)
        return std::nullopt;
    return std::pair { countOf (*n, perUnit), text.trim().startsWithChar ('+') };
}
} // namespace

// Names run from the longest note value to the shortest, and the index is what syncRateIndex
// yields for a value. An index outside the table returns null, so callers limit it first.
const char* syncRateName (int index) noexcept
{
    static const char* const names[numSyncRates] = {
        "16/1", "8/1",  "4/1",  "2/1D",  "4/1T", "2/1",  "1/1D",  "2/1T", "1/1",  "1/2D",  "1/1T", "1/2",  "1/4D", "1/2T",
        "1/4",  "1/8D", "1/4T", "1/8",   "1/16D", "1/8T", "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64"
    };
    return juce::isPositiveAndBelow (index, numSyncRates) ? names[index] : nullptr;
}

// Maps 0 to 1 exponentially onto 0.01 up to top, then floors to thousandths. With top 20 and v =
// 0.5 the result is the square root of 0.01 * 20, 0.4472, cut to 0.447.
double logRate (double v, double top)
{
    // The nudge keeps the ends exact: at v = 1 exp (log (top)) can land a hair below top.
    const double low = std::log (0.01);
    return std::floor (std::exp (low + (std::log (top) - low) * v) * 1000.0 + 1e-7) * 0.001;
}

// Default stream formatting keeps six significant digits and drops trailing zeros, which hides the
// rounding noise left by callers that multiply a count by 0.1.
juce::String streamed (double number)
{
    std::ostringstream out;
    out << number;
    return out.str();
}

// A name's position in its list is the stored value, so entries can't be reordered or inserted
// without changing what existing values mean. Formats without names get an empty list. The lists
// are static, so the returned reference stays valid.
const juce::StringArray& namesOf (Format format)
{
    static const juce::StringArray none, lfoWaves { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" },
        sampleWaves { "Sin", "Tri", "Up", "Down", "Noise" },
        stepLfoSpeeds { "1/32", "1/16T", "1/32D", "1/16", "1/8T", "1/16D", "1/8",  "1/4T", "1/8D",
                        "1/4",  "1/2T",  "1/4D",  "1/2",  "1/1T", "1/2D",  "1/1",  "2/1T", "1/1D",
                        "2/1",  "4/1T",  "2/1D",  "4/1",  "8/1",  "16/1",  "32/1" },
        stepRates { "Slave", "1/64", "1/32T", "1/64D", "1/32", "1/16T", "1/32D", "1/16",  "1/8T", "1/16D",
                    "1/8",   "1/4T", "1/8D",  "1/4",   "1/2T", "1/4D",  "1/2",   "1/1T",  "1/2D", "1/1",
                    "2/1T",  "1/1D", "2/1",   "4/1T",  "2/1D", "4/1" },
        seqDirections { ">", "<", "><1", "><2", "R1", "R2" }, rowDirections { ">", "<", "?" },
        clockTypes { "-", "T", "D" };
    // Envelope rate s plays note value 26 - s; the top value 27 sixteen bars, as 26 does.
    static const juce::StringArray envelopeRates = []
    {
        juce::StringArray names;
        // Steps 26 and 27 both produce "16/1". Reading finds the first match, so that text gives
        // 26 and never 27.
        for (int s = 0; s <= 27; ++s)
            names.add (syncRateName (numSyncRates - 1 - juce::jmin (s, numSyncRates - 1)));
        return names;
    }();

    switch (format)
    {
        case Format::lfoWave: return lfoWaves;
        case Format::sampleWave: return sampleWaves;
        case Format::stepLfoSpeed: return stepLfoSpeeds;
        case Format::stepLfoStepRate: return stepRates;
        case Format::envelopeSyncRate: return envelopeRates;
        case Format::seqDirection: return seqDirections;
        case Format::rowDirection: return rowDirections;
        case Format::clockType: return clockTypes;
        default: return none;
    }
}

const juce::StringArray& pitchClassNames()
{
    static const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    return names;
}

juce::String plainNumber (double number)
{
    // The digit count below casts a logarithm to int, which would be undefined for infinity or
    // not-a-number.
    if (! std::isfinite (number))
        return juce::String (number);

    // Six significant digits: fewer than a float holds, so its noise goes,
    // and enough that a continuous range still reads as continuous.
    const double magnitude = std::abs (number);
    // For 1234.5678 this is 4, which leaves two decimals and the text "1234.57". Numbers below 1
    // count no whole digits and get all six decimals.
    const int wholeDigits = magnitude >= 1.0 ? (int) std::floor (std::log10 (magnitude)) + 1 : 0;
    auto text = juce::String (number, juce::jlimit (0, 6, 6 - wholeDigits));

    // Without a point the zeros belong to the number, and trimming would turn "100" into "1".
    // Zeros go before the point, so "2.000000" becomes "2." and then "2".
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    // A tiny negative number such as -0.0000001 loses its decimals above and would otherwise be
    // shown as minus zero.
    return text == "-0" ? juce::String ("0") : text;
}

juce::String toText (Format f, double v, Linked linked)
{
    switch (f)
    {
        case Format::number:
            return plainNumber (v);
        case Format::shuffle:
        {
            // The middle 0.5 maps to 0. Flooring makes the bands uneven around it: 0.5025 gives
            // 0.5 and reads "+0%", while 0.4975 gives -0.5 and reads "-1%".
            const double s = v * 200.0 - 100.0;
            return signedText (s, truncatedValue (std::floor (s))) + "%";
        }
        case Format::semitones:
            return signedText (v, truncatedValue (v)) + "st";
        case Format::stepNumber:
            return juce::String (truncatedValue (v) + 1);
        case Format::velocity:
            // A factor just under 128 gives the whole numbers 0 to 127 nearly equal shares of the
            // range while 1.0 still shows 127. At 0.5 it shows 63.
            return juce::String (truncatedValue (v * 127.99999999));
        case Format::percent:
            return juce::String (truncatedValue (v * 100.99999999)) + "%";
        case Format::probability:
            return juce::String (truncatedValue (std::floor (100.0 * v))) + "%";
        case Format::resetCount:
            // Only exactly 0 shows the dashes; a fraction below 1 would read "0".
            return v == 0.0 ? juce::String ("----") : juce::String (truncatedValue (v));
        case Format::octaves:
            return juce::String (truncatedValue (v) + 1) + "oct";
        case Format::clock:
            // Not-a-number reads as the first text rather than reaching a cast.
            return clockTexts[v > 0.0 ? (int) juce::jmin (v, (double) (numClockTexts - 1)) : 0];
        case Format::pitchClass:
            return pitchClassNames()[v > 0.0 ? (int) juce::jmin (v, 12.0) : 0];
        case Format::noteByte:
            return juce::String (truncatedValue (v * 127.9));
        case Format::rangePercent:
            return juce::String (truncatedValue (v * 100.9)) + "%";
        case Format::transpose:
            return signedText (v, truncatedValue (std::floor (v))) + " st";
        case Format::bars:
            return v == 0.0 ? juce::String ("----") : juce::String (truncatedValue (v)) + " Bar";
        case Format::stepIncrement:
            // Values 0 to 4 show 4, 8, 16, 32 and 64. Limiting the exponent keeps the shift valid
            // for a value outside that range.
            return juce::String (1 << juce::jlimit (2, 6, truncatedValue (v) + 2)) + " step";
        case Format::controllerOutput:
            return juce::String (controllerCount (v, linked));
        case Format::pitchBendOutput:
            return v == 0.0 ? juce::String ("0") : (v > 0.0 ? "+" : "") + juce::String (pitchBendCount (v, linked));
        case Format::lfoRate:
            if (isOn (linked.first))
                return syncRateText (v);
            // Padding puts spaces between a short number and its unit; numberWithUnit trims them
            // when the text is read back.
            return juce::String ((double) ((float) lfoHertzCount (v) * 0.01f)).paddedRight (' ', 5) + "Hz";
        case Format::modRate:
            return isOn (linked.first) ? syncRateText (v) : juce::String (logRate (v, 20.0)) + "Hz";
        case Format::samplingRate:
            return isOn (linked.first) ? syncRateText (v) : juce::String (logRate (v, 300.0)) + "Hz";
        case Format::echoSyncedTime:
            return juce::String (truncatedValue (v + 1.0)) + "/16";
        case Format::echoFreeTime:
            return streamed ((double) echoTimeCount (v) * 0.1) + "ms";
        case Format::echoOffset:
            // A positive value too small to count still gets its plus and reads "+0%". Negative
            // values bring their own minus, since the floor takes them to at least one tenth below
            // zero.
            return (v > 0.0 ? "+" : "") + streamed ((double) echoOffsetCount (v) * 0.1) + "%";
        case Format::smoothing:
            return juce::String (smoothingCount (v)).paddedLeft ('0', 3) + " %";
        case Format::swing:
        {
            const auto sw = swingCount (v);
            // The sign is written apart from the digits so that the zeros go between them: -50
            // reads "-050%".
            return juce::String (sw > 0 ? "+" : sw < 0 ? "-" : "") + juce::String (std::abs (sw)).paddedLeft ('0', 3) + "%";
        }
        case Format::stepRateFactor:
            return "x" + juce::String (std::floor (stepRateFactorOf (v) * 100.0) * 0.01);
        case Format::loopSpeed:
            return juce::String (logRate (v, 10.0)) + " Hz";
        case Format::rangeRate:
            return juce::String ((double) rangeRateHertz (v)) + "Hz";
        case Format::rangePhase:
            return juce::String (rangePhaseCount (v)).paddedLeft ('0', 3) + "%";
        case Format::octaveShift:
            return signedText (v, truncatedValue (std::floor (v))) + " oct";
        case Format::midiChannel:
            return "CH " + juce::String (truncatedValue (v) + 1);
        case Format::lfoWave:
        case Format::sampleWave:
        case Format::stepLfoSpeed:
        case Format::stepLfoStepRate:
        case Format::envelopeSyncRate:
        case Format::seqDirection:
        case Format::rowDirection:
        case Format::clockType:
        {
            // Not-a-number reads as the first name rather than reaching a cast.
            const auto& names = namesOf (f);
            return names[v > 0.0 ? (int) juce::jmin (v, (double) (names.size() - 1)) : 0];
        }
    }

    return {};
}

// Returns nothing when the text can't be read. Where a format shows a unit, a bare number is
// generally taken as the stored value; where it shows only digits, as for velocity, it is the
// shown number. Some results are not limited here: "0oct" gives -1, so the caller has to fit them
// to the parameter's range.
std::optional<double> fromText (Format f, const juce::String& text, Linked linked)
{
    const auto t = text.trim();

    switch (f)
    {
        case Format::number:
            return bareNumber (t);
        case Format::shuffle:
            if (const auto n = numberWithUnit (t, "%"))
            {
                const double s = juce::jlimit (-100.0, 100.0, std::floor (*n));
                // The second candidate lies half a percent higher, inside the band. For "+0%" the
                // first, 0.5, shows "0%", so 0.5025 is chosen.
                return valueShowing (f, t, { (s + 100.0) / 200.0, (s + 100.5) / 200.0 });
            }
            return bareNumber (t);
        case Format::semitones:
            if (const auto n = numberWithUnit (t, "st"))
                return std::trunc (*n);
            return bareNumber (t);
        case Format::stepNumber:
            if (const auto n = bareNumber (t))
                return std::trunc (*n) - 1.0;
            return std::nullopt;
        case Format::velocity:
            if (const auto n = bareNumber (t))
                return juce::jlimit (0.0, 1.0, std::trunc (*n) / 127.0);
            return std::nullopt;
        case Format::percent:
        case Format::probability:
            if (const auto n = numberWithUnit (t, "%"))
            {
                // Above 100 % for a factor (a harmony voice's velocity); the range clamps.
                const double p = juce::jmax (0.0, std::trunc (*n));
                return valueShowing (f, t, { p / 100.0, (p + 0.5) / 100.0 });
            }
            return bareNumber (t);
        case Format::resetCount:
            if (t == "----")
                return 0.0;
            return bareNumber (t);
        case Format::octaves:
            if (const auto n = numberWithUnit (t, "oct"))
                return std::trunc (*n) - 1.0;
            return bareNumber (t);
        case Format::clock:
            for (int i = 0; i < numClockTexts; ++i)
                if (t == clockTexts[i])
                    return (double) i;
            return bareNumber (t);
        case Format::pitchClass:
        {
            const int index = pitchClassNames().indexOf (t, true);
            if (index >= 0)
                return (double) index;
            return bareNumber (t);
        }
        case Format::noteByte:
            if (const auto n = bareNumber (t))
            {
                const double b = juce::jlimit (0.0, 127.0, std::trunc (*n));
                // The half step keeps clear of a lower edge lost to float rounding, and at the top
                // 127.5 / 127.9 is still below 1.
                return valueShowing (f, t, { b / 127.9, (b + 0.5) / 127.9 });
            }
            return std::nullopt;
        case Format::rangePercent:
            if (const auto n = numberWithUnit (t, "%"))
            {
                const double p = juce::jlimit (0.0, 100.0, std::trunc (*n));
                return valueShowing (f, t, { p / 100.9, (p + 0.5) / 100.9 });
            }
            return bareNumber (t);
        case Format::transpose:
            // Floors as the display does, whereas semitones truncate in both directions; the two
            // differ for negative fractions.
            if (const auto n = numberWithUnit (t, "st"))
                return std::floor (*n);
            return bareNumber (t);
        case Format::bars:
            if (t == "----")
                return 0.0;
            if (const auto n = numberWithUnit (t, "Bar"))
                return std::trunc (*n);
            return bareNumber (t);
        case Format::stepIncrement:
            if (const auto n = numberWithUnit (t, "step"))
            {
                // Only the five lengths that can be shown are accepted, so "12 step" is refused. A
                // bare "2" is the stored value and means 16 steps.
                for (int i = 0; i <= 4; ++i)
                    if (*n == (double) (4 << i))
                        return (double) i;
                return std::nullopt;
            }
            return bareNumber (t);
        case Format::controllerOutput:
            // The search uses the current linked values, so the same text can give a different
            // value once they change. If the first linked value is 0, every position shows the
            // same number and 0 is returned for it.
            if (const auto n = bareNumber (t))
                return valueCounting (0.0, 1.0, countOf (std::trunc (*n), 1.0),
                                      [linked] (double v) { return controllerCount (v, linked); });
            return std::nullopt;
        case Format::pitchBendOutput:
            if (const auto c = signedCount (t, "", 1.0))
                return signedValueCounting (c->first, c->second || c->first > 0,
                                            [linked] (double v) { return pitchBendCount (v, linked); });
            return std::nullopt;
        case Format::lfoRate:
            // The factor must match the unit of the count passed beside it: hundredths of a hertz
            // here, thousandths for the two rates below. "2.5Hz" is searched for as 250.
            return rateFromText (t, "Hz", 100.0, lfoHertzCount);
        case Format::modRate:
            return rateFromText (t, "Hz", 1000.0, modRateCount);
        case Format::samplingRate:
            return rateFromText (t, "Hz", 1000.0, samplingRateCount);
        case Format::echoSyncedTime:
            if (const auto n = numberWithUnit (t, "/16"))
                return std::trunc (*n) - 1.0;
            return bareNumber (t);
        case Format::echoFreeTime:
            return countedFromText (t, "ms", 10.0, echoTimeCount);
        case Format::echoOffset:
            if (const auto c = signedCount (t, "%", 10.0))
                return signedValueCounting (c->first, c->second, echoOffsetCount);
            return bareNumber (t);
        case Format::smoothing:
            return countedFromText (t, "%", 1.0, smoothingCount);
        case Format::swing:
            return countedFromText (t, "%", 1.0, swingCount);
        case Format::stepRateFactor:
            // When no number follows the "x", the last line is tried with the letter still in
            // place and gives nothing.
            if (t.startsWithIgnoreCase ("x"))
                if (const auto n = bareNumber (t.substring (1)))
                    return valueCounting (0.0, 1.0, countOf (*n, 100.0), stepRateFactorCount);
            return bareNumber (t);
        case Format::loopSpeed:
            return countedFromText (t, "Hz", 1000.0, loopSpeedCount);
        case Format::rangeRate:
            return countedFromText (t, "Hz", 100.0, rangeRateCount);
        case Format::rangePhase:
            return countedFromText (t, "%", 1.0, rangePhaseCount);
        case Format::octaveShift:
            if (const auto n = numberWithUnit (t, "oct"))
                return std::floor (*n);
            return bareNumber (t);
        case Format::midiChannel:
            // "CH 3" gives 2, since channels are stored from 0. A bare "3" is the stored value and
            // will show as "CH 4".
            if (t.startsWithIgnoreCase ("CH"))
                if (const auto n = bareNumber (t.substring (2)))
                    return std::trunc (*n) - 1.0;
            return bareNumber (t);
        case Format::lfoWave:
        case Format::sampleWave:
        case Format::stepLfoSpeed:
        case Format::stepLfoStepRate:
        case Format::envelopeSyncRate:
        case Format::seqDirection:
        case Format::rowDirection:
        case Format::clockType:
        {
            // Case is ignored, so "r1" finds "R1". Text that matches no name may still be a bare
            // number, taken as the position in the list.
            const int index = namesOf (f).indexOf (t, true);
            if (index >= 0)
                return (double) index;
            return bareNumber (t);
        }
    }

    return std::nullopt;
}
} // namespace ParameterText
