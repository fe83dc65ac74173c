/*
 * Checks the render tool's parts one by one with Google Test, from the simulated timeline and the
 * command line to MIDI files, saved states, progress output and a whole render. Inputs are built
 * in memory or in temporary files, and the one processor that is run is the in-process
 * RecordingProcessor. The document builders feed bytesOf or framed, whose bytes go to the state
 * checks, while midiFileWithTrack and described do the same job around readMidiInput. Tests that
 * depend on time hand in a clock that reads a local variable, so they set the time themselves and
 * never wait. Limits are tried from both sides, so changing one in the tool means changing the
 * counts here.
 */
#include "HostedPlugin.h"
#include "LongRenderCheck.h"
#include "OutputFile.h"
#include "ParameterShape.h"
#include "ProgressLine.h"
#include "RenderMidiIO.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "SimulatedTransport.h"
#include "StateFile.h"
#include "test/RecordingProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace zqrender;

namespace
{
// 120 bpm at 48 kHz: a quarter note is 24000 samples, a bar 96000.
SimulatedTransport::Settings settingsAt120()
{
    // Start position, loop, events and meter keep the defaults of Settings; a test that needs
    // other values changes the returned copy before it builds the transport.
    SimulatedTransport::Settings s;
    s.bpm = 120.0;
    s.sampleRate = 48000.0;
    return s;
}

// What a host would tell a plug-in at one sample, reduced to the values that the step size could
// disturb.
struct Snapshot
{
    double ppq;
    bool playing;
    juce::int64 timeInSamples;
    double lastBarStart;

    // The doubles are compared exactly on purpose. A tolerance would hide a position that is
    // summed up step by step and drifts with the number of steps.
    bool operator== (const Snapshot& o) const
    {
        return ppq == o.ppq && playing == o.playing && timeInSamples == o.timeInSamples && lastBarStart == o.lastBarStart;
    }
};

// The transport has to fill in all four optional values, because they are dereferenced here
// without a check.
Snapshot snapshot (const SimulatedTransport& t)
{
    const auto info = *t.getPosition();
    return { *info.getPpqPosition(), info.getIsPlaying(), *info.getTimeInSamples(), *info.getPpqPositionOfLastBarStart() };
}

// The positions seen at every step start when the timeline is walked in steps of `step`.
std::vector<std::pair<juce::int64, Snapshot>> walk (SimulatedTransport::Settings s, juce::int64 total, juce::int64 step)
{
    // The transport takes over the settings, so walk receives them by value and a caller can use
    // the same settings for several walks.
    SimulatedTransport t (std::move (s));
    std::vector<std::pair<juce::int64, Snapshot>> seen;

    while (t.getRenderSample() < total)
    {
        seen.emplace_back (t.getRenderSample(), snapshot (t));
        // The shortest of three distances wins: the step, what is left of the render, and the next
        // change. No step crosses a loop jump, stop or restart, so a position is recorded exactly
        // at the sample where each one takes effect. With steps of 8192 and a stop at 150000, the
        // step before the stop is cut short to end there.
        t.advance (std::min ({ step, total - t.getRenderSample(), t.samplesToNextChange() }));
    }

    return seen;
}
}

TEST (SimulatedTransport, ReportsTempoMeterAndPositionAtTheStart)
{
    auto s = settingsAt120();
    s.startPpq = 5.5;
    SimulatedTransport t (s);
    const auto info = *t.getPosition();

    EXPECT_EQ (*info.getBpm(), 120.0);
    EXPECT_EQ (info.getTimeSignature()->numerator, 4);
    EXPECT_EQ (info.getTimeSignature()->denominator, 4);
    EXPECT_EQ (*info.getPpqPosition(), 5.5);
    // The last bar start is the position rounded down to a multiple of four quarter notes: 5.5 / 4
    // is 1.375, so one whole bar, which starts at 4.0.
    EXPECT_EQ (*info.getPpqPositionOfLastBarStart(), 4.0);
    // Time is counted from quarter note 0 and not from the start of the render: 5.5 * 24000 =
    // 132000 samples, and 132000 / 48000 = 2.75 seconds.
    EXPECT_EQ (*info.getTimeInSamples(), 132000);
    EXPECT_DOUBLE_EQ (*info.getTimeInSeconds(), 2.75);
    EXPECT_TRUE (info.getIsPlaying());
    EXPECT_FALSE (info.getIsLooping());
    EXPECT_EQ (t.samplesForBars (1), 96000);
}

TEST (SimulatedTransport, NegativePositionsHaveTheBarBeforeZero)
{
    auto s = settingsAt120();
    s.startPpq = -1.0;
    // Rounding has to go down and not towards zero: -1 / 4 rounds down to -1, so the bar starts at
    // -4. Cutting off the fraction would give 0, a bar start that lies after the position.
    EXPECT_EQ (snapshot (SimulatedTransport (s)).lastBarStart, -4.0);
}

TEST (SimulatedTransport, LoopJumpsBackAtTheFirstSampleThatReachesTheEnd)
{
    auto s = settingsAt120();
    s.startPpq = 2.0;
    s.loop = SimulatedTransport::LoopRange { 1.0, 3.0 };
    SimulatedTransport t (s);

    EXPECT_TRUE (t.getPosition()->getIsLooping());
    EXPECT_EQ (t.getPosition()->getLoopPoints()->ppqEnd, 3.0);
    // From 2.0 to the loop end at 3.0 is one quarter note, 24000 samples.
    ASSERT_EQ (t.samplesToNextChange(), 24000);

    t.advance (23999);
    // One sample before the end the position is still inside the loop: 2 + 23999 / 24000. The end
    // itself is never reported, since the next sample already reads 1.0.
    EXPECT_NEAR (t.getPpq(), 3.0 - 1.0 / 24000.0, 1.0e-12);
    t.advance (1);
    EXPECT_EQ (t.getPpq(), 1.0);
    // After the jump the whole loop lies ahead, two quarter notes or 48000 samples.
    EXPECT_EQ (t.samplesToNextChange(), 48000);

    // A long step is taken through the jump, never over it.
    t.advance (48000 + 12000);
    // The first 48000 samples lead from 1.0 to the end and back to 1.0, and the other 12000 are
    // half a quarter note, which gives 1.5. A caller may therefore pass more than
    // samplesToNextChange to advance.
    EXPECT_EQ (t.getPpq(), 1.5);
}

TEST (SimulatedTransport, PlayingFromBehindTheLoopNeverJumps)
{
    auto s = settingsAt120();
    // The start at 8.0 is already past the loop end at 4.0, so the end is never reached from
    // below. The 96000 samples are four quarter notes and lead straight on to 12.0.
    s.startPpq = 8.0;
    s.loop = SimulatedTransport::LoopRange { 0.0, 4.0 };
    SimulatedTransport t (s);

    t.advance (96000);
    EXPECT_EQ (t.getPpq(), 12.0);
}

TEST (SimulatedTransport, StopHoldsThePositionAndRestartPlaysFromTheStart)
{
    auto s = settingsAt120();
    s.startPpq = 4.0;
    // The events are listed in the wrong order on purpose: the restart at 192000 stands before the
    // stop at 48000. The transport must find the earlier one itself, which the first
    // samplesToNextChange shows.
    s.events = { { 96000 * 2, SimulatedTransport::EventKind::restart },
                 { 48000, SimulatedTransport::EventKind::stop } };
    SimulatedTransport t (s);

    EXPECT_EQ (t.samplesToNextChange(), 48000);
    t.advance (48000);
    EXPECT_FALSE (t.isPlaying());
    // Two quarter notes were played before the stop, 48000 / 24000, so the position holds at 4 + 2
    // = 6.
    EXPECT_EQ (t.getPpq(), 6.0);

    t.advance (1000);
    EXPECT_EQ (t.getPpq(), 6.0);
    // Events are placed by render samples, which go on counting while the transport is stopped.
    // After 48000 + 1000 samples, 192000 - 49000 = 143000 are left until the restart.
    EXPECT_EQ (t.samplesToNextChange(), 96000 * 2 - 49000);

    t.advance (96000 * 2 - 49000);
    EXPECT_TRUE (t.isPlaying());
    // A restart goes back to startPpq, here 4.0, and neither to the held position 6.0 nor to zero.
    EXPECT_EQ (t.getPpq(), 4.0);
}

TEST (SimulatedTransport, AStopAtTheFirstSampleStartsStopped)
{
    auto s = settingsAt120();
    s.events = { { 0, SimulatedTransport::EventKind::stop } };
    // The event at sample 0 is in force as soon as the transport is built, before any advance.
    // Otherwise the first block would be told that the transport is playing.
    EXPECT_FALSE (SimulatedTransport (s).isPlaying());
}

