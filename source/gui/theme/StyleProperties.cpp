/*
 * Stores and reads style values in a component's JUCE property set. Each typed reader looks its
 * key up, returns the caller's default when it is absent and otherwise parses the value's text
 * form, so a value may have been stored as a string or as a number.
 */
#include "gui/theme/StyleProperties.h"

#include "core/NumberText.h"

namespace StyleProperties
{
bool has (const juce::Component& c, const char* key)
{
    return c.getProperties().contains (juce::Identifier (key));
}

juce::Colour colour (const juce::Component& c, const char* key, juce::uint32 defaultArgb)
{
    const auto* value = c.getProperties().getVarPointer (juce::Identifier (key));
    if (value == nullptr)
        return juce::Colour (defaultArgb);
    return juce::Colour ((juce::uint32) value->toString().getHexValue32());
}

double number (const juce::Component& c, const char* key, double defaultValue)
{
    const auto* value = c.getProperties().getVarPointer (juce::Identifier (key));
    if (value == nullptr)
        return defaultValue;
    const auto v = NumberText::leadingDouble (value->toString());
    // Text that parses to infinity or NaN also gives the default, so callers can use the result in
    // layout sums.
    return std::isfinite (v) ? v : defaultValue;
}

int integer (const juce::Component& c, const char* key, int defaultValue)
{
    const auto* value = c.getProperties().getVarPointer (juce::Identifier (key));
    return value == nullptr ? defaultValue : NumberText::leadingInt (value->toString());
}

juce::String text (const juce::Component& c, const char* key, const juce::String& defaultValue)
{
    const auto* value = c.getProperties().getVarPointer (juce::Identifier (key));
    return value == nullptr ? defaultValue : value->toString();
}

void setColour (juce::Component& c, const char* key, juce::Colour colourToSet)
{
    // Leading zeros are not written: 0x00ffffff becomes "ffffff", which colour() reads back as the
    // same value.
    c.getProperties().set (juce::Identifier (key), juce::String::toHexString ((int) colourToSet.getARGB()));
}

void setNumber (juce::Component& c, const char* key, double value)
{
    c.getProperties().set (juce::Identifier (key), value);
}

void setText (juce::Component& c, const char* key, const juce::String& value)
{
    c.getProperties().set (juce::Identifier (key), value);
}

SquareCorners squareCorners (const juce::Component& c)
{
    const bool l = integer (c, cornerLeft, 0) == 1;
    const bool r = integer (c, cornerRight, 0) == 1;
    const bool t = integer (c, cornerTop, 0) == 1;
    const bool b = integer (c, cornerBottom, 0) == 1;
    // With only corner_l set to 1, both left corners are square and both right ones stay round.
    return { l || t, r || t, l || b, r || b };
}
} // namespace StyleProperties
