/*
 * Checks the conversion between the rack's order text and its list of entries, each an effect
 * index with a minimised flag. One test parses regular and broken texts; the other writes lists as
 * text and parses them back, so both directions have to agree.
 */
#include <gtest/gtest.h>

#include "midifx/RackOrderText.h"

using Entries = std::vector<RackOrderText::Entry>;

TEST (RackOrderText, ReadsEveryTokenTheWayTheEngineAndTheRackShare)
{
    struct Case
    {
        const char* text;
        Entries entries;
    };

    // The type is number / 10 - 1, limited to 0..9, and a last digit above 0 sets the flag: 11 is
    // type 0, minimised. Reading stops at the first character that is not a digit, so 3x0 counts
    // as 3. Each blank separates by itself, which leaves an empty piece inside \r\n.
    const Case cases[] = {
        // Transpose, Octave and Scale.
        { "MIDIFX:20 10 40", { { 1, false }, { 0, false }, { 3, false } } },
        { "MIDIFX:20 11 50", { { 1, false }, { 0, true }, { 4, false } } },
        { "MIDIFX:101", { { 9, true } } },
        { "MIDIFX:0", { { 0, false } } },
        { "MIDIFX:5", { { 0, true } } },
        { "MIDIFX:999", { { 9, true } } },
        { "MIDIFX:-21", { { 0, false } } },
        // An empty piece between two blanks is an expanded Octave.
        { "MIDIFX:20  30", { { 1, false }, { 0, false }, { 2, false } } },
        { "MIDIFX:20 20", { { 1, false }, { 1, false } } },
        { "XXXXXXX20", { { 1, false } } },
        { "MIDIFX:20\t30\r\n40", { { 1, false }, { 2, false }, { 0, false }, { 3, false } } },
        { "MIDIFX:3x0 12abc", { { 0, true }, { 0, true } } },
        { "MIDIFX:99999999999", { { 9, false } } },
        { "MIDIFX:", {} },
        { "MIDI", {} },
        { "", {} },
    };

    for (const auto& c : cases)
    {
        const auto entries = RackOrderText::parse (c.text);
        // Must stop the test on a mismatch, because the loop indexes both lists by one size.
        ASSERT_EQ (entries.size(), c.entries.size()) << c.text;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            EXPECT_EQ (entries[i].type, c.entries[i].type) << c.text << " token " << i;
            EXPECT_EQ (entries[i].minimised, c.entries[i].minimised) << c.text << " token " << i;
        }
    }
}

TEST (RackOrderText, WritesOneCodePerUnitAndReadsItBack)
{
    // An empty list is written as an empty text, without the prefix. Otherwise the code is (type +
    // 1) * 10, plus 1 when minimised: type 4 gives 51.
    const std::pair<Entries, const char*> cases[] = {
        { {}, "" },
        { { { 9, false } }, "MIDIFX:100" },
        { { { 9, true } }, "MIDIFX:101" },
        { { { 1, false }, { 0, true }, { 4, false } }, "MIDIFX:20 11 50" },
        { { { 0, false }, { 1, false }, { 2, false }, { 3, false }, { 4, true }, { 5, false }, { 6, false },
            { 7, false }, { 8, false }, { 9, false } },
          "MIDIFX:10 20 30 40 51 60 70 80 90 100" },
    };

    for (const auto& [entries, text] : cases)
    {
        EXPECT_EQ (RackOrderText::write (entries), juce::String (text));
        EXPECT_TRUE (RackOrderText::parse (text) == entries) << text;
    }
}