TEST (SimulatedTransport, PositionAtEachSampleDoesNotDependOnTheStepSize)
{
    auto s = settingsAt120();
    // At 133 bpm and 44.1 kHz a quarter note is about 19894.74 samples, so beats and loop ends
    // fall between samples. Any rounding that piles up from step to step would show here, which it
    // might not with the round numbers of settingsAt120.
    s.bpm = 133.0;
    s.sampleRate = 44100.0;
    s.startPpq = 0.25;
    s.loop = SimulatedTransport::LoopRange { 0.5, 3.75 };
    // The first stretch plays from 0.25 to 3.75, about 69631.6 samples, and a full loop takes
    // about 64657.9. There are thus two jumps before the stop at 150000 and one more after the
    // restart at 170001, all within the 250000 samples walked.
    s.events = { { 150000, SimulatedTransport::EventKind::stop }, { 170001, SimulatedTransport::EventKind::restart } };
    const juce::int64 total = 250000;

    // With steps of one sample, entry i of the reference describes sample i. That lets the loop
    // below look positions up by their sample number.
    const auto reference = walk (s, total, 1);

    for (juce::int64 step : { 64, 441, 8192 })
    {
        for (const auto& [sample, seen] : walk (s, total, step))
        {
            // This has to be an ASSERT, because the next two lines use the sample as an index into
            // the reference.
            ASSERT_LT (sample, (juce::int64) reference.size());
            EXPECT_EQ (reference[(size_t) sample].first, sample);
            EXPECT_TRUE (reference[(size_t) sample].second == seen) << "step " << step << " sample " << sample;
        }
    }
}

