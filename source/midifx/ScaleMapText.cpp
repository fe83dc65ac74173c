/*
 * Writes and reads the scale map, clamping both ways, so a written map reads back as its clamped
 * self.
 */
#include "midifx/ScaleMapText.h"

#include "midifx/CIntegerText.h"

#include <numeric>

namespace ScaleMapText
{
Map identity()
{
    Map m;
    std::iota (m.begin(), m.end(), 0);
    return m;
}

juce::String write (const Map& map)
{
    juce::String text ("SCALE:");
    for (size_t i = 0; i < map.size(); ++i)
        text << (i > 0 ? " " : "") << juce::jlimit (-1, 12, map[i]);
    return text;
}

bool read (const juce::String& text, Map& map)
{
    juce::StringArray tokens;
    tokens.addTokens (text.substring (6), " \n\r\t", "");
    if (tokens.isEmpty())
        return false;

    // Built apart and assigned whole: with three tokens, entries 3 to 11 stay 3 to 11.
    Map parsed = identity();
    for (int k = 0; k < juce::jmin (12, tokens.size()); ++k)
        parsed[(size_t) k] = juce::jlimit (-1, 12, readCInteger (tokens[k]));

    map = parsed;
    return true;
}
} // namespace ScaleMapText
