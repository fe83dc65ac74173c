#include "parameters/ParameterText.h"

#include <cmath>
#include <cstring>

namespace ParameterText
{
namespace
{
// Truncation toward zero that a value out of an int's reach (or not a
// number) cannot turn into undefined behaviour.
int truncatedValue (double v)
{
    if (! std::isfinite (v))
        return 0;
    return (int) juce::jlimit (-1.0e9, 1.0e9, v);
}

juce::String signedText (double shown, int whole)
{
    return (shown > 0.0 ? "+" : "") + juce::String (whole);
}

const char* const clockTexts[numClockTexts] = { "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

// A whole or decimal number with an optional sign and nothing else.
std::optional<double> bareNumber (const juce::String& text)
{
    const auto t = text.trim();
    if (t.isEmpty() || ! t.containsOnly ("+-.0123456789") || t.lastIndexOfAnyOf ("+-") > 0)
        return std::nullopt;

    const auto digits = t.trimCharactersAtStart ("+-");
    if (digits.isEmpty() || digits == "." || digits.indexOfChar ('.') != digits.lastIndexOfChar ('.'))
        return std::nullopt;

    const double v = t.getDoubleValue();
    return std::isfinite (v) ? std::optional<double> (v) : std::nullopt;
}

// The number before the unit, when the text ends in it.
std::optional<double> numberWithUnit (const juce::String& text, const char* unit)
{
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
    const auto wanted = text.removeCharacters (" ");

    for (const double v : candidates)
    {
        const auto stored = (double) (float) v;
        if (toText (format, stored) == wanted)
            return stored;
    }
    return (double) (float) *candidates.begin();
}
} // namespace

const juce::StringArray& pitchClassNames()
{
    static const juce::StringArray names { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" };
    return names;
}

juce::String toText (Format f, double v)
{
    switch (f)
    {
        case Format::number:
            return juce::String (v);
        case Format::shuffle:
        {
            const double s = v * 200.0 - 100.0;
            return signedText (s, truncatedValue (std::floor (s))) + "%";
        }
        case Format::semitones:
            return signedText (v, truncatedValue (v)) + "st";
        case Format::stepNumber:
            return juce::String (truncatedValue (v) + 1);
        case Format::velocity:
            return juce::String (truncatedValue (v * 127.99999999));
        case Format::percent:
            return juce::String (truncatedValue (v * 100.99999999)) + "%";
        case Format::probability:
            return juce::String (truncatedValue (std::floor (100.0 * v))) + "%";
        case Format::resetCount:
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
            return juce::String (1 << juce::jlimit (2, 6, truncatedValue (v) + 2)) + " step";
    }

    return {};
}

std::optional<double> fromText (Format f, const juce::String& text)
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
                for (int i = 0; i <= 4; ++i)
                    if (*n == (double) (4 << i))
                        return (double) i;
                return std::nullopt;
            }
            return bareNumber (t);
    }

    return std::nullopt;
}
} // namespace ParameterText
