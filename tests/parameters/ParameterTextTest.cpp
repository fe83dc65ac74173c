// Value texts: each format at its edges, every formatted parameter's text read
// back to the same text, and the processor's parameters giving hosts the texts
// the editor shows, in both directions.
#include "../core/ProcessorTestSupport.h"

#include "parameters/ParameterIndices.h"
#include "parameters/ParameterTable.h"
#include "parameters/ParameterText.h"

#include "core/NumberText.h"

#include <cmath>
#include <cstring>
#include <random>

namespace
{
using TextFormat = ParameterText::Format;

// One row of the value-to-text table. Rows that leave out linked get the default one, and a row
// that gives a single number, as the rates do, sets only the first of the pair.
struct FormatCase
{
    TextFormat format;
    double value;
    const char* text;
    ParameterText::Linked linked {}; // a sync switch, or a range and a minimum
};

// The values sit where rounding or clamping shows. Results are rounded down, not towards zero:
// shuffle 0.499 is -0.2% and reads "-1%", and a bend of -0.0001 is about -0.8 and reads "-1",
// while 0.00001 reads "+0". Past the end of a list the nearest entry is shown, so clock 12 reads
// like clock 9, and not-a-number reads as the first entry. Pitch classes wrap instead: 12 is "C"
// again. A sync switch of 0.75 counts as on.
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
    // The byte sent: range x (127 - minimum) x value + minimum.
    { TextFormat::controllerOutput, 1.0, "127", { 1.0, 0.0 } }, { TextFormat::controllerOutput, 0.5, "63", { 1.0, 0.0 } },
    { TextFormat::controllerOutput, 0.0, "63", { 1.0, 0.5 } },  { TextFormat::controllerOutput, 1.0, "63", { 0.5, 0.0 } },
    { TextFormat::controllerOutput, 0.0, "0", { 1.0, 0.0 } },   { TextFormat::controllerOutput, 1.0, "127", { 1.0, 1.0 } },
    { TextFormat::pitchBendOutput, 0.0, "0", { 1.0 } },        { TextFormat::pitchBendOutput, 1.0, "+8192", { 1.0 } },
    { TextFormat::pitchBendOutput, -1.0, "-8192", { 1.0 } },   { TextFormat::pitchBendOutput, 1.0, "+4096", { 0.5 } },
    { TextFormat::pitchBendOutput, 0.00001, "+0", { 1.0 } },   { TextFormat::pitchBendOutput, -0.0001, "-1", { 1.0 } },
    { TextFormat::lfoRate, 0.0, "0.01 Hz" },                   { TextFormat::lfoRate, 0.5, "3.66 Hz" },
    { TextFormat::lfoRate, 1.0, "20   Hz" },                   { TextFormat::lfoRate, 0.0, "16/1", { 1.0 } },
    { TextFormat::lfoRate, 0.5, "1/2T", { 1.0 } },             { TextFormat::lfoRate, 1.0, "1/64", { 1.0 } },
    { TextFormat::modRate, 0.0, "0.01Hz" },                    { TextFormat::modRate, 1.0, "20Hz" },
    { TextFormat::modRate, 1.0, "1/64", { 1.0 } },             { TextFormat::samplingRate, 1.0, "300Hz" },
    { TextFormat::samplingRate, 0.0, "0.01Hz" },               { TextFormat::samplingRate, 0.0, "16/1", { 0.75 } },
    { TextFormat::echoSyncedTime, 0.0, "1/16" },               { TextFormat::echoSyncedTime, 15.0, "16/16" },
    { TextFormat::echoFreeTime, 0.0, "30ms" },                 { TextFormat::echoFreeTime, 0.5, "207.4ms" },
    { TextFormat::echoFreeTime, 1.0, "1000ms" },               { TextFormat::echoOffset, 1.0, "+33.3%" },
    { TextFormat::echoOffset, -1.0, "-33.3%" },                { TextFormat::echoOffset, 0.0, "0%" },
    { TextFormat::echoOffset, 0.002, "+0%" },                  { TextFormat::echoOffset, -0.002, "-0.1%" },
    { TextFormat::smoothing, 0.0, "000 %" },                   { TextFormat::smoothing, 0.07, "007 %" },
    { TextFormat::smoothing, 1.0, "100 %" },                   { TextFormat::swing, 0.5, "000%" },
    { TextFormat::swing, 0.75, "+050%" },                      { TextFormat::swing, 0.0, "-100%" },
    { TextFormat::swing, 1.0, "+100%" },                       { TextFormat::stepRateFactor, 0.0, "x0.1" },
    { TextFormat::stepRateFactor, 0.5, "x1" },                 { TextFormat::stepRateFactor, 1.0, "x20" },
    { TextFormat::loopSpeed, 0.0, "0.01 Hz" },                 { TextFormat::loopSpeed, 1.0, "10 Hz" },
    { TextFormat::rangeRate, 0.0, "0.01Hz" },                  { TextFormat::rangeRate, 0.057, "1.14Hz" },
    { TextFormat::rangeRate, 1.0, "20Hz" },                    { TextFormat::rangePhase, 0.0, "000%" },
    { TextFormat::rangePhase, 0.057, "005%" },                 { TextFormat::rangePhase, 1.0, "100%" },
    { TextFormat::octaveShift, 1.0, "+1 oct" },                { TextFormat::octaveShift, 0.0, "0 oct" },
    { TextFormat::octaveShift, -2.0, "-2 oct" },               { TextFormat::lfoWave, 0.0, "Sin" },
    { TextFormat::lfoWave, 7.0, "Rnd" },                       { TextFormat::sampleWave, 4.0, "Noise" },
    { TextFormat::stepLfoSpeed, 0.0, "1/32" },                 { TextFormat::stepLfoSpeed, 24.0, "32/1" },
    { TextFormat::stepLfoStepRate, 0.0, "Slave" },             { TextFormat::stepLfoStepRate, 25.0, "4/1" },
    { TextFormat::envelopeSyncRate, 0.0, "1/64" },             { TextFormat::envelopeSyncRate, 26.0, "16/1" },
    { TextFormat::envelopeSyncRate, 27.0, "16/1" },            { TextFormat::lfoWave, 30.0, "Rnd" },
    { TextFormat::sampleWave, std::nan (""), "Sin" },         { TextFormat::midiChannel, 0.0, "CH 1" },
    { TextFormat::midiChannel, 15.0, "CH 16" },                { TextFormat::seqDirection, 0.0, ">" },
    { TextFormat::seqDirection, 5.0, "R2" },                   { TextFormat::rowDirection, 2.0, "?" },
    { TextFormat::clockType, 1.0, "T" },
};
} // namespace

