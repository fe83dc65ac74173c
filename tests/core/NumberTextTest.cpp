#include "core/NumberText.h"
#include "core/StateDocumentText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace
{
constexpr double inf = std::numeric_limits<double>::infinity();
const auto none = std::optional<double>();

struct Case
{
    const char* text;
    std::optional<double> whole, leading;
};
} // namespace

// Every kind of text a reader of outside data meets: what the whole text and
// what its leading part read as.
TEST (NumberText, ReadsTheTableOfTexts)
{
    const Case table[] = {
        { "0.5", 0.5, 0.5 },
        { "  -12.25\t\n", -12.25, -12.25 },
        { "+3", 3.0, 3.0 },
        { ".5", 0.5, 0.5 },
        { "5.", 5.0, 5.0 },
        { "1e3", 1000.0, 1000.0 },
        { "1E-3", 0.001, 0.001 },
        { "2.5e+2", 250.0, 250.0 },
        { "1e0000000000000000000003", 1000.0, 1000.0 },
        // the fuzzer's finding and its kind: exponents past any int
        { "-1e301780111111111111111111111111111111", -inf, -inf },
        { "1e99999999999", inf, inf },
        { "1e-99999999999", 0.0, 0.0 },
        { "-1e3017801111 _", none, -inf },
        { "1e2147483648", inf, inf },
        // digit runs: long ones that still are a number, absurd ones refused
        { "123456789012345678901234567890", 1.2345678901234568e29, 1.2345678901234568e29 },
        { "0.000000000000000012", 1.2e-17, 1.2e-17 },
        // not numbers, or not only numbers
        { "", none, none },
        { "   ", none, none },
        { "-", none, none },
        { ".", none, none },
        { "e5", none, none },
        { "1e", none, 1.0 },
        { "1e+", none, 1.0 },
        { "0.5abc", none, 0.5 },
        { "12 34", none, 12.0 },
        { "abc", none, none },
        { "0x1F", none, 0.0 },
        { "1,5", none, 1.0 },
        { "--1", none, none },
        { "\xd9\xa3", none, none }, // an Arabic-Indic digit is no digit here
    };

    for (const auto& c : table)
    {
        const auto text = juce::String::fromUTF8 (c.text);
        EXPECT_EQ (NumberText::readDouble (text), c.whole) << c.text;
        EXPECT_EQ (NumberText::readDouble (text, NumberText::Extent::leadingPart), c.leading) << c.text;
    }

    const auto run = [] (int digits) { return juce::String::repeatedString ("9", digits); };
    EXPECT_EQ (NumberText::readDouble (run (NumberText::maxLength)), 1e256);
    EXPECT_EQ (NumberText::readDouble (run (NumberText::maxLength + 1)), none);
    EXPECT_EQ (NumberText::readDouble (run (100000)), none);
    EXPECT_EQ (NumberText::readDouble ("1e" + run (100000)), inf);
}

TEST (NumberText, NonFiniteWordsReadAsNumbersForTheCallerToJudge)
{
    for (const char* text : { "nan", "NaN", "-nan", " +NAN " })
        EXPECT_TRUE (std::isnan (*NumberText::readDouble (text))) << text;

    for (const char* text : { "inf", "Infinity", "+INF" })
        EXPECT_EQ (NumberText::readDouble (text), inf) << text;

    EXPECT_EQ (NumberText::readDouble ("-inf"), -inf);
    EXPECT_EQ (NumberText::readDouble ("info"), none);
    EXPECT_EQ (NumberText::readDouble ("info", NumberText::Extent::leadingPart), inf);
    EXPECT_EQ (NumberText::readInteger<int> ("nan"), std::nullopt);
}

