#pragma once

#include <juce_core/juce_core.h>

// Reads a token as C's atoi would (leading blanks, a sign, digits, 0 when
// there are none), saturating instead of overflowing. The order and map
// texts are read this way.
inline int readCInteger (const juce::String& token)
{
    auto p = token.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    int result = 0;
    while (juce::CharacterFunctions::isDigit (*p))
        result = juce::jmin (result * 10 + (int) (p.getAndAdvance() - '0'), 1000000);

    return negative ? -result : result;
}