TEST (ParameterText, EveryFormatAtItsEdges)
{
    // The format is printed as its enumerator's number, so a failing row is found by that number
    // together with the value.
    for (const auto& c : formatCases)
        EXPECT_EQ (ParameterText::toText (c.format, c.value, c.linked), juce::String (c.text)) << (int) c.format << " " << c.value;
}

TEST (ParameterText, TextsReadBackAndBareNumbersAreValuesWhereTheTextHasAUnit)
{
    // Where the shown text carries a unit or prefix, a bare number is the parameter's value:
    // "3oct" is 2 but "2" is 2, and "CH 3" is 2 but "3" is 3. Where the text is itself a bare
    // number it is read as shown, so step "16" is 15. Case and extra blanks don't matter. If
    // several values share a text the first one wins: "16/1" as an envelope rate gives 26, not 27.
    const struct
    {
        TextFormat format;
        const char* text;
        double value;
        // The state of the other controls while the text is read. It changes the result: "+4096"
        // is 1 with half the bend range and 0.5 with all of it. With a minimum of 0.504, about 64,
        // the text "64" is the lowest value, 0.
        ParameterText::Linked linked {};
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
        // Texts that follow other controls read by the same ones; a rate's
        // text names its kind, whatever the sync switch says.
        { TextFormat::controllerOutput, "127", 1, { 1, 0 } }, { TextFormat::controllerOutput, "0", 0, { 1, 0 } },
        { TextFormat::controllerOutput, "64", 0, { 1, 0.504 } }, { TextFormat::controllerOutput, "200", 1, { 1, 0 } },
        { TextFormat::pitchBendOutput, "0", 0, { 1 } },     { TextFormat::pitchBendOutput, "-8192", -1, { 1 } },
        { TextFormat::pitchBendOutput, "+4096", 1, { 0.5 } }, { TextFormat::pitchBendOutput, "+4096", 0.5, { 1 } },
        { TextFormat::lfoRate, "16/1", 0, { 0 } },          { TextFormat::lfoRate, "1/64", 1, { 1 } },
        { TextFormat::lfoRate, "20 Hz", 1, { 1 } },         { TextFormat::lfoRate, "0.01   Hz", 0 },
        { TextFormat::lfoRate, "0.25", 0.25, { 1 } },       { TextFormat::modRate, "20Hz", 1 },
        { TextFormat::modRate, "0.01Hz", 0 },               { TextFormat::samplingRate, "300Hz", 1 },
        { TextFormat::samplingRate, "16/1", 0 },            { TextFormat::echoSyncedTime, "4/16", 3 },
        { TextFormat::echoSyncedTime, "2", 2 },             { TextFormat::echoFreeTime, "30ms", 0 },
        { TextFormat::echoFreeTime, "1000ms", 1 },          { TextFormat::echoFreeTime, "0.5", 0.5 },
        { TextFormat::echoOffset, "0%", 0 },                { TextFormat::echoOffset, "+33.3%", 1 },
        { TextFormat::echoOffset, "-33.3%", -1 },           { TextFormat::echoOffset, "-0.5", -0.5 },
        { TextFormat::smoothing, "000 %", 0 },              { TextFormat::smoothing, "25 %", 0.25 },
        { TextFormat::swing, "000%", 0.5 },                 { TextFormat::swing, "+050%", 0.75 },
        { TextFormat::swing, "-100%", 0 },                  { TextFormat::stepRateFactor, "x1", 0.5 },
        { TextFormat::stepRateFactor, "x20", 1 },           { TextFormat::stepRateFactor, "x0.1", 0 },
        { TextFormat::loopSpeed, "10 Hz", 1 },              { TextFormat::rangeRate, "0.01Hz", 0 },
        { TextFormat::rangeRate, "20Hz", 1 },               { TextFormat::rangePhase, "050%", 0.5 },
        { TextFormat::octaveShift, "+2 oct", 2 },           { TextFormat::octaveShift, "-1", -1 },
        { TextFormat::lfoWave, "UpDown", 5 },               { TextFormat::sampleWave, "noise", 4 },
        { TextFormat::stepLfoSpeed, "1/4", 9 },             { TextFormat::stepLfoSpeed, "3", 3 },
        { TextFormat::stepLfoStepRate, "Slave", 0 },        { TextFormat::envelopeSyncRate, "16/1", 26 },
        { TextFormat::envelopeSyncRate, "1/4", 12 },        { TextFormat::midiChannel, "CH 3", 2 },
        { TextFormat::midiChannel, "ch16", 15 },            { TextFormat::midiChannel, "3", 3 },
        { TextFormat::seqDirection, "><2", 3 },             { TextFormat::seqDirection, "2", 2 },
        { TextFormat::clockType, "D", 2 },
    };

    for (const auto& c : cases)
    {
        const auto value = ParameterText::fromText (c.format, c.text, c.linked);
        // Stops the test at a text that isn't read, because the next line dereferences the
        // optional.
        ASSERT_TRUE (value.has_value()) << c.text;
        // The tolerance is for values that come from a division, such as 64 / 127.9 for the note
        // byte "64".
        EXPECT_NEAR (*value, c.value, 1.0e-6) << c.text;
    }

    // Texts of another kind are not read.
    for (const auto& [format, text] : { std::pair { TextFormat::clock, "1/3" }, std::pair { TextFormat::pitchClass, "H" },
                                        std::pair { TextFormat::percent, "%" }, std::pair { TextFormat::stepNumber, "5%" },
                                        std::pair { TextFormat::shuffle, "1-2" }, std::pair { TextFormat::stepIncrement, "5 step" },
                                        std::pair { TextFormat::noteByte, "5%" }, std::pair { TextFormat::lfoRate, "1/3" },
                                        std::pair { TextFormat::controllerOutput, "5%" },
                                        std::pair { TextFormat::pitchBendOutput, "+" },
                                        std::pair { TextFormat::echoSyncedTime, "3/8" },
                                        std::pair { TextFormat::lfoWave, "Square" } })
        EXPECT_FALSE (ParameterText::fromText (format, text).has_value()) << text;
}

