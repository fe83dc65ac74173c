// Value texts: each format at its edges, every formatted parameter's text read
// back to the same text, and the processor's parameters giving hosts the texts
// the editor shows, in both directions.
#include "../core/ProcessorTestSupport.h"

#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"
#include "parameters/ParameterText.h"

#include <cmath>

namespace
{
using TextFormat = ParameterText::Format;

struct FormatCase
{
    TextFormat format;
    double value;
    const char* text;
};

const FormatCase formatCases[] = {
    { TextFormat::shuffle, 0.5, "0%" },       { TextFormat::shuffle, 0.75, "+50%" },    { TextFormat::shuffle, 0.0, "-100%" },
    { TextFormat::shuffle, 1.0, "+100%" },    { TextFormat::shuffle, 0.499, "-1%" },    { TextFormat::semitones, 0.0, "0st" },
    { TextFormat::semitones, 12.0, "+12st" }, { TextFormat::semitones, -24.0, "-24st" }, { TextFormat::stepNumber, 0.0, "1" },
    { TextFormat::stepNumber, 15.0, "16" },   { TextFormat::velocity, 1.0, "127" },     { TextFormat::velocity, 0.5, "63" },
    { TextFormat::velocity, 0.0, "0" },       { TextFormat::percent, 1.0, "100%" },     { TextFormat::percent, 0.5, "50%" },
    { TextFormat::percent, 0.0, "0%" },       { TextFormat::resetCount, 0.0, "----" },  { TextFormat::resetCount, 1024.0, "1024" },
    { TextFormat::resetCount, 16.0, "16" },   { TextFormat::octaves, 0.0, "1oct" },     { TextFormat::octaves, 4.0, "5oct" },
    { TextFormat::probability, 0.999, "99%" }, { TextFormat::probability, 0.07, "7%" }, { TextFormat::probability, 1.0, "100%" },
    { TextFormat::clock, 0, "8/1" },          { TextFormat::clock, 7, "1/16" },         { TextFormat::clock, 9, "1/64" },
    { TextFormat::clock, 12, "1/64" },        { TextFormat::clock, -3, "8/1" },         { TextFormat::clock, std::nan (""), "8/1" },
    { TextFormat::pitchClass, 0, "C" },       { TextFormat::pitchClass, 1, "C#" },      { TextFormat::pitchClass, 12, "C" },
    { TextFormat::noteByte, 1.0, "127" },     { TextFormat::noteByte, 0.5, "63" },      { TextFormat::noteByte, 0.0, "0" },
    { TextFormat::noteByte, 0.9925, "126" },  { TextFormat::rangePercent, 1.0, "100%" }, { TextFormat::rangePercent, 0.0, "0%" },
    { TextFormat::rangePercent, 0.99, "99%" }, { TextFormat::rangePercent, 0.5, "50%" }, { TextFormat::transpose, 0.0, "0 st" },
    { TextFormat::transpose, 5.0, "+5 st" },  { TextFormat::transpose, -12.0, "-12 st" }, { TextFormat::bars, 0.0, "----" },
    { TextFormat::bars, 8.0, "8 Bar" },       { TextFormat::stepIncrement, 0.0, "4 step" }, { TextFormat::stepIncrement, 4.0, "64 step" },
};
} // namespace

TEST (ParameterText, EveryFormatAtItsEdges)
{
    for (const auto& c : formatCases)
        EXPECT_EQ (ParameterText::toText (c.format, c.value), juce::String (c.text)) << (int) c.format << " " << c.value;
}

TEST (ParameterText, TextsReadBackAndBareNumbersAreValuesWhereTheTextHasAUnit)
{
    const struct
    {
        TextFormat format;
        const char* text;
        double value;
    } cases[] = {
        { TextFormat::shuffle, "+50%", 0.75 }, { TextFormat::shuffle, " 0 % ", 0.5 }, { TextFormat::shuffle, "0.25", 0.25 },
        { TextFormat::semitones, "-7st", -7 }, { TextFormat::semitones, "5", 5 },      { TextFormat::stepNumber, "16", 15 },
        { TextFormat::velocity, "127", 1 },    { TextFormat::velocity, "0", 0 },       { TextFormat::percent, "100%", 1 },
        { TextFormat::percent, "0.5", 0.5 },   { TextFormat::resetCount, "----", 0 }, { TextFormat::resetCount, "12", 12 },
        { TextFormat::octaves, "3oct", 2 },    { TextFormat::octaves, "2", 2 },        { TextFormat::clock, "1/32", 8 },
        { TextFormat::clock, "3", 3 },         { TextFormat::pitchClass, "A#", 10 },   { TextFormat::pitchClass, "4", 4 },
        { TextFormat::noteByte, "0", 0 },      { TextFormat::noteByte, "64", 64 / 127.9 }, { TextFormat::rangePercent, "0%", 0 },
        { TextFormat::rangePercent, "0.5", 0.5 }, { TextFormat::transpose, "+5 st", 5 }, { TextFormat::transpose, "-3st", -3 },
        { TextFormat::transpose, "7", 7 },     { TextFormat::bars, "----", 0 },        { TextFormat::bars, "12 Bar", 12 },
        { TextFormat::bars, "3", 3 },          { TextFormat::stepIncrement, "16 step", 2 }, { TextFormat::stepIncrement, "1", 1 },
    };

    for (const auto& c : cases)
    {
        const auto value = ParameterText::fromText (c.format, c.text);
        ASSERT_TRUE (value.has_value()) << c.text;
        EXPECT_NEAR (*value, c.value, 1.0e-6) << c.text;
    }

    // Texts of another kind are not read.
    for (const auto& [format, text] : { std::pair { TextFormat::clock, "1/3" }, std::pair { TextFormat::pitchClass, "H" },
                                        std::pair { TextFormat::percent, "%" }, std::pair { TextFormat::stepNumber, "5%" },
                                        std::pair { TextFormat::shuffle, "1-2" }, std::pair { TextFormat::stepIncrement, "5 step" },
                                        std::pair { TextFormat::noteByte, "5%" } })
        EXPECT_FALSE (ParameterText::fromText (format, text).has_value()) << text;
}

