/*
 * Turns the command line's words into a RenderOptions, or into one message saying why they cannot
 * be used, and derives the settle times and transport settings from the result. parseArguments
 * walks the words once, left to right, passing number texts through the strict parsers and
 * stopping at the first error. Rules that tie several options together are checked only after the
 * walk, since options may come in any order. One error text is shared by both stages and the first
 * message stays, so callers must find it empty before they use the options. The limits are
 * repeated by hand in the help text.
 */
#include "RenderOptions.h"

#include "OutputFile.h"
#include "RenderMidiIO.h"

#include "core/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace zqrender
{

// The wait used both before playing and before saving the state when --settle is not given. The
// help names 600 in two places, so change them together.
static constexpr int defaultSettleMs = 600;
// 2^28 - 1 is 268435455 ticks and a bar is 4 * 960 = 3840 of them, which gives 69905.07, cut to
// 69905. A change of tick resolution stops the build here until the help is corrected.
static_assert (maxFileBars == 69905, "the help names the longest render a MIDI file holds");

// Both bounds are inclusive. A text that is no number and a number out of range give the same
// empty result, so a caller's message has to name the range as well as the kind of value.
std::optional<double> parseNumber (const juce::String& text, double minimum, double maximum)
{
    // A plain decimal: no hex, and inf or nan is no option's value.
    const auto value = NumberText::readDouble (text);

    // The value is tested for presence before it is read. The finite test cannot be left to the
    // range: nan compares false with both bounds and would pass.
    if (! value.has_value() || ! std::isfinite (*value) || *value < minimum || *value > maximum)
        return std::nullopt;

    return value;
}

// Reads through parseNumber and then refuses a fraction, so 2.5 fails even inside the range.
std::optional<int> parseWholeNumber (const juce::String& text, int minimum, int maximum)
{
    const auto value = parseNumber (text, minimum, maximum);

    if (! value.has_value() || *value != std::floor (*value))
        return std::nullopt;

    // The cast loses nothing: the value is whole and lies between two ints.
    return (int) *value;
}

// The wait before playing. A negative settleMs means that --settle was not given, so an explicit 0
// counts as a choice and wins over the default: --state with --settle 0 does not wait.
int RenderOptions::effectiveSettleMs() const noexcept
{
    if (settleMs >= 0)
        return settleMs;

    // Only something loaded or set beforehand calls for a wait. midiThru counts by being given,
    // not by its value, so --midi-thru off waits 600 ms too, while a plain render waits 0.
    return statePath.isNotEmpty() || midiThru.has_value() || ! parameterSets.empty() || ! normalisedSets.empty() ? defaultSettleMs : 0;
}

// Unlike the wait before playing, this one does not ask whether a state or values were given: with
// --save-state alone the first wait is 0 and this one 600. An explicit --settle sets both.
int RenderOptions::settleBeforeSaveMs() const noexcept
{
    if (saveStatePath.isEmpty())
        return 0;

    return settleMs >= 0 ? settleMs : defaultSettleMs;
}

// Expects options that parseArguments accepted: bar numbers are then at least 1, so no event is
// placed before the start of the render.
SimulatedTransport::Settings RenderOptions::transportSettings() const
{
    SimulatedTransport::Settings s;
    s.bpm = bpm;
    s.sampleRate = sampleRate;
    s.startPpq = startPpq;
    s.loop = loop;

    // Used only to turn bars into samples. It is built once tempo and rate are in the settings,
    // because the position of a bar depends on both, and before the events it helps to place.
    const SimulatedTransport probe (s);

    // Bars count from 1, so bar N starts after N - 1 whole bars. At 120 bpm and 48000 Hz a 4/4 bar
    // lasts 96000 samples, which puts --stop-at-bar 3 at sample 192000.
    for (auto bar : stopAtBars)
        s.events.push_back ({ probe.samplesForBars (bar - 1), SimulatedTransport::EventKind::stop });

    // Restarts are appended after all the stops, each group in the order given on the command
    // line, so the list is not in time order here.
    for (auto bar : restartAtBars)
        s.events.push_back ({ probe.samplesForBars (bar - 1), SimulatedTransport::EventKind::restart });

    return s;
}

// The text is fixed, not built from the constants. Whoever changes a range or default in
// parseArguments or RenderOptions has to edit it here too; only the 69905 bars are guarded, by the
// assertion above.
juce::String helpText()
{
    // A raw string: line breaks and spaces are printed as they stand, and quotes need no escape,
    // but a closing bracket directly followed by a double quote would end it.
    return R"(render: play a plug-in on a simulated transport and record the MIDI it outputs

usage: render --plugin PATH [options] (--out FILE.mid | --text FILE | --save-state FILE)...

  --plugin PATH        VST3 bundle (.vst3) or VST2 library (.so, or .dll
                       on Windows)
  --info               print name, vendor, version, buses, MIDI flags and
                       parameter counts as "key: value" lines, then stop
  --list-params        print one tab-separated line per parameter, then stop:
                       index, ID, name, default (as the plug-in shows it),
                       default (normalised 0..1), automatable (1/0), minimum,
                       maximum, step, choices. Minimum, maximum and step are
                       as the plug-in shows them, the units --set takes (not
                       what its state stores: seq_strt shows 1 to 16). Step
                       is "continuous", "choices" (listed in the last
                       column, "|" between them) or "fixed". A VST2 plug-in
                       reports no ranges or defaults: they are read from the
                       texts it shows and from a fresh instance's values
  --set ID=VALUE       set a parameter before playing (repeatable); VALUE is
                       a number read by the plug-in as a host passes a typed
                       text, so in the units --list-params shows: for
                       Zel-Quintara2 seq_strt=14 is step 14 (its state
                       stores 13) and seq_velo=89 velocity 89; where the
                       plug-in shows a unit or names, a bare number is what
                       it makes of it. A warning says when the value shown
                       afterwards is not the one given (clamped, rounded, or
                       read otherwise). ID is the parameter ID; a VST3 host
                       ID or a VST2 parameter index also works. An ID the
                       plug-in does not have, or a value it does not take,
                       is a bad argument
  --set-normalised ID=X
                       set a parameter's normalised value X, 0 to 1, as a
                       host automates it (repeatable; after every --set):
                       the plug-in's lowest value at 0 and its highest at 1
  --state FILE         load a saved state first: the plug-in's own bytes, or
                       its XML document as text (a preset file). A file the
                       plug-in could not take stops the tool with a message:
                       another file type, cut short, another plug-in's, text
                       that is not UTF-8, or beyond any state (nested deeper
                       than 64 levels, more than 10000 elements, 100000
                       attributes, 8192 on one element or 16384 different
                       names, over 16 MB)
  --save-state FILE|-  write the plug-in's state after the render, once the
                       plug-in's message-thread work is done (see --settle):
                       keys played up to the render's end are in it
  --midi-thru on|off   Zel-Quintara2's MIDI thru: whether the input MIDI is
                       passed on to the output beside the notes it plays. Off
                       unless the state turns it on; the plug-in reads the
                       switch from the first state it loads, so this sets it
                       in that state (--state, or the defaults)
  --settle MS          wait this long after --state, --midi-thru and --set,
                       running the message loop, so that the plug-in's
                       message-thread work is done before playing (default
                       600 with any of them, else 0), and as long again
                       between the render and --save-state (default 600)
  --tempo BPM          tempo, 4/4 (default 120; 3.5763 or more with --out)
  --rate HZ            sample rate (default 48000)
  --block N            block size in samples (default 512)
  --bars N             length of the render in bars (default 1, at most
                       100000; 69905 with --out)
  --start-ppq X        song position at the start, in quarter notes (default 0)
  --loop START:END     loop between two song positions in quarter notes
  --stop-at-bar N      stop the transport when the render reaches bar N
                       (bar 1 is where the render starts; repeatable); a
                       bar that starts at or past the render's end is a bad
                       argument
  --restart-at-bar N   start playing again from --start-ppq at bar N
                       (repeatable; within the render, as above)
  --midi-in FILE.mid   MIDI sent to the plug-in: all tracks, placed by beat
                       at --tempo from the start of the render; at most 2048
                       events at one sample. A system exclusive message is
                       read by its stored length and sent ending in F7 (F0 00
                       is the empty message F0 F7; one split into packets is
                       joined, one left unfinished is ended). What
                       Zel-Quintara2 does with it: see "Input MIDI" below
  --out FILE.mid|-     write the output as a standard MIDI file: one track,
                       960 ticks per quarter note
  --text FILE|-        write the output as lines "sample byte byte ...",
                       sample counted from the start of the render, bytes in
                       decimal (status data1 data2)
  --yes                start a render estimated at over an hour of work
                       without asking
  --help, -h           this text, and nothing else, wherever it stands

- as a FILE is standard output; only one output may go there. Options other
than --set, --stop-at-bar and --restart-at-bar are given once.

Input MIDI (Zel-Quintara2): the sequencers play on their own; the input
changes what they play only through these keys, and reaches the output only
with --midi-thru on. With the default key settings:
  transpose keys  60-84: 72 plays as written, 60 an octave down, 84 an
                  octave up; with --set fx_tp_midictrl=1 (and the transpose
                  effect on, as by default: fx_tp_onoff=1)
  snapshot keys   36-47 select snapshots 1-12; with --set snapshot_snapmidi=1
  trigger key     48 drives the MIDI trigger (miditrig_mode says how); with
                  --set miditrig_onoff=1 (with --set miditrig_glblcl=1 the
                  key is miditrig_localnote instead)
The lowest key of each range comes from the plug-in's settings file
(midimap_tp, midimap_snap, midimap_trig in
~/.config/Zelvane/Zel-Quintara2.ini). Learned controllers drive the
parameters they were learned for.

What the host format itself passes differs, for the input and the output
alike, and the tool cannot change it:
  VST3  carries channel messages and system exclusive; song position F2,
        song select F3, tune request F6, clock F8, start FA, continue FB,
        stop FC, active sensing FE, reset FF and the undefined F4 and F5
        neither reach the plug-in nor come back. Controllers, channel
        pressure and pitch bend reach the plug-in as parameter changes: of
        several changes of one of them at one sample only the last arrives,
        ahead of that sample's other messages.
        A block passes at most 2048 events each way.
  VST2  passes every message as it stands, any number per block.

Outputs are checked before the render starts; a render needs at least one.
Nothing is written before the first second of the render: a render whose
estimate over that second passes an hour of work asks whether to go on
(answer y) when standard input and error are a terminal, and otherwise says
so and goes on (so does --yes).
A file is written beside its target and takes its place when the render
ends, keeping its permissions; a render that fails or is stopped (Ctrl+C,
SIGTERM) leaves the old file and no temporary file. A link is written
through to the file it names; a device or FIFO is written in place.
Blocks are cut where a loop jumps or the transport stops or restarts, where
the input holds more than 512 events and, for a VST3, before each input
controller, channel pressure and pitch bend (a VST3 host passes them as
parameter changes at the start of a block). A render that takes longer than
a second shows its progress when standard error is a terminal: the share
done, the time spent and an estimate of the time left.
--info and --list-params create or change none of the user's files: on
Linux the plug-in gets a home folder of its own for the run; on Windows its
settings files are put back afterwards as they were (contents and times).
Exit status: 0 done, 1 bad arguments (or a long render not gone on with),
2 plug-in or file error.
)";
}