// A number from outside for a value of a range: clamped to it; refused when
// there is none or it is not finite (the caller keeps its value).
TEST (NumberText, NumbersForARangeAreClampedAndNonFiniteOnesRefused)
{
    const struct { const char* text; std::optional<double> read; } table[] = {
        { "12", 12.0 },        { " 4.5 Bar", 4.5 },     { "-3", 0.0 },          { "500", 128.0 },
        { "1e4294967296", none }, { "1e400", none },    { "-1e400", none },     { "80000000001", 128.0 },
        { "nan", none },       { "NaN", none },         { "-nan", none },       { "nan5", none },
        { "inf", none },       { "abc", none },         { "", none },           { "1e-400", 0.0 },
    };

    for (const auto& c : table)
        EXPECT_EQ (NumberText::readWithin (c.text, 0.0, 128.0), c.read) << c.text;

    // The whole text, where a caller reads no more than a number.
    EXPECT_EQ (NumberText::readWithin ("4.5 Bar", 0.0, 128.0, NumberText::Extent::wholeText), none);
    EXPECT_EQ (NumberText::withinRange (std::nan (""), 0.0, 1.0), none);
    EXPECT_EQ (NumberText::withinRange (-2.0, -1.0, 1.0), -1.0);
}

// Integers drop the fraction and saturate where JUCE's reader wraps (and, at
// the lowest int, negates past the top).
TEST (NumberText, IntegersSaturateInsteadOfWrapping)
{
    const struct
    {
        const char* text;
        std::optional<int> whole;
        int leading;
    } table[] = {
        { "7", 7, 7 },
        { " -7 ", -7, -7 },
        { "1.9", 1, 1 },
        { "-1.9", -1, -1 },
        { "2147483647", 2147483647, 2147483647 },
        { "2147483648", 2147483647, 2147483647 },
        { "-2147483648", -2147483647 - 1, -2147483647 - 1 },
        { "4294967297", 2147483647, 2147483647 },
        { "-99999999999999999999999", -2147483647 - 1, -2147483647 - 1 },
        { "1e400", 2147483647, 2147483647 },
        { "12abc", std::nullopt, 12 },
        { "abc", std::nullopt, 0 },
        { "", std::nullopt, 0 },
    };

    for (const auto& c : table)
    {
        EXPECT_EQ (NumberText::readInteger<int> (c.text), c.whole) << c.text;
        EXPECT_EQ (NumberText::leadingInt (c.text), c.leading) << c.text;
    }

    EXPECT_EQ (NumberText::readInteger<juce::int64> ("-9223372036854775808"), std::numeric_limits<juce::int64>::min());
    EXPECT_EQ (NumberText::readInteger<juce::int64> ("1e30"), std::numeric_limits<juce::int64>::max());
}

// Every number the product writes reads back as JUCE reads it: doubles and
// floats of every magnitude as the state writes them, and plain integers.
TEST (NumberText, ReadsWhatTheProductWritesAsJuceDoes)
{
    std::mt19937_64 rng (49);
    std::uniform_real_distribution<double> exponent (-300.0, 300.0), unit (0.0, 1.0);
    std::uniform_int_distribution<int> integer (std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max());

    for (int k = 0; k < 20000; ++k)
    {
        // every magnitude as the state writes it; the editor's and the
        // files' fixed-point texts near 1
        const bool wide = k % 3 == 0;
        const double magnitude = std::pow (10.0, exponent (rng) * (wide ? 1.0 : 0.03)) * (unit (rng) < 0.5 ? -1.0 : 1.0);
        const double v = k % 2 == 0 ? magnitude : (double) (float) magnitude;
        const juce::String texts[] = { StateDocumentText::formatNumber (v), juce::String (v, 6), juce::String ((float) v) };

        for (const auto& text : wide ? juce::StringArray (texts[0]) : juce::StringArray (texts, 3))
            ASSERT_EQ (NumberText::readDouble (text), text.getDoubleValue()) << text;

        const auto whole = juce::String (integer (rng));
        ASSERT_EQ (NumberText::readInteger<int> (whole), whole.getIntValue()) << whole;
        ASSERT_EQ (NumberText::leadingInt (whole), whole.getIntValue()) << whole;
    }
}