// Every value a formatted parameter can show, typed back as shown, shows the
// same text again: the two directions agree over the whole range.
TEST (ParameterText, EveryFormattedParameterReadsItsOwnTextsBack)
{
    const auto& table = ParameterTable::shared();
    // Counts the parameters that were really tested, so that the loop can't pass by skipping
    // everything.
    int formatted = 0;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto format = table.getTextFormat (i);
        if (format == TextFormat::number)
            continue;

        ++formatted;
        const auto range = table.getRange (i);
        // Texts that follow other controls, at the ends and inside of theirs
        // (a sync switch off and on, a range and a minimum).
        const bool follows = table.getTextLinks (i)[0] >= 0;
        // Formats that depend on no other control run once, with the default linked values.
        const std::initializer_list<ParameterText::Linked> alone { {} };
        // For a rate only the first number matters, as its sync switch. For an output the pairs
        // are range and minimum, including odd ones such as 0.37 and 0.61, and a range of 0, where
        // the text no longer depends on the value.
        const std::initializer_list<ParameterText::Linked> linkedSettings { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0.37, 0.61 },
                                                                           { 0, 1 } };

        // Both lists are named variables because an initializer_list only refers to its elements;
        // these stay alive for as long as the loop uses them.
        for (const auto linked : follows ? linkedSettings : alone)
            for (int k = 0; k <= 400; ++k)
            {
                // Takes 401 evenly spaced points, both ends included, and snaps each to a value
                // the parameter can hold. In a range of 0 to 15 with whole steps, k = 14 gives
                // 0.525 and becomes 1.
                const auto v = range.snapToLegalValue (range.convertFrom0to1 ((float) k / 400.0f));
                const auto text = ParameterText::toText (format, v, linked);
                const auto back = ParameterText::fromText (format, text, linked);
                ASSERT_TRUE (back.has_value()) << table.getId (i) << " " << text;
                // Compares texts and not values, since many values share one text: every velocity
                // close to 0.5 shows "63". The value read is narrowed to float and snapped first,
                // as the parameter would store it, so it must not slip below a rounding edge and
                // show the number beneath.
                EXPECT_EQ (ParameterText::toText (format, range.snapToLegalValue ((float) *back), linked), text)
                    << table.getId (i) << " " << v << " linked " << linked.first << " " << linked.second;
            }
    }

    // A lower bound rather than the exact count, so that giving another parameter a format doesn't
    // break the test.
    EXPECT_GE (formatted, 100);
}

