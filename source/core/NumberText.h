#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

// Numbers in texts from outside (files, the clipboard, host chunks, the
// command line). JUCE's readers overflow a signed int on a long exponent
// ("1e3017801111") or wrap on a long digit run; these read the same texts
// without either, and as JUCE does every number the product writes.
namespace NumberText
{
// A number's text longer than this is none the product writes; refusing it
// keeps every count below in range.
constexpr int maxLength = 256;

enum class Extent
{
    wholeText,  // the text, blanks around it aside, is the number
    leadingPart // the number at the start, after blanks (what JUCE's readers take)
};

// A decimal: a sign, digits with an optional point and fraction, an optional
// exponent; or "inf", "infinity" or "nan" after an optional sign, which read
// as numbers that are not finite, for the caller to judge. No hex. An
// exponent past a double's range reads as infinity or zero.
inline std::optional<double> readDouble (juce::CharPointer_UTF8 text, Extent extent = Extent::wholeText)
{
    auto p = text.findEndOfWhitespace();
    const auto isDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };
    const auto onlyBlanksLeft = [&p] { return p.findEndOfWhitespace().isEmpty(); };

    // The number as JUCE will read it; on the stack, as a load reads thousands.
    char ascii[maxLength + 8];
    int used = 0;
    const auto append = [&ascii, &used] (char c) { ascii[used++] = c; };

    if (*p == '-' || *p == '+')
        append ((char) p.getAndAdvance());

    const bool negative = used == 1 && ascii[0] == '-';

    for (const auto* word : { "infinity", "inf", "nan" })
    {
        if (juce::CharacterFunctions::toLowerCase (*p) == (juce::juce_wchar) word[0]
            && juce::CharacterFunctions::compareIgnoreCaseUpTo (p, juce::CharPointer_ASCII (word), (int) std::strlen (word)) == 0)
        {
            p += (int) std::strlen (word);
            if (extent == Extent::wholeText && ! onlyBlanksLeft())
                return std::nullopt;
            const double value = word[0] == 'n' ? std::numeric_limits<double>::quiet_NaN()
                                                : std::numeric_limits<double>::infinity();
            return negative ? -value : value;
        }
    }

    const auto takeDigits = [&]
    {
        int count = 0;
        for (; isDigit (*p) && used <= maxLength; ++p, ++count)
            append ((char) *p);
        return count;
    };

    auto mantissaDigits = takeDigits();

    if (*p == '.')
    {
        append ((char) p.getAndAdvance());
        mantissaDigits += takeDigits();
    }

    if (mantissaDigits == 0 || used > maxLength)
        return std::nullopt;

    if ((*p == 'e' || *p == 'E') && (isDigit (p[1]) || ((p[1] == '-' || p[1] == '+') && isDigit (p[2]))))
    {
        ++p;
        append ('e');
        if (*p == '-')
            append ('-');
        if (*p == '-' || *p == '+')
            ++p;

        // Past four digits (leading zeros aside) every exponent is outside a
        // double's range: 9999 stands for all of them.
        while (*p == '0' && isDigit (p[1]))
            ++p;

        const int start = used;
        for (; isDigit (*p); ++p)
            if (used - start < 5)
                append ((char) *p);

        if (used - start > 4)
            for (used = start; used < start + 4;)
                append ('9');
    }

    if (extent == Extent::wholeText && ! onlyBlanksLeft())
        return std::nullopt;

    // JUCE's own conversion, on a text it reads without overflow.
    append (0);
    auto safe = juce::CharPointer_ASCII (ascii);
    return juce::CharacterFunctions::readDoubleValue (safe);
}

inline std::optional<double> readDouble (const juce::String& text, Extent extent = Extent::wholeText)
{
    return readDouble (text.getCharPointer(), extent);
}

inline double readDouble (const juce::String& text, double fallback, Extent extent = Extent::wholeText)
{
    return readDouble (text, extent).value_or (fallback);
}

// A number from outside for a value in [low, high] (typed in the editor, a
// host's text entry, a tool's command line): the number read, clamped to
// the range; nothing when there is none or it is not finite, so that the
// value it was for stays as it is. Every such number goes through here, so
// no NaN or infinity reaches a control, a parameter or a cast.
inline std::optional<double> withinRange (std::optional<double> number, double low, double high)
{
    if (! number.has_value() || ! std::isfinite (*number))
        return std::nullopt;
    return juce::jlimit (low, high, *number);
}

// The text's leading number (what JUCE's readers take), as above.
inline std::optional<double> readWithin (const juce::String& text, double low, double high,
                                         Extent extent = Extent::leadingPart)
{
    return withinRange (readDouble (text, extent), low, high);
}

// The same number as an integer of T: the fraction dropped, saturated to
// T's range; nothing for nan.
template <typename T = int>
std::optional<T> readInteger (const juce::String& text, Extent extent = Extent::wholeText)
{
    const auto value = readDouble (text, extent);

    if (! value.has_value() || std::isnan (*value))
        return std::nullopt;

    if (*value >= (double) std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    if (*value <= (double) std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();

    return (T) std::trunc (*value);
}

inline int readInt (const juce::String& text, int fallback, Extent extent = Extent::wholeText)
{
    return readInteger<int> (text, extent).value_or (fallback);
}

// What JUCE's getIntValue and getDoubleValue read from a text, without their
// overflow: the leading number, 0 when there is none.
inline int leadingInt (const juce::String& text)
{
    return readInt (text, 0, Extent::leadingPart);
}

inline double leadingDouble (const juce::String& text)
{
    return readDouble (text, 0.0, Extent::leadingPart);
}

// A state's parameter values and pattern fields, read straight from the
// document's text: its leading number, 0 when there is none.
inline double read (juce::CharPointer_UTF8 text)
{
    return readDouble (text, Extent::leadingPart).value_or (0.0);
}

inline double read (const juce::String& text) { return read (text.getCharPointer()); }

// A property: a number held in memory as it is, text (as loaded from XML)
// read as above.
inline int intOf (const juce::var& value)
{
    return value.isString() ? leadingInt (value.toString()) : (int) value;
}

inline double doubleOf (const juce::var& value)
{
    return value.isString() ? leadingDouble (value.toString()) : (double) value;
}
} // namespace NumberText