TEST (RenderOptions, ReadsAFullCommandLine)
{
    const auto parsed = parseArguments (juce::StringArray {
        "--plugin", "x.vst3", "--set", "seq_mode=3", "--set", "fx_vel_onoff = 0", "--tempo", "96.5",
        "--rate", "44100", "--block", "441", "--bars", "3", "--start-ppq", "-2", "--loop", "0:8",
        "--stop-at-bar", "2", "--restart-at-bar", "3", "--midi-in", "in.mid", "--out", "out.mid",
        "--text", "-", "--state", "s.bin", "--save-state", "t.bin", "--midi-thru", "on" });

    ASSERT_TRUE (parsed.error.isEmpty()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ (o.pluginPath, "x.vst3");
    ASSERT_EQ (o.parameterSets.size(), 2u);
    // The argument was "fx_vel_onoff = 0": the spaces around the equals sign belong neither to the
    // name nor to the value. The value stays text at this point.
    EXPECT_EQ (o.parameterSets[1].first, "fx_vel_onoff");
    EXPECT_EQ (o.parameterSets[1].second, "0");
    EXPECT_EQ (o.bpm, 96.5);
    EXPECT_EQ (o.sampleRate, 44100.0);
    EXPECT_EQ (o.blockSize, 441);
    EXPECT_EQ (o.bars, 3.0);
    EXPECT_EQ (o.startPpq, -2.0);
    ASSERT_TRUE (o.loop.has_value());
    EXPECT_EQ (o.loop->endPpq, 8.0);
    EXPECT_EQ (o.stopAtBars, std::vector<int> { 2 });
    EXPECT_EQ (o.restartAtBars, std::vector<int> { 3 });
    EXPECT_EQ (o.textOutPath, "-");
    EXPECT_EQ (o.midiThru, std::optional<bool> (true));
    // No --settle was given, so the 600 ms come from the rule that a loaded state or a set
    // parameter needs time to take effect.
    EXPECT_EQ (o.effectiveSettleMs(), 600);

    const auto events = o.transportSettings().events;
    ASSERT_EQ (events.size(), 2u);
    // Bars are numbered from 1 and counted from the start of the render, whatever --start-ppq
    // says. Bar 2 starts after one bar of four quarter notes: 4 * 60 * 44100 / 96.5 = 109678.76,
    // rounded to sample 109679.
    EXPECT_EQ (events[0].renderSample, (juce::int64) std::llround (4 * 60.0 * 44100.0 / 96.5));
}

TEST (RenderOptions, RejectsWhatCannotBeUsed)
{
    // Each row is a whole command line that must give an error. Some depend on two options
    // together: a.mid and ./a.mid are one file, and with --bars 4 a stop at bar 5 would fall
    // exactly on the end, after 4 whole bars. With --bars 0.999 even bar 2 is never reached. The
    // numbers such as 0x10, 0x1p4 and 1e are ones that C's strtod would read in full or in part.
    const std::vector<juce::StringArray> bad {
        { "--plugin", "p", "--tempo", "0" },
        { "--plugin", "p", "--tempo", "nan" },
        { "--plugin", "p", "--tempo", "120x" },
        { "--plugin", "p", "--rate", "inf" },
        { "--plugin", "p", "--block", "0" },
        { "--plugin", "p", "--block", "1.5" },
        { "--plugin", "p", "--bars", "-1" },
        { "--plugin", "p", "--loop", "4:2" },
        { "--plugin", "p", "--loop", "4" },
        { "--plugin", "p", "--loop", "0:0.00001" },
        { "--plugin", "p", "--set", "seq_mode" },
        { "--plugin", "p", "--set", "=1" },
        { "--plugin", "p", "--set", "seq_mode=fast" },
        { "--plugin", "p", "--set-normalised", "seq_strt=1.5" },
        { "--plugin", "p", "--set-normalised", "seq_strt" },
        { "--plugin", "p", "--stop-at-bar", "0" },
        { "--plugin", "p", "--wobble" },
        { "--plugin", "p", "--out" },
        { "--tempo", "120" },
        { "--plugin", "p", "--text", "-", "--midi-thru", "yes" },
        { "--plugin", "p", "--bars", "2" },
        { "--plugin", "p", "--out", "a.mid", "--text", "./a.mid" },
        { "--plugin", "p", "--text", "-", "--bars", "0x10" },
        { "--plugin", "p", "--text", "-", "--tempo", "1e" },
        { "--plugin", "p", "--text", "-", "--tempo", ".e1" },
        { "--plugin", "p", "--text", "-", "--tempo", "0x1p4" },
        { "--plugin", "p", "--text", "-", "--bars", "4", "--stop-at-bar", "5" },
        { "--plugin", "p", "--text", "-", "--restart-at-bar", "2", "--bars", "0.999" },
    };

    for (const auto& args : bad)
        EXPECT_FALSE (parseArguments (args).error.isEmpty()) << args.joinIntoString (" ");

    // A render says when it would write nothing; a listing writes to standard output.
    EXPECT_TRUE (parseArguments ({ "--plugin", "p" }).error.contains ("nothing to write"));
    EXPECT_TRUE (parseArguments ({ "--plugin", "p", "--list-params" }).error.isEmpty());
    EXPECT_TRUE (parseArguments ({ "--plugin", "p", "--info" }).error.isEmpty());
    // Saving a state counts as something to write, so neither --out nor --text is needed.
    EXPECT_TRUE (parseArguments ({ "--plugin", "p", "--save-state", "s.bin" }).error.isEmpty());
}

TEST (RenderOptions, NumbersArePlainDecimals)
{
    // Blanks around a number are allowed. The last exponent is too large for a 32-bit int, yet the
    // number is simply too small to tell from 0 and must be read as 0, which lies inside the
    // limits.
    for (const auto& [text, value] : std::vector<std::pair<const char*, double>> {
             { "16", 16.0 }, { "+2.5", 2.5 }, { "-.5", -0.5 }, { "3.", 3.0 }, { "1e3", 1000.0 }, { " 7 ", 7.0 }, { "1e-3017801111", 0.0 } })
        EXPECT_EQ (parseNumber (text, -1.0e6, 1.0e6), std::optional<double> (value)) << text;

    // An exponent that is too large in the other direction puts the value outside the limits, so
    // it is refused and not clamped to 1.0e6. An empty text is no number either, and does not read
    // as 0.
    for (const auto* text : { "0x10", "0X1A", "inf", "nan", "1e", "e3", ".", "1.2.3", "1,5", "--1", "", "1e3017801111", "-1e99999999999" })
        EXPECT_FALSE (parseNumber (text, -1.0e6, 1.0e6).has_value()) << text;
}

// The longest render a MIDI file holds, at tempos and rates that make it the
// most samples and the fewest: its last event, the whole render after its
// first, keeps its exact tick (a file keeps at most 2^28 - 1 ticks from one
// event to the next). A longer render to a MIDI file is refused before it
// starts; the text output has no such limit.
TEST (RenderMidiIO, TheLongestRenderToAFileEndsAtItsExactTick)
{
    // At 48 kHz and 120 bpm 69905 bars are 6,710,880,000 samples, more than 32 bits hold, so
    // sample counts have to be 64-bit. The second pair gives only about 16.8 million samples, with
    // some 16 ticks to each, and the third about 1.29e13.
    for (const auto& [bpm, rate] : { std::pair { 120.0, 48000.0 }, { 999.0, 1000.0 }, { 1.0, 768000.0 } })
    {
        const auto samples = (juce::int64) std::llround (maxFileBars * 4.0 * 60.0 / bpm * rate);
        const std::vector<TimedMidi> events { { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
                                              { samples, juce::MidiMessage::noteOff (1, 60) } };
        juce::MemoryOutputStream bytes;
        // The 0 asks for MIDI file format 0, one track for everything.
        ASSERT_TRUE (buildOutputFile (events, bpm, rate).writeTo (bytes, 0));

        juce::MemoryInputStream in (bytes.getData(), bytes.getDataSize(), false);
        juce::MidiFile back;
        ASSERT_TRUE (back.readFrom (in));
        std::vector<double> noteTicks;
        // The tempo and meter that buildOutputFile adds are meta events, so leaving those out
        // keeps just the two notes.
        for (const auto* e : *back.getTrack (0))
            if (! e->message.isMetaEvent())
                noteTicks.push_back (e->message.getTimeStamp());
        // Exactly two events must come back, the second at the tick worked out from bars alone.
        // For 69905 bars that is 69905 * 4 * 960 = 268435200, just under 2^28 - 1 = 268435455.
        EXPECT_EQ (noteTicks, (std::vector<double> { 0.0, outputTicksOf (maxFileBars) })) << bpm << " " << rate;
    }

    const auto errorOf = [] (const char* bars, const char* output)
    { return parseArguments ({ "--plugin", "p", output, "o", "--bars", bars }).error; };
    EXPECT_TRUE (errorOf ("69905", "--out").isEmpty());
    EXPECT_TRUE (errorOf ("100000", "--text").isEmpty());
    // At 69905.1 bars the last tick would be 268435584, already past 268435455, so even a tenth of
    // a bar more has to be refused.
    for (const auto* bars : { "69905.1", "70000", "100000" })
        EXPECT_EQ (errorOf (bars, "--out"), "--out: a MIDI file holds a render of at most 69905 bars (--bars "
                                                + juce::String (bars) + "); --text has no such limit");
    // The 100000 bars are a limit of --bars itself, so it holds for the text output too.
    EXPECT_TRUE (errorOf ("100000.001", "--text").contains ("0.001 to 100000"));

    // Nor does a file hold a tempo slower than three bytes of microseconds
    // per quarter note: at 1 bpm the file said about 6.
    for (const auto& [tempo, holds] : { std::pair { "3.5763", true }, { "3.5762", false }, { "1", false } })
    {
        // Three bytes hold at most 16777215 microseconds per quarter note. At 3.5763 bpm a quarter
        // note takes about 16777116 and fits; at 3.5762 bpm it takes about 16777585 and does not.
        const auto error = parseArguments ({ "--plugin", "p", "--out", "o", "--tempo", tempo }).error;
        EXPECT_EQ (error.isEmpty(), holds) << tempo << ": " << error;
        if (holds)
        {
            juce::MemoryOutputStream bytes;
            ASSERT_TRUE (buildOutputFile ({}, juce::String (tempo).getDoubleValue(), 48000.0).writeTo (bytes, 0));
            juce::MemoryInputStream in (bytes.getData(), bytes.getDataSize(), false);
            juce::MidiFile back;
            ASSERT_TRUE (back.readFrom (in));
            // The tempo must be the very first event of the track, since event 0 is read without
            // looking at its type. The small tolerance allows for the rounding to whole
            // microseconds.
            EXPECT_NEAR (60.0 / back.getTrack (0)->getEventPointer (0)->message.getTempoSecondsPerQuarterNote(), 3.5763, 1.0e-4);
        }
        else
            EXPECT_EQ (error, "--out: a MIDI file holds a tempo of 3.5763 bpm or more (--tempo " + juce::String (tempo)
                                  + "); --text has no such limit");
    }
    EXPECT_TRUE (parseArguments ({ "--plugin", "p", "--text", "o", "--tempo", "1" }).error.isEmpty());
}

TEST (RenderOptions, OneRuleForHelpAndOneValuePerOption)
{
    // Help wins wherever it stands, whatever else is wrong.
    for (const auto& args : std::vector<juce::StringArray> { { "--help", "--bogus" }, { "--bogus", "--help" },
                                                             { "--plugin", "p", "--tempo", "0", "-h" } })
    {
        // Help is accepted although the same command line has an unknown option or a tempo of 0,
        // and the error must then be empty too. A parser that stopped at the first bad argument
        // would fail on the row where --help comes last.
        const auto parsed = parseArguments (args);
        EXPECT_TRUE (parsed.options.showHelp && parsed.error.isEmpty()) << args.joinIntoString (" ");
    }

    // A second value is refused, naming both; the repeatable options take each in order.
    const struct { juce::StringArray args; const char* message; } cases[] {
        { { "--plugin", "p", "--text", "-", "--state", "a.state", "--state", "b.state" },
          "--state is given twice (a.state, then b.state)" },
        { { "--plugin", "p", "--text", "-", "--midi-in", "a.mid", "--midi-in", "b.mid" },
          "--midi-in is given twice (a.mid, then b.mid)" },
        { { "--plugin", "p", "--text", "-", "--tempo", "90", "--tempo", "100" }, "--tempo is given twice" },
        { { "--plugin", "p", "--text", "-", "--out", "-" }, "only one output can go to standard output" },
        { { "--plugin", "p", "--save-state", "-", "--text", "-" }, "only one output can go to standard output" },
        { { "--plugin", "p", "--text", "-", "--bars", "2", "--stop-at-bar", "3" },
          "--stop-at-bar 3 is past the end of the render (--bars 2)" },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (parseArguments (c.args).error.contains (c.message))
            << c.args.joinIntoString (" ") << ": " << parseArguments (c.args).error;

    // A stop at bar 3 is fine with 2.5 bars, since bar 3 starts after 2 whole bars. With --bars 2,
    // in the table above, the same stop is refused. Setting a twice keeps both entries.
    const auto repeated = parseArguments ({ "--plugin", "p", "--out", "-", "--bars", "2.5", "--stop-at-bar", "2",
                                            "--stop-at-bar", "3", "--set", "a=1", "--set", "a=2", "--yes" });
    ASSERT_TRUE (repeated.error.isEmpty()) << repeated.error;
    EXPECT_EQ (repeated.options.stopAtBars, (std::vector<int> { 2, 3 }));
    EXPECT_EQ (repeated.options.parameterSets.size(), 2u);
    const auto normalised = parseArguments ({ "--plugin", "p", "--out", "-", "--set-normalised", "seq_strt=0.25" });
    ASSERT_TRUE (normalised.error.isEmpty()) << normalised.error;
    // Unlike --set, which keeps its value as text, --set-normalised stores a number. It is kept in
    // a list of its own.
    EXPECT_EQ (normalised.options.normalisedSets, (std::vector<std::pair<juce::String, double>> { { "seq_strt", 0.25 } }));
    EXPECT_EQ (normalised.options.effectiveSettleMs(), 600);
    EXPECT_TRUE (repeated.options.assumeYes);
}

TEST (RenderOptions, SettlesOnlyWhenSomethingWasLoadedOrSet)
{
    // These command lines name no output, so parsing reports an error; the test relies on the
    // options being filled in all the same.
    EXPECT_EQ (parseArguments ({ "--plugin", "p" }).options.effectiveSettleMs(), 0);
    EXPECT_EQ (parseArguments ({ "--plugin", "p", "--set", "a=1" }).options.effectiveSettleMs(), 600);
    // A settle time given by the user wins over the 600 ms, even when it is 0 and a state is
    // loaded.
    EXPECT_EQ (parseArguments ({ "--plugin", "p", "--state", "s", "--settle", "0" }).options.effectiveSettleMs(), 0);
}

TEST (RenderMidiIO, OutputFileHasOneTrackAt960TicksWithTempoAndMeter)
{
    // At 120 bpm and 48 kHz one tick is 24000 / 960 = 25 samples. Sample 24000 is tick 960, and
    // 24001 is tick 960.04, which becomes 960 as well, so three events share that tick.
    const std::vector<TimedMidi> events {
        { 0, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) },
        { 24000, juce::MidiMessage::noteOff (1, 60, (juce::uint8) 0) },
        { 24000, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 90) },
        { 24001, juce::MidiMessage::controllerEvent (2, 7, 64) },
    };

    juce::MemoryOutputStream bytes;
    ASSERT_TRUE (buildOutputFile (events, 120.0, 48000.0).writeTo (bytes, 0));
    const auto* raw = static_cast<const juce::uint8*> (bytes.getData());
    // The raw bytes read below go up to index 13, and an ASSERT on the size has to come before
    // them.
    ASSERT_GT (bytes.getDataSize(), 14u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) raw, 4), "MThd");
    EXPECT_EQ (raw[9], 0);                    // format 0
    EXPECT_EQ (raw[11], 1);                   // one track
    // The header's numbers are stored with the high byte first; bytes 12 and 13 hold the ticks per
    // quarter note.
    EXPECT_EQ ((raw[12] << 8) | raw[13], 960);

    juce::MemoryInputStream in (bytes.getData(), bytes.getDataSize(), false);
    juce::MidiFile back;
    ASSERT_TRUE (back.readFrom (in));
    ASSERT_EQ (back.getNumTracks(), 1);
    const auto& track = *back.getTrack (0);

    std::vector<std::pair<double, int>> noteEvents;
    bool sawTempo = false, sawMeter = false;

    for (const auto* e : track)
    {
        // The tempo has to stand at tick 0 and read half a second per quarter note, which is 120
        // bpm.
        sawTempo |= e->message.isTempoMetaEvent() && e->message.getTimeStamp() == 0.0
                    && e->message.getTempoSecondsPerQuarterNote() == 0.5;
        sawMeter |= e->message.isTimeSignatureMetaEvent() && e->message.getTimeStamp() == 0.0;

        // The second raw byte is the note number of a note and the controller number of a
        // controller, hence the 7 at the end of the expected list.
        if (! e->message.isMetaEvent())
            noteEvents.emplace_back (e->message.getTimeStamp(), e->message.getRawData()[1]);
    }

    EXPECT_TRUE (sawTempo);
    EXPECT_TRUE (sawMeter);
    // The tie at tick 960 keeps the plug-in's order: the Note Off before the Note On.
    const std::vector<std::pair<double, int>> expected { { 0.0, 60 }, { 960.0, 60 }, { 960.0, 62 }, { 960.0, 7 } };
    EXPECT_EQ (noteEvents, expected);
}