namespace
{
// A cursor over the arguments with the first error met. It refers to the caller's array, which
// must outlive it.
struct ArgumentReader
{
    const juce::StringArray& args;
    // The next argument not yet taken, whether an option or a value.
    int index = 0;
    // Once set, it ends the reading loop and is not replaced by later messages.
    juce::String error;

    bool done() const { return index >= args.size(); }

    // Takes the next argument whatever it looks like, so that - and negative numbers work as
    // values: --start-ppq -4 is read as -4. For the same reason --out --text takes "--text" as the
    // file name.
    juce::String value (const juce::String& option)
    {
        // An option at the very end has nothing after it. The empty string returned here is only a
        // filler: callers go by the error.
        if (index >= args.size())
        {
            error = option + " needs a value";
            return {};
        }

        return args[index++];
    }

    // The text has been fetched and parsed by the time this runs. A failed parse leaves the target
    // at its former value and builds a message such as "--block needs a whole number from 1 to
    // 65536", unless value() has already reported that nothing followed the option.
    template <typename T>
    void read (const juce::String& option, std::optional<T> parsed, T& target, const char* what)
    {
        if (parsed.has_value())
            target = *parsed;
        else if (error.isEmpty())
            error = option + " needs " + what;
    }
};
}

// On an error the options come back partly filled: what stood before the faulty argument is set,
// the rest keeps its defaults.
ParsedArguments parseArguments (const juce::StringArray& args)
{
    ParsedArguments result;
    auto& o = result.options;

    // Help wins wherever it stands: nothing else is read or done.
    if (args.contains ("--help") || args.contains ("-h"))
    {
        // Returning here skips the checks at the end, so help needs no --plugin. The search looks
        // at every argument, values included: --out -h shows the help too.
        o.showHelp = true;
        return result;
    }

    ArgumentReader in { args, 0, {} };
    // An option that takes one value, with the value it was given first.
    std::map<juce::String, juce::String> givenOnce;

    // Stops at the first error, so the message names the leftmost problem and nothing after it is
    // read.
    while (! in.done() && in.error.isEmpty())
    {
        // The index moves on at once, so that value() finds the argument after the option.
        const auto option = args[in.index++];
        // Wraps the value of an option that may stand only once. emplace leaves an existing entry
        // alone, so the first value is still there for the message: --bars 4 --bars 8 reports "4,
        // then 8". The value is passed through either way, and the error stops the loop.
        const auto once = [&] (const juce::String& value)
        {
            const auto [earlier, isFirst] = givenOnce.emplace (option, value);

            // With --out a.mid --out the second one lacks a value; that message was set first and
            // stays.
            if (! isFirst && in.error.isEmpty())
                in.error = option + " is given twice (" + earlier->second + ", then " + value
                         + "): it takes one value";
            return value;
        };

        // The plain switches take no value and may be repeated without effect. The paths are
        // stored as given here; clashes between outputs are looked for after the loop.
        if (option == "--info")                               o.showInfo = true;
        else if (option == "--list-params")                   o.listParams = true;
        else if (option == "--yes")                           o.assumeYes = true;
        else if (option == "--plugin")                        o.pluginPath = once (in.value (option));
        else if (option == "--midi-in")                       o.midiInPath = once (in.value (option));
        else if (option == "--out")                           o.midiOutPath = once (in.value (option));
        else if (option == "--text")                          o.textOutPath = once (in.value (option));
        else if (option == "--state")                         o.statePath = once (in.value (option));
        else if (option == "--save-state")                    o.saveStatePath = once (in.value (option));
        else if (option == "--midi-thru")
        {
            // Three outcomes matter: on, off and not given. Only the exact lower-case words are
            // taken.
            const auto value = once (in.value (option));

            if (value == "on" || value == "off")
                o.midiThru = value == "on";
            else if (in.error.isEmpty())
                in.error = "--midi-thru needs on or off";
        }
        else if (option == "--tempo")   in.read (option, parseNumber (once (in.value (option)), 1.0, 999.0), o.bpm, "a tempo from 1 to 999");
        else if (option == "--rate")    in.read (option, parseNumber (once (in.value (option)), 1000.0, 768000.0), o.sampleRate, "a rate from 1000 to 768000");
        else if (option == "--block")   in.read (option, parseWholeNumber (once (in.value (option)), 1, 65536), o.blockSize, "a whole number from 1 to 65536");
        else if (option == "--bars")    in.read (option, parseNumber (once (in.value (option)), 0.001, maxRenderBars), o.bars, "a number of bars from 0.001 to 100000");
        else if (option == "--start-ppq") in.read (option, parseNumber (once (in.value (option)), -1.0e6, 1.0e6), o.startPpq, "a position from -1e6 to 1e6");
        else if (option == "--settle")  in.read (option, parseWholeNumber (once (in.value (option)), 0, 60000), o.settleMs, "milliseconds from 0 to 60000");
        else if (option == "--stop-at-bar" || option == "--restart-at-bar")
        {
            // Not wrapped in once, so each use adds a bar. If the number is refused, 0 is pushed,
            // but the error already makes the result unusable. Whether the bar lies within the
            // render is checked later, as --bars may still follow.
            int bar = 0;
            in.read (option, parseWholeNumber (in.value (option), 1, (int) maxRenderBars), bar, "a bar number from 1");
            (option == "--stop-at-bar" ? o.stopAtBars : o.restartAtBars).push_back (bar);
        }
        else if (option == "--set")
        {
            // Repeatable, and the order given is kept.
            const auto text = in.value (option);

            if (in.error.isEmpty())
            {
                // The split is at the first "=", with spaces around both halves removed: "seq_velo
                // = 89" as one argument gives seq_velo and 89.
                const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
                const auto value = text.fromFirstOccurrenceOf ("=", false, false).trim();

                // The number is parsed only as a check; the text itself is stored, because the
                // plug-in reads it in its own units. Without a "=" the whole text would pass as
                // the ID, hence the separate test.
                if (! text.contains ("=") || id.isEmpty() || ! parseNumber (value, -1.0e9, 1.0e9).has_value())
                    in.error = "--set needs ID=VALUE with a number, got \"" + text + "\"";
                else
                    o.parameterSets.emplace_back (id, value);
            }
        }
        else if (option == "--set-normalised")
        {
            const auto text = in.value (option);

            if (in.error.isEmpty())
            {
                const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
                // Here the parsed number is stored, not the text: a normalised value does not
                // depend on how the plug-in writes its units.
                const auto value = parseNumber (text.fromFirstOccurrenceOf ("=", false, false).trim(), 0.0, 1.0);

                if (! text.contains ("=") || id.isEmpty() || ! value.has_value())
                    in.error = "--set-normalised needs ID=X with X from 0 to 1, got \"" + text + "\"";
                else
                    o.normalisedSets.emplace_back (id, *value);
            }
        }
        else if (option == "--loop")
        {
            const auto text = once (in.value (option));
            // Positions may be negative, so -4:4 is a loop of eight quarter notes. Spaces are not
            // trimmed here as they are for --set.
            const auto start = parseNumber (text.upToFirstOccurrenceOf (":", false, false), -1.0e6, 1.0e6);
            const auto end = parseNumber (text.fromFirstOccurrenceOf (":", false, false), -1.0e6, 1.0e6);

            if (in.error.isEmpty())
            {
                // The presence tests come before the comparison, which reads both values. An END
                // equal to START is refused.
                if (! text.contains (":") || ! start.has_value() || ! end.has_value() || *end <= *start)
                    in.error = "--loop needs START:END in quarter notes with END after START";
                else
                    o.loop = SimulatedTransport::LoopRange { *start, *end };
            }
        }
        else
        {
            // A bare word lands here too, since there are no positional arguments.
            in.error = "unknown option \"" + option + "\"";
        }
    }

    // An error from the loop goes first, so the checks below cannot replace it.
    result.error = in.error;

    // Conditions and messages are worked out before the call, even after an error. Each check must
    // therefore be able to run on half-read options, as the loop check does by testing has_value
    // first.
    const auto check = [&result] (bool fine, const juce::String& message)
    {
        if (result.error.isEmpty() && ! fine)
            result.error = message;
    };

    check (o.pluginPath.isNotEmpty(), "--plugin is required");
    // --info and --list-params render nothing and so need no output.
    check (! o.rendersToOutput() || o.midiOutPath.isNotEmpty() || o.textOutPath.isNotEmpty() || o.saveStatePath.isNotEmpty(),
           "nothing to write: give --out FILE.mid, --text FILE (or - for standard output) or --save-state FILE");

    // An output that was not asked for is an empty entry.
    const juce::StringArray outputs { o.midiOutPath, o.textOutPath, o.saveStatePath };
    int toStandardOutput = 0;

    for (const auto& path : outputs)
        toStandardOutput += path == "-" ? 1 : 0;

    // Two outputs on one stream would run into each other.
    check (toStandardOutput <= 1, "only one output can go to standard output (-): give the others a file");

    // Each pair is compared once, as files and not as texts, so two spellings that fileFromPath
    // resolves to one file count as a clash. Standard output is left to the check above.
    for (int i = 0; i < outputs.size(); ++i)
        for (int j = i + 1; j < outputs.size(); ++j)
            check (outputs[i].isEmpty() || outputs[i] == "-" || fileFromPath (outputs[i]) != fileFromPath (outputs[j]),
                   "two outputs name one file: " + outputs[i]);

    // A loop shorter than one sample would jump forever.
    check (! o.loop.has_value() || (o.loop->endPpq - o.loop->startPpq) * 60.0 * o.sampleRate / o.bpm >= 1.0,
           "--loop is shorter than one sample");

    // Compares ticks, not whole bars: 69905.05 bars give 268435392 ticks and pass, 69906 give
    // 268439040 and do not.
    check (o.midiOutPath.isEmpty() || outputTicksOf (o.bars) <= maxFileTicks,
           "--out: a MIDI file holds a render of at most " + juce::String (maxFileBars) + " bars (--bars "
               + juce::String (o.bars) + "); --text has no such limit");
    // At 3.5762 bpm a quarter note lasts about 16777585 microseconds, more than three bytes hold;
    // at 3.5763 it still fits.
    check (o.midiOutPath.isEmpty() || fileHoldsTempo (o.bpm),
           "--out: a MIDI file holds a tempo of 3.5763 bpm or more (--tempo " + juce::String (o.bpm) + "); --text has no such limit");

    // Bar N starts N - 1 bars into the render; at or past its end it would change nothing.
    for (const auto* bars : { &o.stopAtBars, &o.restartAtBars })
        for (auto bar : *bars)
            check (bar - 1 < o.bars, (bars == &o.stopAtBars ? "--stop-at-bar " : "--restart-at-bar ") + juce::String (bar)
                                         + " is past the end of the render (--bars " + juce::String (o.bars) + ")");

    return result;
}

} // namespace zqrender