// What a host's automation lane and generic editor show and take.
TEST (ParameterText, HostsSeeAndTypeTheEditorsTexts)
{
    // Declared before the processor so that it is destroyed after it: JUCE's message handling has
    // to be up for as long as the processor exists.
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();

    // Values are given in the parameter's own units and not normalised. Rounding down shows here
    // too: an echo offset of -0.5 is -16.65% and reads "-16.7%", and a phase limit of 0.057 is
    // 5.7% and reads "005%".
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
        { "snapshot_chainer_size", 15.0f, "16" }, { "fx_necho_delay_stime", 3.0f, "4/16" },
        { "fx_necho_delay_ftime", 0.5f, "207.4ms" }, { "fx_necho_offset", -0.5f, "-16.7%" },
        { "fx_necho_repeat", 7.0f, "8" },  { "fx_necho_stepshift3", 1.0f, "+33.3%" }, { "fx_necho_stepshift8", 0.0f, "0%" },
        { "mod2_lfo_smth", 0.07f, "007 %" }, { "mod1_sah_srcph", 0.5f, "50%" }, { "mod4_sah_smth", 1.0f, "100%" },
        { "mod3_plfo_ph", 0.25f, "25%" }, { "mod1_plfo_raterngmax", 1.0f, "20Hz" }, { "mod1_plfo_phrngmin", 0.057f, "005%" },
        { "mod2_slfo_start", 0.0f, "1" },  { "mod2_slfo_size", 15.0f, "16" }, { "mod3_slfo_swg", 0.75f, "+050%" },
        { "mod4_slfo_m2_r16", 0.5f, "x1" }, { "mod1_mpenv_frate", 1.0f, "10 Hz" },
        // Texts that follow other parameters, those at their defaults: sync
        // off, the full range from a minimum of 0.
        { "mod1_lfo_rate", 0.5f, "3.66 Hz" }, { "mod2_plfo_rate", 1.0f, "20Hz" }, { "mod1_sah_dstrate", 1.0f, "300Hz" },
        { "mod3_sah_srcrate", 0.0f, "0.01Hz" }, { "fx_midictrl_mw", 0.5f, "63" }, { "fx_midictrl_pb", -1.0f, "-8192" },
        { "fx_midictrl_at", 1.0f, "127" },
        // Named choices, as the menus and buttons name them.
        { "mod1_lfo_wave", 2.0f, "ExpLog" }, { "mod2_sah_srcwave", 4.0f, "Noise" }, { "mod3_slfo_spd", 9.0f, "1/4" },
        { "mod4_slfo_m1_r1", 0.0f, "Slave" }, { "mod4_slfo_m1_r16", 25.0f, "4/1" }, { "mod1_mpenv_srate", 12.0f, "1/4" },
        { "fx_oct", 1.0f, "+1 oct" },      { "fx_oct", -2.0f, "-2 oct" },   { "seq_midich", 2.0f, "CH 3" },
        { "euclid_trk2_pmodrng", 4.0f, "5oct" }, { "fx_scale2_root", 11.0f, "B" }, { "seq_dir", 2.0f, "><1" },
        { "darkseq_dir2", 2.0f, "?" },     { "seq_clktype", 1.0f, "T" },
    };

    for (const auto& c : shown)
    {
        auto* p = state.getParameter (c.id);
        // The state returns null for an id it doesn't know, so a misspelt row stops the test here
        // before the pointer is used.
        ASSERT_NE (p, nullptr) << c.id;
        // getText and getValueForText both work on the host's 0 to 1 scale, so the row's value is
        // converted once and used on that scale.
        const auto normalised = p->convertTo0to1 (c.value);
        EXPECT_EQ (p->getText (normalised, 1024), juce::String (c.text)) << c.id;
        // Typed back in the host, the text sets a value that shows it.
        EXPECT_EQ (p->getText (p->getValueForText (c.text), 1024), juce::String (c.text)) << c.id;
    }

    // A text that follows another parameter changes with it, at once, and is
    // read back by it.
    const struct
    {
        const char* id;
        float value;
        const char* otherId;
        // In the other parameter's own units, like value; it is normalised just before it is set.
        float otherValue;
        const char* text;
    } following[] = {
        { "mod2_lfo_rate", 0.5f, "mod2_lfo_sync", 1.0f, "1/2T" },       { "mod3_plfo_rate", 1.0f, "mod3_plfo_sync", 1.0f, "1/64" },
        { "mod4_sah_srcrate", 0.0f, "mod4_sah_srcsync", 1.0f, "16/1" }, { "mod1_sah_dstrate", 0.5f, "mod1_sah_dstsync", 1.0f, "1/2T" },
        { "fx_midictrl_at", 1.0f, "fx_midictrl_atmax", 0.5f, "63" },    { "fx_midictrl_mw", 0.0f, "fx_midictrl_mwmin", 0.5f, "63" },
        { "fx_midictrl_pb", 1.0f, "fx_midictrl_pbmax", 0.5f, "+4096" },
    };

    for (const auto& c : following)
    {
        auto* p = state.getParameter (c.id);
        auto* other = state.getParameter (c.otherId);
        // Taken while the other parameter still has its default, to prove below that the text
        // really changes and to compare with once the default is back.
        const auto before = p->getText (p->convertTo0to1 (c.value), 1024);
        // Already normalised, so it can go straight back into setValueNotifyingHost without a
        // conversion.
        const auto otherBefore = other->getValue();

        // From here until the value is put back, texts have to follow the new setting. With the
        // aftertouch maximum at 0.5, a full value is 63.5 and reads "63" where it read "127"
        // before.
        other->setValueNotifyingHost (other->convertTo0to1 (c.otherValue));
        const auto normalised = p->convertTo0to1 (c.value);
        EXPECT_EQ (p->getText (normalised, 1024), juce::String (c.text)) << c.id;
        EXPECT_NE (before, juce::String (c.text)) << c.id;
        // Must run while the other parameter is still changed: the text is read with the same
        // linked setting it was written with.
        EXPECT_EQ (p->getText (p->getValueForText (c.text), 1024), juce::String (c.text)) << c.id;

        // Puts the default back, so that the rows don't depend on each other, and shows that the
        // text returns with it.
        other->setValueNotifyingHost (otherBefore);
        EXPECT_EQ (p->getText (normalised, 1024), before) << c.id;
    }

    // Texts that name one value exactly set it.
    EXPECT_NEAR (state.getParameter ("seq_clock")->getValueForText ("1/32"), 8.0f / 9.0f, 1.0e-6f);
    // Shuffle's centre, 0.5, is 0%, and each half spans 100%, so +50% is 0.75. The result is the
    // same on the host's scale because the range is 0 to 1.
    EXPECT_NEAR (state.getParameter ("seq_shuffle")->getValueForText ("+50%"), 0.75f, 1.0e-6f);
    // "16" is the step with index 15, the top of the range, and so 1.0 for the host.
    EXPECT_NEAR (state.getParameter ("seq_size")->getValueForText ("16"), 1.0f, 1.0e-6f);

    // Plain numbers still set a value whose text has a unit.
    auto* shuffle = state.getParameter ("seq_shuffle");
    // Without the percent sign the number is the value itself. Read as a percentage, 0.25 would
    // land just above the centre.
    EXPECT_NEAR (shuffle->getValueForText ("0.25"), 0.25f, 1.0e-6f);
    // Parameters the editor shows no text for show their number as a person
    // reads it, without the float's noise, and read the host's number back.
    const std::pair<const char*, std::pair<float, const char*>> plain[] = {
        { "mod1_lfo_ph", { 0.0f, "0" } },
        { "mod1_lfo_ph", { 0.5f, "0.5" } },
        { "fx_ccctrl_val1_moddep1", { 0.66f, "0.32" } },
        { "fx_ccctrl_val1_moddep1", { 0.25f, "-0.5" } },
        { "fx_ccctrl_val1_moddep1", { 0.5f, "0" } },
    };
    // The first number is normalised and the text is in the parameter's units. A depth runs from
    // -1 to 1, so 0.66 is -1 + 2 x 0.66 = 0.32, and 0.25 is -0.5.
    for (const auto& [id, valueAndText] : plain)
    {
        auto* p = state.getParameter (id);
        EXPECT_EQ (p->getText (valueAndText.first, 1024), valueAndText.second) << id << " " << valueAndText.first;
        EXPECT_NEAR (p->getValueForText (valueAndText.second), valueAndText.first, 1.0e-4f) << id;
    }
    // Float noise far behind the point is dropped along with trailing zeros, while real digits
    // such as those of -0.125 stay. A tiny negative number becomes "0" and not "-0".
    EXPECT_EQ (ParameterText::plainNumber (0.32000005), "0.32");
    EXPECT_EQ (ParameterText::plainNumber (-0.125), "-0.125");
    EXPECT_EQ (ParameterText::plainNumber (3.0), "3");
    EXPECT_EQ (ParameterText::plainNumber (12.5000004), "12.5");
    EXPECT_EQ (ParameterText::plainNumber (-0.0000001), "0");
}