TEST (RenderMidiIO, InputTracksArePlacedByBeatAtTheRenderTempo)
{
    juce::MidiMessageSequence first, second;
    first.addEvent (juce::MidiMessage::tempoMetaEvent (1000000), 0.0);   // ignored: the render's tempo holds
    first.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 480.0);
    second.addEvent (juce::MidiMessage::noteOn (2, 64, (juce::uint8) 80), 480.0);
    // This Note Off is added last but lies at an earlier tick. Together with the other track it
    // checks that the reader's result is ordered by time over all tracks.
    second.addEvent (juce::MidiMessage::noteOff (2, 64), 240.0);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (480);
    file.addTrack (first);
    file.addTrack (second);

    juce::TemporaryFile temp (".mid");
    {
        // The inner scope closes the stream, so the whole file is on disk before readMidiInput
        // opens it.
        juce::FileOutputStream out (temp.getFile());
        ASSERT_TRUE (file.writeTo (out, 1));
    }

    std::vector<TimedMidi> events;
    juce::String error;
    ASSERT_TRUE (readMidiInput (temp.getFile(), 120.0, 48000.0, events, error)) << error;
    // Three events and not four: the tempo event of the first track is not handed on.
    ASSERT_EQ (events.size(), 3u);
    // Tick 240 of 480 is half a quarter note, 12000 samples at the render's 120 bpm. With the
    // file's own tempo of one second per quarter note it would have been 24000.
    EXPECT_EQ (events[0].sample, 12000);
    EXPECT_TRUE (events[0].message.isNoteOff());
    EXPECT_EQ (events[1].sample, 24000);
    // Both Note Ons fall on tick 480, sample 24000. The tie is settled by track order, so channel
    // 1 of the first track comes before channel 2 of the second.
    EXPECT_EQ (events[1].message.getChannel(), 1);
    EXPECT_EQ (events[2].message.getChannel(), 2);

    juce::MemoryOutputStream text;
    writeTextLine (text, events[1]);
    writeTextLine (text, { 7, juce::MidiMessage::createSysExMessage ("\x01\x7f", 2) });
    // A line is the sample followed by the message's bytes in decimal: 144 is 0x90, a Note On for
    // channel 1. JUCE puts F0 and F7 around the two system exclusive bytes, which gives 240 and
    // 247.
    EXPECT_EQ (text.toString(), "24000 144 60 100\n7 240 1 127 247\n");
}

TEST (RenderMidiIO, RejectsAFileThatIsNotMidi)
{
    juce::TemporaryFile temp (".mid");
    // The text starts with the right four letters, so a reader that looked no further than the
    // signature would accept it.
    temp.getFile().replaceWithText ("MThd but not really");
    std::vector<TimedMidi> events;
    juce::String error;
    EXPECT_FALSE (readMidiInput (temp.getFile(), 120.0, 48000.0, events, error));
    EXPECT_FALSE (error.isEmpty());
}

namespace
{
// A one-track file at 480 ticks per quarter note holding `track` as its events.
juce::File midiFileWithTrack (const juce::TemporaryFile& temp, std::vector<juce::uint8> track)
{
    // The header says format 0, one track and 0x01e0 = 480 ticks. Header and track header take 14
    // + 8 = 22 bytes, so byte i of the track is byte 22 + i of the file, which the expected error
    // positions below depend on. Just the low two bytes of the track's length are written, so a
    // track must stay under 65536 bytes.
    std::vector<juce::uint8> bytes { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xe0,
                                     'M', 'T', 'r', 'k', 0, 0, (juce::uint8) (track.size() >> 8), (juce::uint8) track.size() };
    bytes.insert (bytes.end(), track.begin(), track.end());
    temp.getFile().replaceWithData (bytes.data(), bytes.size());
    // The returned file is only a path. The caller's TemporaryFile owns what is on disk and
    // deletes it, so it has to outlive every use of the path.
    return temp.getFile();
}

// Each event as "sample: hex bytes".
std::vector<std::string> described (const std::vector<TimedMidi>& events)
{
    std::vector<std::string> lines;
    for (const auto& e : events)
        lines.push_back (std::to_string (e.sample) + ": "
                         + juce::String::toHexString (e.message.getRawData(), e.message.getRawDataSize()).toStdString());
    return lines;
}
} // namespace

