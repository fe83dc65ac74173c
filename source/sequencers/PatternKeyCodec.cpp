#include "sequencers/PatternKeyCodec.h"

#include "core/NumberText.h"

#include <cmath>
#include <string>

namespace PatternKeyCodec
{
    // The integer at the start of the text, parsed as a double so that a long run of
    // digits cannot overflow.
    static double leadingInteger (juce::CharPointer_UTF8 t)
    {
        t = t.findEndOfWhitespace();
        const bool negative = *t == '-';

        if (negative || *t == '+')
            ++t;

        std::string digits;

        for (auto* c = t.getAddress(); *c >= '0' && *c <= '9'; ++c)
            digits += *c;

        const auto magnitude = digits.empty() ? 0.0 : NumberText::read (juce::CharPointer_UTF8 (digits.c_str()));
        return negative ? -magnitude : magnitude;
    }

    // A key's number from its text.
    static double parsedText (Codec codec, juce::CharPointer_UTF8 text)
    {
        return codec == Codec::integer ? leadingInteger (text) : NumberText::read (text);
    }

    static double decodeParsed (Codec codec, double parsed, double fallback, double lo, double hi)
    {
        if (! std::isfinite (parsed))
            return fallback;

        switch (codec)
        {
            case Codec::flag:
            case Codec::boolFlag:        return parsed > 0.5 ? 1.0 : 0.0;
            case Codec::boolSwitch:      return parsed != 0.0 ? 1.0 : 0.0;
            case Codec::truncatedNumber: return std::trunc (juce::jlimit (lo, hi, parsed));
            case Codec::number:
            case Codec::integer:         return juce::jlimit (lo, hi, parsed);
            case Codec::none:            break;
        }

        return fallback;
    }

    juce::var encode (Codec codec, double value)
    {
        switch (codec)
        {
            case Codec::number:          return value;
            case Codec::integer:
            case Codec::truncatedNumber: return (int) value;
            case Codec::flag:            return value > 0.5 ? 1.0 : 0.0;
            case Codec::boolFlag:
            case Codec::boolSwitch:      return value != 0.0;
            case Codec::none:            break;
        }

        return {};
    }

    double decode (Codec codec, const juce::var* property, double fallback, double lo, double hi)
    {
        if (property == nullptr || codec == Codec::none)
            return fallback;

        // Numbers held in memory are taken as they are; text (as loaded from XML) is parsed.
        if (property->isDouble() || property->isInt() || property->isInt64() || property->isBool())
            return decodeParsed (codec, codec == Codec::integer ? std::trunc ((double) *property) : (double) *property,
                                 fallback, lo, hi);

        return decodeParsed (codec, parsedText (codec, property->toString().getCharPointer()), fallback, lo, hi);
    }

    double decode (Codec codec, const char* text, double fallback, double lo, double hi)
    {
        if (text == nullptr || codec == Codec::none)
            return fallback;

        return decodeParsed (codec, parsedText (codec, juce::CharPointer_UTF8 (text)), fallback, lo, hi);
    }

    bool convertParameterValue (FieldType type, double value, double lo, double hi, double& result) noexcept
    {
        if (! std::isfinite (value))
            return false;

        switch (type)
        {
            case FieldType::boolValue:   result = value > 0.5 ? 1.0 : 0.0; break;
            case FieldType::intValue:    result = std::trunc (juce::jlimit (lo, hi, value)); break;
            case FieldType::floatValue:
            case FieldType::doubleValue: result = juce::jlimit (lo, hi, value); break;
        }

        return true;
    }
}