// Through the host's normalised values: every formatted parameter's text, at
// any point of its range, typed back shows the same text.
TEST (ParameterText, HostsReadEveryTextBackOverTheWholeRange)
{
    juce::ScopedJuceInitialiser_GUI gui;
    // A new processor, so parameters whose text follows another one are checked with that other
    // one at its default. The table test above covers the remaining settings.
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();
    const auto& table = ParameterTable::shared();

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        if (table.getTextFormat (i) == TextFormat::number)
            continue;

        auto* p = state.getParameter (table.getId (i));
        ASSERT_NE (p, nullptr) << table.getId (i);
        // These points aren't snapped beforehand, so a parameter with whole steps is also asked
        // for positions between two steps, as a host may do when it draws a lane.
        for (int k = 0; k <= 200; ++k)
        {
            // Text and reading both go through the parameter object here, and not through
            // ParameterText directly, so the conversion to and from the host's scale is part of
            // what is tested.
            const auto text = p->getText ((float) k / 200.0f, 1024);
            EXPECT_EQ (p->getText (p->getValueForText (text), 1024), text) << table.getId (i) << " " << k;
        }
    }
}

// A host's text entry (a generic editor, an automation lane) into any
// parameter: text that holds no finite number leaves the value where it is,
// a number past the range reads as the text its nearest end shows. JUCE's
// own reading gave NaN for "nan", and wrapped an exponent past an int's reach.
TEST (ParameterText, HostTextWithoutAFiniteNumberLeavesEveryValue)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();
    const auto& table = ParameterTable::shared();

    // Words for not-a-number and infinity, with and without something behind them, numbers too
    // large for a double, and texts with no number at all. 4294967296 is 2 to the power of 32, so
    // an exponent kept in 32 bits would wrap to 0 and turn "1e4294967296" into 1.
    const char* const refused[] = { "nan", "NaN", "-nan", "nan5", "inf", "-Infinity", " 1e400", "1e4294967296",
                                    "-1e4294967296", "nan%", "abc", "" };
    // Finite numbers far outside any range here. Unlike the refused ones they do count as input,
    // and end is the normalised end they must be drawn to.
    const struct { const char* text; float end; } clamped[] = {
        { "80000000001", 1.0f }, { "-80000000001", 0.0f }, { "1e300", 1.0f }, { "-1e300", 0.0f },
    };
    // A VST2 host's bytes, taken as the wrapper takes them, that are no
    // UTF-8: a stray continuation byte, a cut lead byte, an overlong zero, a
    // surrogate, a value past U+10FFFF, an overlong "1". JUCE's decoding
    // reads each as the number before it (or "1"), and its own check lets
    // the overlong forms and the surrogate through.
    const char* const noUtf8[] = { "1\x80", "2\xe0", "4\xc0\x80", "5\xed\xa0\x80", "6\xf4\x90\x80\x80", "\xc0\xb1" };

    // Runs over all parameters, also those without a text format of their own, since a host can
    // type into each of them.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        auto* p = state.getParameter (table.getId (i));
        ASSERT_NE (p, nullptr) << table.getId (i);

        for (const auto* text : refused)
            EXPECT_EQ (p->getValueForText (text), p->getValue()) << table.getId (i) << " \"" << text << "\"";

        // Prints the bytes in hex on failure, because text that isn't valid UTF-8 can't be shown
        // reliably in the message.
        for (const auto* bytes : noUtf8)
            EXPECT_EQ (p->getValueForText (juce::String::fromUTF8 (bytes)), p->getValue())
                << table.getId (i) << " " << juce::String::toHexString (bytes, (int) std::strlen (bytes));

        // Compares what is shown, not the number. Several values near an end can share its text,
        // and any of them is a correct answer.
        for (const auto& c : clamped)
            EXPECT_EQ (p->getText (p->getValueForText (c.text), 1024), p->getText (c.end, 1024))
                << table.getId (i) << " \"" << c.text << "\"";
    }

    // SEQ Mode read 1e4294967296 as mode 1: the exponent wrapped.
    auto* mode = state.getParameter ("seq_mode");
    // Moves the mode to 3 first, so that a value left alone can be told from one wrongly read as
    // 1.
    mode->setValueNotifyingHost (mode->convertTo0to1 (3.0f));
    EXPECT_EQ (mode->convertFrom0to1 (mode->getValueForText ("1e4294967296")), 3.0f);
}

