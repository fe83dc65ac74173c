#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

// How one row field is held and how its snapshot-tree key is written and read.
namespace PatternKeyCodec
{
    // The atomic type of a row field.
    enum class FieldType : std::uint8_t { floatValue, doubleValue, intValue, boolValue };

    // How a field's key looks in a snapshot tree.
    enum class Codec : std::uint8_t
    {
        none,            // the field is not saved
        number,          // written as a double, read as a decimal number
        integer,         // written as an int, read as the integer at the start of the text
        truncatedNumber, // written as an int, read as a decimal number truncated toward zero
        flag,            // written as 1.0 or 0.0, read as true above 0.5
        boolFlag,        // written as a bool property, read as true above 0.5
        boolSwitch       // written as a bool property, read as true when not 0
    };

    // The value a key's property holds for a field value (given as a double).
    juce::var encode (Codec codec, double value);

    // Reads a key from a tree as the field's value, as a double: a missing key or a
    // number that is not finite gives fallback; text that is not a number reads as 0.
    // Numbers are clamped to lo..hi; flags and switches give 1 or 0.
    double decode (Codec codec, const juce::var* property, double fallback, double lo, double hi);

    // The same for a key's text as a document holds it (UTF-8 ending in a NUL); nullptr
    // for a missing key.
    double decode (Codec codec, const char* text, double fallback, double lo, double hi);

    // A parameter value converted for a field of the given type, clamped to lo..hi:
    // floats narrowed, ints truncated toward zero, bools true above 0.5. False when the
    // value is not finite and must not be stored.
    bool convertParameterValue (FieldType type, double value, double lo, double hi, double& result) noexcept;
}
