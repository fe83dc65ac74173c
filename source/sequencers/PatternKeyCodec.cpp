/*
 * Converts row field values between the doubles the row code works with and the properties a
 * snapshot tree holds. Writing goes through encode and reading through decode, both steered by the
 * field's codec. Parameter changes take a separate path that depends on the field's type and
 * involves no tree. No state is kept between calls.
 */
#include "sequencers/PatternKeyCodec.h"

#include "core/NumberText.h"

#include <cmath>

namespace PatternKeyCodec
{
    // The integer at the start of the text, parsed as a double so that a long run of
    // digits cannot overflow.
    static double leadingInteger (const juce::String& text)
    {
        // Only digits directly after one optional sign count: "-12.7x" gives -12, and text without
        // digits gives 0.
        auto t = text.trimStart();
        const bool negative = t.startsWithChar ('-');

        if (negative || t.startsWithChar ('+'))
            t = t.substring (1);

        const auto digits = t.initialSectionContainingOnly ("0123456789");
        const auto magnitude = digits.isEmpty() ? 0.0 : digits.getDoubleValue();
        return negative ? -magnitude : magnitude;
    }

    juce::var encode (Codec codec, double value)
    {
        // Only flag applies the 0.5 threshold here: 0.3 is written as 0.0 under flag but as true
        // under either bool codec.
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

        double parsed = 0.0;

        // Numbers held in memory are taken as they are; text (as loaded from XML) is parsed.
        if (property->isDouble() || property->isInt() || property->isInt64() || property->isBool())
            parsed = codec == Codec::integer ? std::trunc ((double) *property) : (double) *property;
        else if (codec == Codec::integer)
            parsed = leadingInteger (property->toString());
        else
            parsed = NumberText::leadingDouble (property->toString());

        // Must come before the clamp, which would turn infinity into an ordinary-looking hi. The
        // fallback is returned as given, not clamped.
        if (! std::isfinite (parsed))
            return fallback;

        // truncatedNumber is cut after clamping, so 3.7 in 0..12 gives 3; integer was already cut
        // while parsing and only needs its range applied.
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

    bool convertParameterValue (FieldType type, double value, double lo, double hi, double& result) noexcept
    {
        // On false, result keeps whatever the caller had in it, so check the return value before
        // using it.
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