// Drawn texts of every kind a person or a host types (signs, digit runs,
// exponents of any length, the words for infinity and not-a-number, units,
// blanks) into drawn parameters: the value taken is always inside the range,
// and one whose leading number is not finite is the value already there.
TEST (ParameterText, DrawnHostTextsAlwaysGiveAValueInsideTheRange)
{
    juce::ScopedJuceInitialiser_GUI gui;
    auto processor = zqtest::makeProcessor();
    auto& state = processor->getValueTreeState();
    const auto& table = ParameterTable::shared();

    // A fixed seed, and a generator whose sequence the C++ standard lays down, so each run draws
    // the same texts and a failure can be repeated.
    std::mt19937 random (62);
    // Gives 0 to n - 1; n must be at least 1. The remainder is used instead of a standard
    // distribution because the results of those may differ between libraries.
    const auto below = [&random] (int n) { return (int) (random() % (unsigned) n); };
    // Gives one to most random digits, leading zeros included. The count is drawn once, in the
    // loop's first part, before any digit.
    const auto digits = [&] (int most)
    {
        juce::String d;
        for (int n = 1 + below (most); --n >= 0;)
            d << juce::String::charToString ((juce::juce_wchar) ('0' + below (10)));
        return d;
    };
    // The double minus must stay last: the number's own sign is drawn from all four, an exponent's
    // sign only from the first three.
    const char* const signs[] = { "", "-", "+", "--" };
    const char* const words[] = { "nan", "NaN", "inf", "Infinity", "-nan", "nan5" };
    // The lengths of these lists are repeated as plain numbers in the draws below, 6 for the words
    // and 13 for the tails. Whoever adds an entry has to raise the number there, or the entry is
    // never drawn.
    const char* const tails[] = { "", "%", "st", "Hz", " Bar", "oct", "ms", "/16", " step", " ", "x", "e", "e+" };

    for (int draw = 0; draw < 20000; ++draw)
    {
        juce::String text (below (4) == 0 ? " " : "");
        // One text in five is a word; the others are built from sign, digits, and sometimes a
        // fraction and an exponent.
        if (below (5) == 0)
            text << words[below (6)];
        else
        {
            // One number in four may have up to 25 digits, more than a 64-bit integer can hold.
            // The parts are drawn from left to right, as the operator guarantees since C++17, so
            // the text doesn't depend on the compiler.
            text << signs[below (4)] << digits (below (4) == 0 ? 25 : 4);
            if (below (3) == 0)
                text << "." << digits (6);
            // Half of the numbers get an exponent, and a third of those may have up to 14 digits,
            // beyond the reach of an int.
            if (below (2) == 0)
                text << (below (2) == 0 ? "e" : "E") << signs[below (3)] << digits (below (3) == 0 ? 14 : 3);
        }
        // Units are drawn without regard to the parameter, so most don't fit it. "e" and "e+"
        // leave an exponent without digits behind the number.
        text << tails[below (13)];

        const int index = below (ParameterTable::numParameters);
        auto* p = state.getParameter (table.getId (index));
        const auto taken = p->getValueForText (text);
        // Written as two comparisons that must hold, so that not-a-number fails as well: it
        // compares false with both ends.
        ASSERT_TRUE (taken >= 0.0f && taken <= 1.0f) << table.getId (index) << " \"" << text << "\" " << taken;

        // Reads only the number at the start and ignores what follows, so "1e999%" counts as
        // infinite despite its tail.
        const auto leading = NumberText::readDouble (text, NumberText::Extent::leadingPart);
        // A text with no leading number, or with a finite one, gets only the range check above,
        // because what it should give depends on the parameter's format.
        if (leading.has_value() && ! std::isfinite (*leading))
        {
            // Nothing in this loop sets a parameter, so getValue() still gives what was there
            // before the text was read.
            EXPECT_EQ (taken, p->getValue()) << table.getId (index) << " \"" << text << "\"";
        }
    }
}