// Every value a formatted parameter can show, typed back as shown, shows the
// same text again: the two directions agree over the whole range.
TEST (ParameterText, EveryFormattedParameterReadsItsOwnTextsBack)
{
    const auto& table = ParameterTable::shared();
    int formatted = 0;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto format = table.getTextFormat (i);
        if (format == TextFormat::number)
            continue;

        ++formatted;
        const auto range = table.getRange (i);

        for (int k = 0; k <= 400; ++k)
        {
            const auto v = range.snapToLegalValue (range.convertFrom0to1 ((float) k / 400.0f));
            const auto text = ParameterText::toText (format, v);
            const auto back = ParameterText::fromText (format, text);
            ASSERT_TRUE (back.has_value()) << table.getId (i) << " " << text;
            EXPECT_EQ (ParameterText::toText (format, range.snapToLegalValue ((float) *back)), text) << table.getId (i) << " " << v;
        }
    }

    EXPECT_GE (formatted, 100);
}

// What a host's automation lane and generic editor show and take.
TEST (ParameterText, HostsSeeAndTypeTheEditorsTexts)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();

    const struct
    {
        const char* id;
        float value;
        const char* text;
    } shown[] = {
        { "seq_shuffle", 0.5f, "0%" }, { "seq_clock", 7.0f, "1/16" }, { "seq_gate", 0.25f, "25%" },
        { "seq_velo", 0.5f, "63" },    { "seq_size", 15.0f, "16" },   { "seq_pitch3", 1.0f, "C#" },
        { "seq_prob2", 0.5f, "50%" },  { "euclid_trk2_gate", 1.0f, "100%" }, { "euclid_trk3_pshift", -5.0f, "-5st" },
        { "fx_harm_pshift2", 7.0f, "+7st" }, { "fx_harm_vel1", 1.5f, "150%" }, { "fx_chance_ch", 0.25f, "25%" },
        { "fx_vel_rnd", 0.1f, "10%" },     { "fx_necho_pitch", -12.0f, "-12st" },
        // The range boxes' own rounding: 0.5 x 127.9 is 63, 0.99 x 100.9 is 99.
        { "fx_vel_rnghi", 0.5f, "63" },    { "fx_chance_tarlo", 1.0f, "127" }, { "fx_midictrl_mwmin", 0.5f, "63" },
        { "fx_midictrl_atmax", 0.99f, "99%" }, { "fx_midictrl_pbmax", 1.0f, "100%" }, { "fx_tp", 0.0f, "0 st" },
        { "fx_tp", 7.0f, "+7 st" },        { "fx_tp", -12.0f, "-12 st" },   { "record_leng", 0.0f, "----" },
        { "record_leng", 4.0f, "4 Bar" },  { "snapshot_chainer_stepinc", 2.0f, "16 step" },
    };

    for (const auto& c : shown)
    {
        auto* p = state.getParameter (c.id);
        ASSERT_NE (p, nullptr) << c.id;
        const auto normalised = p->convertTo0to1 (c.value);
        EXPECT_EQ (p->getText (normalised, 1024), juce::String (c.text)) << c.id;
        // Typed back in the host, the text sets a value that shows it.
        EXPECT_EQ (p->getText (p->getValueForText (c.text), 1024), juce::String (c.text)) << c.id;
    }

    // Texts that name one value exactly set it.
    EXPECT_NEAR (state.getParameter ("seq_clock")->getValueForText ("1/32"), 8.0f / 9.0f, 1.0e-6f);
    EXPECT_NEAR (state.getParameter ("seq_shuffle")->getValueForText ("+50%"), 0.75f, 1.0e-6f);
    EXPECT_NEAR (state.getParameter ("seq_size")->getValueForText ("16"), 1.0f, 1.0e-6f);

    // Plain numbers still set a value whose text has a unit.
    auto* shuffle = state.getParameter ("seq_shuffle");
    EXPECT_NEAR (shuffle->getValueForText ("0.25"), 0.25f, 1.0e-6f);
    // Parameters the editor shows no text for keep the host's own number.
    EXPECT_EQ (state.getParameter ("seq_midich")->getText (0.0f, 1024), "0");
}