TEST (RenderMidiIO, SystemExclusiveIsReadByItsStoredLengthAndEndsInF7)
{
    using Lines = std::vector<std::string>;
    // One tick is 24000 / 480 = 50 samples here. The delta 0x81 0x70 is 128 + 112 = 240 ticks,
    // sample 12000, and the 0x0a in "escapes" is 10 ticks, sample 500. A message stored without
    // its closing F7 gets one, and one that already has it gets no second. The last event of
    // "escapes" has no status byte and takes the 0x90 from before the F8.
    const struct { const char* what; std::vector<juce::uint8> track; Lines expected; } cases[] {
        // An empty message, then a note 240 ticks (12000 samples) later.
        { "empty", { 0x00, 0xf0, 0x00, 0x81, 0x70, 0x90, 0x3c, 0x64, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f0 f7", "12000: 90 3c 64" } },
        { "whole", { 0x00, 0xf0, 0x03, 0x01, 0x02, 0xf7, 0x00, 0x90, 0x3c, 0x64, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f0 01 02 f7", "0: 90 3c 64" } },
        // Sent in two packets 10 ticks apart: joined, at the first one's time.
        { "packets", { 0x00, 0xf0, 0x02, 0x01, 0x02, 0x0a, 0xf7, 0x02, 0x03, 0xf7, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f0 01 02 03 f7" } },
        // Never finished: ended at the next event that is not its packet.
        { "unfinished", { 0x00, 0xf0, 0x02, 0x01, 0x02, 0x00, 0x80, 0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f0 01 02 f7", "0: 80 3c 00" } },
        // Escapes carry real-time and common messages; running status goes on past a real-time one.
        { "escapes", { 0x00, 0xf7, 0x01, 0xf8, 0x00, 0x90, 0x3c, 0x64, 0x00, 0xf8, 0x0a, 0x3c, 0x00, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f8", "0: 90 3c 64", "0: f8", "500: 90 3c 00" } },
        // An escape that holds a message's F0 reads as that F0 event: whole, unfinished, or going on in packets.
        { "escaped whole", { 0x00, 0xf7, 0x03, 0xf0, 0x01, 0xf7, 0x00, 0xff, 0x2f, 0x00 }, { "0: f0 01 f7" } },
        { "escaped unfinished", { 0x00, 0xf7, 0x03, 0xf0, 0x01, 0x02, 0x00, 0x90, 0x3c, 0x64, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f0 01 02 f7", "0: 90 3c 64" } },
        { "escaped packets", { 0x00, 0xf7, 0x02, 0xf0, 0x01, 0x0a, 0xf7, 0x02, 0x02, 0xf7, 0x00, 0xff, 0x2f, 0x00 },
          { "0: f0 01 02 f7" } },
        { "escaped F0 alone", { 0x00, 0xf7, 0x01, 0xf0, 0x00, 0xff, 0x2f, 0x00 }, { "0: f0 f7" } },
    };

    for (const auto& c : cases)
    {
        juce::TemporaryFile temp (".mid");
        std::vector<TimedMidi> events;
        juce::String error;
        ASSERT_TRUE (readMidiInput (midiFileWithTrack (temp, c.track), 120.0, 48000.0, events, error)) << c.what << error;
        EXPECT_EQ (described (events), c.expected) << c.what;
    }

    // A file a fuzzer made: an escape holding F0 58 04 58 24 20 00 among meta events and real-time bytes.
    const std::vector<juce::uint8> found {
        0x4d, 0x54, 0x68, 0x64, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x01, 0x03, 0xc0, 0x4d, 0x54, 0x72, 0x6b, 0x00,
        0x00, 0x00, 0x2c, 0x00, 0xfd, 0x11, 0xf7, 0x07, 0xf0, 0x58, 0x04, 0x58, 0x24, 0x20, 0x00, 0xff, 0x6b, 0xff, 0x51,
        0x00, 0x42, 0xa1, 0x20, 0x00, 0xfe, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0xff, 0x51, 0x03, 0x54, 0x72, 0x6b, 0x00, 0xa1, 0x20, 0x00, 0x80, 0x3b, 0xfa, 0x80, 0xff, 0x2f, 0x64
    };
    juce::TemporaryFile temp (".mid");
    temp.getFile().replaceWithData (found.data(), found.size());
    std::vector<TimedMidi> events;
    juce::String error;
    ASSERT_TRUE (readMidiInput (temp.getFile(), 120.0, 48000.0, events, error)) << error;
    // Only the system exclusive messages are checked. The escape holds 7 bytes and no F7, so the
    // message must come out as those 7 bytes with F7 after them, and exactly once.
    int sysex = 0;
    for (const auto& e : events)
        if (e.message.isSysEx())
        {
            ++sysex;
            EXPECT_EQ (juce::String::toHexString (e.message.getRawData(), e.message.getRawDataSize()),
                       "f0 58 04 58 24 20 00 f7");
        }
    EXPECT_EQ (sysex, 1);

    // A length past the track's end is refused, saying where.
    EXPECT_FALSE (readMidiInput (midiFileWithTrack (temp, { 0x00, 0xf0, 0x05, 0x01, 0xf7 }), 120.0, 48000.0, events, error));
    // The F0 event claims 5 bytes but only 2 are left in the track.
    EXPECT_TRUE (error.contains ("track 1, byte") && error.contains ("runs past the end of its track")) << error;

    // A folder is named as one.
    EXPECT_FALSE (readMidiInput (juce::File::getSpecialLocation (juce::File::tempDirectory), 120.0, 48000.0, events, error));
    EXPECT_EQ (error, "it is a folder");
}

// A data byte over 127 in a message the tool passes on is refused, saying
// where: JUCE's hosting takes a controller's number as an index into a table
// of 130 (a controller 0xFF read past its end).
TEST (RenderMidiIO, RefusesADataByteOver127)
{
    // Positions count from 0 at the start of the file, and the track's events begin at byte 22. In
    // "controller" the bad byte is the third of the track, so 22 + 2 = 24. In "escaped controller
    // cut short" no byte is over 127, but the message lacks its last one; there the position is
    // that of its status byte, 22 + 3 = 25.
    const struct { const char* what; std::vector<juce::uint8> track; const char* where; } cases[] {
        { "controller", { 0x00, 0xb0, 0xff, 0x40, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 24" },
        { "controller value", { 0x00, 0xb0, 0x07, 0x80, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 25" },
        { "running status", { 0x00, 0xb0, 0x07, 0x40, 0x00, 0x07, 0xc0, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 28" },
        { "note", { 0x00, 0x90, 0x3c, 0xe4, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 25" },
        { "program", { 0x00, 0xc0, 0x90, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 24" },
        { "song position", { 0x00, 0xf2, 0x01, 0xf8, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 25" },
        { "escaped controller", { 0x00, 0xf7, 0x03, 0xb0, 0xff, 0x40, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 26" },
        { "escaped controller cut short", { 0x00, 0xf7, 0x02, 0xb0, 0x07, 0x00, 0xff, 0x2f, 0x00 }, "track 1, byte 25" },
    };

    for (const auto& c : cases)
    {
        juce::TemporaryFile temp (".mid");
        std::vector<TimedMidi> events;
        juce::String error;
        EXPECT_FALSE (readMidiInput (midiFileWithTrack (temp, c.track), 120.0, 48000.0, events, error)) << c.what;
        EXPECT_TRUE (error.contains (c.where)) << c.what << ": " << error;
    }

    // System exclusive bytes, meta events and escaped real-time bytes are no
    // data bytes of a message; an escape holding more than one message is
    // judged by its first.
    juce::TemporaryFile temp (".mid");
    std::vector<TimedMidi> events;
    juce::String error;
    // In order: a text event holding E9 FF, a system exclusive message, an escape with F8 and FA,
    // a controller at the highest allowed value 127, and an escape with two program changes.
    EXPECT_TRUE (readMidiInput (midiFileWithTrack (temp, { 0x00, 0xff, 0x01, 0x02, 0xe9, 0xff, 0x00, 0xf0, 0x02, 0x7f,
                                                           0xf7, 0x00, 0xf7, 0x02, 0xf8, 0xfa, 0x00, 0xb0, 0x07, 0x7f,
                                                           0x00, 0xf7, 0x04, 0xc0, 0x05, 0xc0, 0x06, 0x00, 0xff, 0x2f, 0x00 }),
                                 120.0, 48000.0, events, error)) << error;
    // The text event is dropped. An escape with several messages stays one event and is not split
    // up, so both program changes come out together.
    EXPECT_EQ (described (events), (std::vector<std::string> { "0: f0 7f f7", "0: f8 fa", "0: b0 07 7f", "0: c0 05 c0 06" }));
}

TEST (HostedPluginState, WrapperTrailerIsStrippedOnlyWhenWellFormed)
{
    const juce::String own ("VC2!plug-in bytes");
    // The trailer is laid out to be read from its end: the closing mark, then 8 bytes with the
    // private data's size, 7, then those 7 bytes, and before them 8 zero bytes. All of it has to
    // go, leaving only the plug-in's own bytes.
    juce::MemoryOutputStream withTrailer;
    withTrailer << own;
    withTrailer.writeInt64 (0);
    withTrailer.write ("private", 7);
    withTrailer.writeInt64 (7);
    withTrailer << "JUCEPrivateData";

    const auto stripped = withoutWrapperTrailer (withTrailer.getMemoryBlock());
    EXPECT_EQ (stripped.toString(), own);

    const juce::MemoryBlock plain (own.toRawUTF8(), own.getNumBytesAsUTF8());
    // Without the closing mark nothing may be removed, and the block must come back byte for byte.
    EXPECT_EQ (withoutWrapperTrailer (plain), plain);

    // A size field that points before the start leaves the bytes as they are.
    juce::MemoryOutputStream broken;
    broken << "ab";
    // The size claims 1000 private bytes where only 2 bytes come before it. Trusting it would mean
    // reading from before the start of the block.
    broken.writeInt64 (1000);
    broken << "JUCEPrivateData";
    EXPECT_EQ (withoutWrapperTrailer (broken.getMemoryBlock()), broken.getMemoryBlock());
}

TEST (HostedPluginState, Vst3IdsFollowTheWrapperDerivation)
{
    const auto full = vst3ParamIdFor ("seq_mode", false);
    // The id is the hash of the parameter's name taken as an unsigned number. With true as the
    // second argument the top bit is cleared, so the id stays between 0 and 2^31 - 1.
    EXPECT_EQ (full, static_cast<juce::uint32> (juce::String ("seq_mode").hashCode()));
    EXPECT_EQ (vst3ParamIdFor ("seq_mode", true), full & 0x7fffffffu);
}

namespace
{
// The size is taken from the string, so zero bytes inside the text are kept and no terminator is
// added.
juce::MemoryBlock bytesOf (const std::string& text) { return juce::MemoryBlock (text.data(), text.size()); }

std::string framed (const std::string& document)
{
    const auto block = frameDocument (document.data(), document.size());
    // The framed block holds bytes that may be zero, so the string is built with its size and not
    // up to the first zero.
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

std::string nested (int depth)
{
    // ROOT is the first level, so both loops start at 1 and the result is exactly depth levels
    // deep: nested (64) has ROOT and 63 elements inside it.
    std::string text = "<ROOT>";

    for (int i = 1; i < depth; ++i)
        text += "<a>";

    for (int i = 1; i < depth; ++i)
        text += "</a>";

    return text + "</ROOT>";
}

std::string withChildren (int count)
{
    // ROOT is an element too, so the document has count + 1 of them. With 10000 children it has
    // 10001, one more than the limit.
    std::string text = "<ROOT>";

    for (int i = 0; i < count; ++i)
        text += "<k/>";

    return text + "</ROOT>";
}

// Attributes of one name, at most 8,000 to an element.
std::string withAttributes (int count)
{
    // One name repeated keeps the number of different names at three, and 8,000 to an element
    // stays under the 8192 allowed there, so only the total can go over its limit. For 100000 that
    // makes 12 full elements and one with 4,000.
    std::string text = "<ROOT>";

    for (int i = 0; i < count; i += 8000)
    {
        text += "<k";

        for (int a = i; a < std::min (count, i + 8000); ++a)
            text += " a=\"0\"";

        text += "/>";
    }

    return text + "</ROOT>";
}

// Different names: ROOT, k and count - 2 attributes, at most 8,000 to an element.
std::string withNames (int count)
{
    std::string text = "<ROOT>";

    // Counting starts at 2 because ROOT and k are names as well. For 16384 the attributes run from
    // a2 to a16383, spread over three elements, so the limits on attributes are not touched.
    for (int i = 2; i < count; i += 8000)
    {
        text += "<k";

        for (int a = i; a < std::min (count, i + 8000); ++a)
            text += " a" + std::to_string (a) + "=\"0\"";

        text += "/>";
    }

    return text + "</ROOT>";
}

// All attributes sit on one element, so the limit for a single element is reached long before the
// one for the whole document.
std::string withAttributesOnRoot (int count)
{
    std::string text = "<ROOT";

    for (int i = 0; i < count; ++i)
        text += " a=\"0\"";

    return text + "/>";
}
} // namespace

// The check every outside document passes (core/UntrustedXml), with the
// tool's limits and its messages.
TEST (StateDocumentCheck, TakesOneWholeDocumentWithinTheLimits)
{
    const StateKind root { true, "ROOT" };
    // The first document has what a careless scanner trips over: a byte order mark, comments on
    // both sides of the root, a > inside a quoted value and markup inside CDATA. The others stand
    // exactly on a limit, so the limits themselves are allowed.
    const std::vector<std::string> accepted {
        "\xef\xbb\xbf<?xml version=\"1.0\"?>\r\n<!-- c --><ROOT a=\"1\" b='x>y'><k/><k c=\"2\">text<![CDATA[<not/>]]></k></ROOT>\n<!-- after -->",
        nested (64),
        withAttributes (100000),
        withNames (16384),
        withAttributesOnRoot (8192),
    };

    for (const auto& text : accepted)
    {
        juce::MemoryBlock state;
        juce::String error;
        EXPECT_TRUE (stateFromFileContents (bytesOf (text), root, state, error)) << text.substr (0, 40) << ": " << error;
    }
}

TEST (StateDocumentCheck, RefusesWhatIsNotOneWholeDocumentWithinTheLimitsAndSaysWhy)
{
    // The last rows go one past the limits that the accepted documents stand on. Every row names a
    // part of the message that only its own reason gives, so a document refused for another reason
    // fails the test.
    const std::vector<std::pair<std::string, const char*>> cases {
        { "<!-- only a comment -->", "no document element" },
        { "<ROOT/>text", "text outside" },
        { "<>", "tag name is missing" },
        // Cut right after a complete attribute: a parser returns the root read so far.
        { "<ROOT a=\"1\" b=\"2\"", "the document ends inside <ROOT>: it is cut short" },
        { "<ROOT a=\"1", "cut short" },
        { "<ROOT><k/>", "the document ends before <ROOT> is closed" },
        { "<ROOT><k></ROOT>", "closing tag </ROOT> does not match <k>" },
        { "<ROOT/><ROOT/>", "second element" },
        { "<ROOT a></ROOT>", "an attribute without a value in <ROOT>" },
        { "<ROOT a=1/>", "without quotes" },
        { "<ROOT><!-- open</ROOT>", "comment is not closed" },
        // Its entities could expand into markup the text does not show.
        { "<!DOCTYPE ROOT [<!ENTITY e \"<a><a>\">]><ROOT>&e;</ROOT>", "declaration, which is not accepted" },
        { "<ROOT a=\"&e;\" b=\"more after it\"/>", "character reference" },
        { nested (65), "nested deeper than 64 levels" },
        { withAttributes (100001), "more than 100000 attributes" },
        { withChildren (10000), "more than 10000 elements" },
        { withNames (16385), "more than 16384 different names" },
        { withAttributesOnRoot (8193), "more than 8192 attributes in <ROOT>" },
    };

    for (const auto& [text, expected] : cases)
    {
        juce::MemoryBlock state;
        juce::String error;
        EXPECT_FALSE (stateFromFileContents (bytesOf (text), StateKind { true, "ROOT" }, state, error)) << text.substr (0, 40);
        EXPECT_TRUE (error.contains (expected)) << text.substr (0, 40) << ": " << error;
        // Each refusal also has to say at which byte the trouble was found.
        EXPECT_TRUE (error.contains ("(byte ")) << error;
    }
}

TEST (StateFile, TakesTheSavedBytesOrTheDocumentAsTextWithTheSameRoot)
{
    const StateKind ours { true, "ZELQUINTARA2" };
    juce::MemoryBlock state;
    juce::String error;

    const auto saved = bytesOf (framed ("<ZELQUINTARA2 a=\"1\"/>"));
    ASSERT_TRUE (stateFromFileContents (saved, ours, state, error)) << error;
    // Bytes that already have the framing are passed on unchanged, not parsed and written again.
    EXPECT_EQ (state, saved);
    EXPECT_EQ (stateKindOf (saved).rootTag, "ZELQUINTARA2");

    // A preset file: the text gets JUCE's framing, as the plug-in reads it.
    const std::string preset ("\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ZELQUINTARA2 presetName=\"Init\"/>\r\n");
    ASSERT_TRUE (stateFromFileContents (bytesOf (preset), ours, state, error)) << error;
    const auto back = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (back, nullptr);
    EXPECT_EQ (back->getStringAttribute ("presetName"), "Init");
    // The framing ends in a zero byte after the text.
    EXPECT_EQ (state[state.getSize() - 1], 0);

    // A plug-in that keeps bytes of its own gets any bytes.
    const auto opaque = bytesOf ("\x01\x02 not a document");
    // A default StateKind says that the plug-in's state is no document, so none of the document
    // checks apply.
    ASSERT_TRUE (stateFromFileContents (opaque, StateKind(), state, error));
    EXPECT_EQ (state, opaque);
    EXPECT_FALSE (stateKindOf (opaque).isDocument);
}

TEST (StateFile, RefusesWhatThePluginCouldNotTake)
{
    const StateKind ours { true, "ZELQUINTARA2" };
    const auto whole = framed ("<ZELQUINTARA2 a=\"1\" b=\"2\"><uistate midithru=\"1\"/></ZELQUINTARA2>");
    // The byte C3 starts a two-byte UTF-8 character, but a quotation mark follows it.
    std::string badUtf8 = framed ("<ZELQUINTARA2 a=\"\xc3\"/>");

    // Rows with zero bytes give their length, as the string would otherwise end at the first zero.
    // The deeply nested document has the root ROOT and not the plug-in's, yet the depth is what
    // must be reported, so the document's structure is judged before its root.
    const std::vector<std::pair<std::string, const char*>> cases {
        { "", "empty" },
        { std::string ("MThd\0\0\0\x06\0\0\0\x01\x03\xc0", 14), "neither a saved state" },   // another file type
        { std::string ("\x9c\x11\xfe\x02\x7f\x00\x13", 7), "neither a saved state" },      // random bytes
        { whole.substr (0, whole.size() / 2), "cut short: its header gives" },           // truncated file
        { "VC2!\xff\xff\xff\xff<ZELQUINTARA2/>", "no document length" },
        { "<ZELQUINTARA2 a=\"1\" b=\"2\"", "cut short" },                                 // truncated text
        { framed ("<OTHER a=\"1\"/>"), "root is <OTHER>, the plug-in's is <ZELQUINTARA2>" },
        { "<?xml version=\"1.0\"?><OTHER/>", "root is <OTHER>" },
        { badUtf8, "not UTF-8" },
        // The plug-in reads neither an overlong "/" nor a surrogate.
        { framed ("<ZELQUINTARA2 a=\"\xc0\xaf\"/>"), "not UTF-8" },
        { framed ("<ZELQUINTARA2 a=\"\xed\xa0\x80\"/>"), "not UTF-8" },
        { framed (nested (30000)), "deeper than 64" },
        // JUCE's parser would refuse the document and the plug-in take nothing from it.
        { framed ("<ZELQUINTARA2 seq_mode=\"3\" caf\xc3\xa9=\"1\"/>"), "a name with a character other than an ASCII letter" },
    };

    for (const auto& [contents, expected] : cases)
    {
        juce::MemoryBlock state;
        juce::String error;
        EXPECT_FALSE (stateFromFileContents (bytesOf (contents), ours, state, error)) << expected;
        EXPECT_TRUE (error.contains (expected)) << expected << ": " << error;
    }
}

TEST (StateFile, StatesAreTheSameByTheirBytesOrByTheirDocuments)
{
    const auto saved = bytesOf (framed ("<ZELQUINTARA2 a=\"1\" b=\"2\"><uistate x=\"2\"/></ZELQUINTARA2>"));
    // The same document written differently: with an XML declaration, two spaces between
    // attributes, line breaks and indents, and an empty element as a pair of tags. None of this
    // may count as a difference.
    const auto laidOut = bytesOf (framed ("<?xml version=\"1.0\"?>\r\n<ZELQUINTARA2 a=\"1\"  b=\"2\">\r\n  <uistate x=\"2\"></uistate>\r\n</ZELQUINTARA2>"));
    EXPECT_TRUE (statesAreEquivalent (saved, saved));
    EXPECT_TRUE (statesAreEquivalent (saved, laidOut));
    EXPECT_FALSE (statesAreEquivalent (saved, bytesOf (framed ("<ZELQUINTARA2 a=\"1\" b=\"3\"><uistate x=\"2\"/></ZELQUINTARA2>"))));
    // An extra child deep inside must be noticed, so the comparison has to go down through all
    // levels.
    EXPECT_FALSE (statesAreEquivalent (saved, bytesOf (framed ("<ZELQUINTARA2 a=\"1\" b=\"2\"><uistate x=\"2\"><a/></uistate></ZELQUINTARA2>"))));
    // Bytes that are no document can only be compared as bytes.
    EXPECT_TRUE (statesAreEquivalent (bytesOf ("opaque"), bytesOf ("opaque")));
    EXPECT_FALSE (statesAreEquivalent (bytesOf ("opaque"), bytesOf ("opaque!")));
}

TEST (StateFile, MidiThruIsSetInTheUiStateOfTheDocument)
{
    auto state = bytesOf (framed ("<ZELQUINTARA2 a=\"1\"><uistate midithru=\"0\" x=\"2\"/></ZELQUINTARA2>"));
    // The state is rewritten in place, framing included. The checks that follow make sure that the
    // other attributes, on the root and on uistate, come through.
    ASSERT_TRUE (setChildAttribute (state, "uistate", "midithru", "1"));

    const auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("a"), "1");
    EXPECT_EQ (document->getChildByName ("uistate")->getStringAttribute ("midithru"), "1");
    EXPECT_EQ (document->getChildByName ("uistate")->getStringAttribute ("x"), "2");

    // Text beside elements, which JUCE's single-line writer crashed on.
    for (const char* text : { "<ZELQUINTARA2>t<uistate midithru=\"0\"><z/></uistate></ZELQUINTARA2>",
                              "<ZELQUINTARA2>t<uistate midithru=\"0\" a123456789=\"0123456789\" b123456789=\"0123456789\""
                              " c123456789=\"0123456789\"><z/>u</uistate><k/></ZELQUINTARA2>" })
    {
        auto mixed = bytesOf (framed (text));
        ASSERT_TRUE (setChildAttribute (mixed, "uistate", "midithru", "1")) << text;
        const auto written = juce::AudioProcessor::getXmlFromBinary (mixed.getData(), (int) mixed.getSize());
        // The expected result is made with JUCE's own parser and setAttribute, apart from the code
        // under test.
        auto expected = juce::parseXML (text);
        expected->getChildByName ("uistate")->setAttribute ("midithru", "1");
        ASSERT_NE (written, nullptr) << text;
        // The false means that the order of attributes counts as well, so changing one must not
        // move it.
        EXPECT_TRUE (written->isEquivalentTo (expected.get(), false)) << text;
    }

    auto noUiState = bytesOf (framed ("<ZELQUINTARA2/>"));
    // A document without the child is reported as a failure, so a caller must check the result
    // before relying on the setting.
    EXPECT_FALSE (setChildAttribute (noUiState, "uistate", "midithru", "1"));
    auto opaque = bytesOf ("bytes");
    EXPECT_FALSE (setChildAttribute (opaque, "uistate", "midithru", "1"));
}

TEST (ParameterShape, RangeStepAndChoicesComeFromTheShownTexts)
{
    // A skewed range -12..12 in whole steps, shown as JUCE shows whole numbers.
    const auto stepped = [] (float v)
    {
        // At 0 this gives -12 and at 1 it gives 12. Squaring makes the whole numbers unevenly
        // spaced over the range, so the step must come from the texts and not from the distance
        // between positions.
        return juce::String (juce::roundToInt (-12.0 + 24.0 * std::pow (v, 2.0)));
    };
    auto shape = probeParameterShape (stepped, 0);
    EXPECT_EQ (shape.minimum, "-12");
    EXPECT_EQ (shape.maximum, "12");
    EXPECT_EQ (shape.step, "1");
    EXPECT_TRUE (shape.choices.isEmpty());

    // Rounded to two decimals over 0..1, so neighbouring texts differ by 0.01.
    const auto hundredths = [] (float v) { return juce::String (std::round (v * 100.0) / 100.0, 2); };
    EXPECT_EQ (probeParameterShape (hundredths, 0).step, "0.01");

    // With seven decimals the texts change almost everywhere, so no step can be named.
    const auto continuous = [] (float v) { return juce::String (v * 20000.0f, 7); };
    shape = probeParameterShape (continuous, 0);
    EXPECT_EQ (shape.step, "continuous");
    EXPECT_EQ (shape.maximum, "20000.0000000");

    // Texts that are no numbers: the list in order, whether the host reports steps or not.
    const auto modes = [] (float v) { return juce::StringArray { "Off", "Up", "Down", "Random" }[juce::jmin (3, (int) (v * 4.0f))]; };
    // With 0 the list has to be found from the texts alone, and with 4 from the host's count; both
    // must give the same four names once each, in order.
    for (auto reported : { 0, 4 })
    {
        shape = probeParameterShape (modes, reported);
        EXPECT_EQ (shape.step, "choices");
        EXPECT_EQ (shape.choices, juce::StringArray ({ "Off", "Up", "Down", "Random" })) << reported;
    }

    // Steps the host reports for numbers.
    const auto counts = [] (float v) { return juce::String (1 + juce::roundToInt (v * 15.0f)); };
    // Sixteen reported steps do not make it a list: the texts 1 to 16 are numbers, so the answer
    // is the step between them.
    EXPECT_EQ (probeParameterShape (counts, 16).step, "1");

    EXPECT_EQ (probeParameterShape ([] (float) { return juce::String ("7"); }, 0).step, "fixed");

    // Names that come round again at the top end are a list, not a fixed text.
    const auto pitchClasses = [] (float v)
    {
        // Position 0 and position 12 both show "C". Comparing only the two ends would take this
        // for a fixed text, and dropping duplicates would lose the thirteenth entry.
        return juce::StringArray { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B", "C" }[juce::roundToInt (v * 12.0f)];
    };
    shape = probeParameterShape (pitchClasses, 0);
    EXPECT_EQ (shape.step, "choices");
    EXPECT_EQ (shape.choices.joinIntoString ("|"), "C|C#|D|D#|E|F|F#|G|G#|A|A#|B|C");

    // Numbers with a unit after them are numbers, in the units shown.
    const auto percent = [] (float v) { return (v > 0.5f ? "+" : "") + juce::String (juce::roundToInt (v * 200.0f) - 100) + "%"; };
    // The texts run from "-100%" to "+100%". The ends keep their sign and unit as shown, while the
    // step is a bare number.
    shape = probeParameterShape (percent, 0);
    EXPECT_EQ (shape.minimum, "-100%");
    EXPECT_EQ (shape.maximum, "+100%");
    EXPECT_EQ (shape.step, "1");
    for (const auto& [text, value] : { std::pair { "+12st", 12.0 }, std::pair { "3oct", 3.0 }, std::pair { " 50 % ", 50.0 } })
        EXPECT_EQ (numberInText (text), value) << text;
    // A text that starts with a digit is not enough: in "1/16" more than a unit follows the
    // number, so it counts as a name.
    for (const auto* text : { "1/16", "C#", "st", "%" })
        EXPECT_FALSE (numberInText (text).has_value()) << text;

    // A list longer than the bound is cut off, marked as such.
    const auto notes = [] (float v) { return "note " + juce::String::charToString ((juce::juce_wchar) (0x4e00 + (int) (v * 999.0f))); };
    // There are 1000 different texts here, one for each character from 0x4e00 on, which is more
    // than the list may hold.
    shape = probeParameterShape (notes, 0);
    // The list has maxChoices names and then the mark, so code that uses it must expect one entry
    // more than the bound.
    EXPECT_EQ (shape.choices.size(), maxChoices + 1);
    EXPECT_EQ (shape.choices[maxChoices], "...");
}

TEST (ProgressLine, ShowsNothingForTheFirstSecondThenRewritesOneLineWithTheTimeLeftAndClearsIt)
{
    // The line reads the clock through a reference, so setting this variable moves its time. It is
    // built at 100.0, which is its start.
    double now = 100.0;
    std::ostringstream out;
    ProgressLine line (&out, [&now] { return now; });

    line.update (10000, 100000);
    now = 100.9;
    line.update (20000, 100000);
    EXPECT_EQ (out.str(), "");

    now = 101.2;
    // After 1.2 s with 42% done, the rest takes 1.2 * 58 / 42 = 1.66 s, shown as 2 s.
    line.update (42000, 100000);
    const std::string first = "\rrender: 42.0% after 1 s, about 2 s left";
    EXPECT_EQ (out.str(), first);

    // Not again within a quarter of a second, nor before more has been rendered.
    now = 101.3;
    line.update (60000, 100000);
    now = 102.0;
    // Enough time has passed by now, but only 1000 samples since the last call. The next call
    // prints at the same clock reading, so there it is the rendered amount that makes the
    // difference.
    line.update (61000, 100000);
    EXPECT_EQ (out.str(), first);

    line.update (70555, 100000);
    // The share is cut off and not rounded: 70.555% shows as 70.5%. The time left is 2 * 29.445 /
    // 70.555 = 0.83 s, shown as 1 s.
    EXPECT_EQ (out.str(), first + "\rrender: 70.5% after 2 s, about 1 s left");

    line.finish();
    // The line shown is 39 characters long. Clearing it takes a return, 39 spaces over the old
    // text and another return, 41 characters in all.
    EXPECT_TRUE (out.str().substr (out.str().size() - 41) == "\r" + std::string (39, ' ') + "\r");

    // A long render shows thousandths of a percent; time spent waiting for an answer is left out.
    now = 0.0;
    std::ostringstream longOut;
    ProgressLine longLine (&longOut, [&now] { return now; });
    now = 30.0;
    // Of the 30 s on the clock 28 were spent waiting, so 2 s count. For 1234 of 10,000,000 samples
    // that leaves about 16205 s, which is 4 h 30 min.
    longLine.leaveOut (28.0);
    longLine.update (1234, 10000000);
    EXPECT_EQ (longOut.str(), "\rrender: 0.012% after 2 s, about 4 h 30 min left");

    // Without a terminal there is nothing to show.
    ProgressLine silent (nullptr, [&now] { return now += 10.0; });
    // This clock moves on by 10 s whenever it is read, so a line would be due; the null stream has
    // to be what keeps it quiet.
    silent.update (50000, 100000);
    silent.finish();
}

TEST (ProgressLine, DurationsReadAsAPersonWouldSayThem)
{
    // At most the two largest units are shown and the rest is cut off: 1.0e9 seconds are 11574
    // days and 6400 s, and of those only the one full hour appears.
    const std::vector<std::pair<double, std::string>> cases {
        { 0.4, "0 s" }, { 45.0, "45 s" }, { 60.0, "1 min" }, { 320.0, "5 min 20 s" }, { 11520.0, "3 h 12 min" },
        { 190800.0, "2 d 5 h" }, { 1.0e9, "11574 d 1 h" } };

    for (const auto& [seconds, text] : cases)
        EXPECT_EQ (describeDuration (seconds), text) << seconds;

    // With nothing done yet there is no speed to go by, so the result is empty and nothing is
    // divided by zero.
    EXPECT_FALSE (secondsLeft (0.0, 0, 100).has_value());
    // A quarter took 10 s, so the other three quarters take 30 s.
    EXPECT_EQ (secondsLeft (10.0, 25, 100), std::optional<double> (30.0));
}

TEST (LongRenderCheck, MeasuresTheFirstSecondThenGoesOnSaysOrAsks)
{
    struct Case
    {
        const char* what;
        // The count sets the estimate: 100 samples in the first second make 3,600,000 / 100 =
        // 36000 s, the 10 h in the messages. With 1000 it is one hour, which still goes on without
        // a word.
        long long doneAfterASecond;   // of 3,600,000 samples
        bool canAsk, answer;
        LongRenderCheck::Verdict verdict;
        const char* note;             // what standard error gets
    };

    using V = LongRenderCheck::Verdict;
    const Case cases[] {
        { "short", 1000, true, false, V::goOn, "" },
        { "long, nobody to ask", 100, false, false, V::goOn,
          "render: this render will take about 10 h (estimated from its first 1 s); going on\n" },
        { "long, asked, yes", 100, true, true, V::goOn, "" },
        { "long, asked, no", 100, true, false, V::stop, "render: stopped before writing anything\n" },
    };

    for (const auto& c : cases)
    {
        double now = 0.0;
        std::ostringstream notes;
        std::string asked;
        // An empty function stands for nobody to ask. The check must then go on with a note and
        // must not wait for an answer.
        LongRenderCheck::Ask ask;

        if (c.canAsk)
            ask = [&] (const std::string& question) { asked = question; return c.answer; };

        LongRenderCheck check ([&now] { return now; }, ask, notes);
        now = 0.5;
        // Half a second is too short to judge by, so no verdict is given yet.
        EXPECT_EQ (check.update (50, 3600000), V::measuring) << c.what;
        now = 1.0;
        EXPECT_EQ (check.update (c.doneAfterASecond, 3600000), c.verdict) << c.what;
        EXPECT_EQ (notes.str(), c.note) << c.what;
        // A question is asked only when there is someone to ask and the render is long; the count
        // 1000 marks the short case.
        EXPECT_EQ (asked.empty(), ! c.canAsk || c.doneAfterASecond == 1000) << c.what;

        if (! asked.empty())
        {
            EXPECT_EQ (asked, "render: this render will take about 10 h (estimated from its first 1 s). Go on? [y/N] ");
        }

        // Decided once.
        now = 100.0;
        // At 100 s with hardly a sample more, a fresh estimate would be far longer. The verdict
        // must stay as it was, also for the user who said yes.
        EXPECT_EQ (check.update (c.doneAfterASecond + 1, 3600000), c.verdict) << c.what;
    }

    // A render done within its first second is never held.
    double now = 0.0;
    std::ostringstream notes;
    LongRenderCheck quick ([&now] { return now; }, {}, notes);
    // No time has passed at all, but everything is done, so the answer must not be that it is
    // still measuring.
    EXPECT_EQ (quick.update (100, 100), LongRenderCheck::Verdict::goOn);
}

TEST (OutputFile, ChecksThePathFirstAndReplacesTheTargetOnlyOnCommit)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto target = folder.getFile().getChildFile ("out.txt");
    ASSERT_TRUE (target.replaceWithText ("old"));
    juce::String error;

    // A path that cannot be written is refused when it is opened, so the user hears of it before
    // the render and not after.
    EXPECT_EQ (OutputFile::open (folder.getFile().getChildFile ("missing/out.txt").getFullPathName(), error), nullptr);
    EXPECT_TRUE (error.contains ("folder does not exist")) << error;
    EXPECT_EQ (OutputFile::open (folder.getFile().getFullPathName(), error), nullptr);
    EXPECT_TRUE (error.contains ("is a folder")) << error;

    // A render that fails leaves the old file.
    {
        auto out = OutputFile::open (target.getFullPathName(), error);
        ASSERT_NE (out, nullptr) << error;
        // The stream goes out of use at the end of this block without a commit, as when a render
        // fails halfway.
        out->stream() << "new";
    }
    EXPECT_EQ (target.loadFileAsString(), "old");

    auto out = OutputFile::open (target.getFullPathName(), error);
    ASSERT_NE (out, nullptr);
    out->stream() << "new";
    ASSERT_TRUE (out->commit (error)) << error;
    EXPECT_EQ (target.loadFileAsString(), "new");
    // One file in the folder means that neither the abandoned attempt nor the committed one left a
    // working file beside the target.
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (RenderSession, DenseInputIsSpreadOverBlocksAndComesBackAtItsSamples)
{
    // 300,000 events over 3,000 samples: 100 at each, in a render of one block.
    std::vector<TimedMidi> input;

    // Dividing by 100 puts events 0 to 99 on sample 0, the next hundred on sample 1, and so on up
    // to sample 2999. The input is therefore already in order of time.
    for (int i = 0; i < 300000; ++i)
        input.push_back ({ i / 100, juce::MidiMessage::noteOn (1 + i % 16, i % 128, (juce::uint8) 1) });

    juce::String error;
    // The input has to pass this check before it is rendered; the last part of the test shows what
    // it refuses.
    ASSERT_TRUE (inputFitsBlocks (input, error)) << error;

    RecordingProcessor processor;
    SimulatedTransport transport (settingsAt120());
    juce::int64 seen = 0, lastSample = -1, lastProgress = 0;
    bool inOrder = true;

    renderProcessor (processor, transport, 4096, 48000.0, 4096, input, false,
                     [&] (const TimedMidi& e)
                     {
                         // The counter doubles as the index of the input event expected next.
                         // RecordingProcessor leaves its MIDI buffer untouched, so event n out
                         // must sit at the sample of event n in, although blocks were split in
                         // between.
                         inOrder &= e.sample >= lastSample && e.sample == input[(size_t) seen].sample;
                         lastSample = e.sample;
                         ++seen;
                     },
                     [&] (juce::int64 done, juce::int64 total) { lastProgress = done == total ? done : lastProgress; return true; });

    EXPECT_EQ (seen, 300000);
    EXPECT_TRUE (inOrder);
    EXPECT_EQ (lastProgress, 4096);

    int samples = 0;

    for (const auto& [length, events] : processor.blocks)
    {
        // The bound is on events, so a dense stretch is cut into shorter blocks and no event is
        // dropped.
        EXPECT_LE (events, inputEventsPerBlock);
        samples += length;
    }

    // Splitting must neither lose nor repeat a sample: the lengths of all blocks add up to the
    // render's 4096.
    EXPECT_EQ (samples, 4096);
    EXPECT_GE (processor.blocks.size(), 300000u / (size_t) inputEventsPerBlock);

    // The events of one sample stay in one block, up to a bound.
    input.assign ((size_t) maxInputEventsAtOneSample, { 5, juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1) });
    // One event on the following sample shows where the next block begins.
    input.push_back ({ 6, juce::MidiMessage::noteOn (1, 61, (juce::uint8) 1) });
    ASSERT_TRUE (inputFitsBlocks (input, error)) << error;
    // The processor is used again, so its earlier blocks must go. The first transport has already
    // run to its end, which is why a new one is built.
    processor.blocks.clear();
    SimulatedTransport again (settingsAt120());
    renderProcessor (processor, again, 4096, 48000.0, 4096, input, false, [] (const TimedMidi&) {});
    // Samples 0 to 4 have no events and form a block of 5. Sample 5 then gets a block of its own
    // with all its events, and the event at sample 6 opens the third.
    EXPECT_EQ (processor.blocks[0], std::make_pair (5, 0));
    EXPECT_EQ (processor.blocks[1], std::make_pair (1, maxInputEventsAtOneSample));
    EXPECT_EQ (processor.blocks[2].second, 1);

    // One more event at sample 5 goes over the 2048 that may share a sample. It is put in front,
    // so the input stays in order of time and only the count can be the reason for the refusal.
    input.insert (input.begin(), { 5, juce::MidiMessage::noteOn (1, 62, (juce::uint8) 1) });
    EXPECT_FALSE (inputFitsBlocks (input, error));
    EXPECT_TRUE (error.contains ("more than 2048 input events fall at sample 5")) << error;
}
