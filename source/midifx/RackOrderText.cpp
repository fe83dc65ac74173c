/*
 * Converts the rack order to text and back; parse undoes write as long as each type lies in 0 to
 * 9.
 */
#include "midifx/RackOrderText.h"

#include "midifx/CIntegerText.h"

namespace RackOrderText
{
std::vector<Entry> parse (const juce::String& text)
{
    std::vector<Entry> entries;
    const auto body = text.substring (7);

    if (body.isEmpty())
        return entries;

    juce::StringArray pieces;
    pieces.addTokens (body, " \n\r\t", "");
    entries.reserve ((size_t) pieces.size());

    for (const auto& piece : pieces)
    {
        const int value = readCInteger (piece);
        const int r = value % 10;
        // 31 gives type 2, minimised; 100 gives type 9, expanded; 5 gives -1, clamped to type 0,
        // and a last digit above 0 counts as minimised.
        entries.push_back ({ juce::jlimit (0, numTypes - 1, value / 10 - 1), r > 0 });
    }

    return entries;
}

juce::String write (const std::vector<Entry>& entries)
{
    if (entries.empty())
        return {};

    juce::String text ("MIDIFX:");

    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (i > 0)
            text << ' ';
        text << juce::String (entries[i].type + 1) << (entries[i].minimised ? '1' : '0');
    }

    return text;
}
} // namespace RackOrderText
