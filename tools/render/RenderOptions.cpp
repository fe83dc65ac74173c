#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

namespace zqrender
{

static constexpr int defaultSettleMs = 600;

std::optional<double> parseNumber (const juce::String& text, double minimum, double maximum)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return std::nullopt;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    const auto value = std::strtod (utf8.c_str(), &end);

    if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value) || value < minimum || value > maximum)
        return std::nullopt;

    return value;
}

std::optional<int> parseWholeNumber (const juce::String& text, int minimum, int maximum)
{
    const auto value = parseNumber (text, minimum, maximum);

    if (! value.has_value() || *value != std::floor (*value))
        return std::nullopt;

    return (int) *value;
}

int RenderOptions::effectiveSettleMs() const noexcept
{
    if (settleMs >= 0)
        return settleMs;

    return statePath.isNotEmpty() || ! parameterSets.empty() ? defaultSettleMs : 0;
}

SimulatedTransport::Settings RenderOptions::transportSettings() const
{
    SimulatedTransport::Settings s;
    s.bpm = bpm;
    s.sampleRate = sampleRate;
    s.startPpq = startPpq;
    s.loop = loop;

    const SimulatedTransport probe (s);

    for (auto bar : stopAtBars)
        s.events.push_back ({ probe.samplesForBars (bar - 1), SimulatedTransport::EventKind::stop });

    for (auto bar : restartAtBars)
        s.events.push_back ({ probe.samplesForBars (bar - 1), SimulatedTransport::EventKind::restart });

    return s;
}

juce::String helpText()
{
    return R"(render: play a plug-in on a simulated transport and record the MIDI it outputs

usage: render --plugin PATH [options]

  --plugin PATH        VST3 bundle (.vst3) or VST2 library (.so, or .dll
                       on Windows)
  --info               print name, vendor, version, buses, MIDI flags and
                       parameter counts as "key: value" lines, then stop
  --list-params        print one tab-separated line per parameter: index, ID,
                       name, default (as the plug-in shows it), default
                       (normalised 0..1), automatable (1/0), then stop
  --set ID=VALUE       set a parameter before playing (repeatable); VALUE is
                       the plain value in the parameter's own range, converted
                       by the plug-in. ID is the parameter ID; a VST3 host ID
                       or a VST2 parameter index also works
  --state FILE         load a saved state first: the plug-in's own bytes, or
                       its XML document as text (a preset file)
  --save-state FILE    write the plug-in's state after the render
  --settle MS          wait this long after --state and --set, running the
                       message loop, so that the plug-in's message-thread work
                       is done before playing (default 600 with --state or
                       --set, else 0)
  --tempo BPM          tempo, 4/4 (default 120)
  --rate HZ            sample rate (default 48000)
  --block N            block size in samples (default 512)
  --bars N             length of the render in bars (default 1)
  --start-ppq X        song position at the start, in quarter notes (default 0)
  --loop START:END     loop between two song positions in quarter notes
  --stop-at-bar N      stop the transport when the render reaches bar N
                       (bar 1 is where the render starts; repeatable)
  --restart-at-bar N   start playing again from --start-ppq at bar N
                       (repeatable)
  --midi-in FILE.mid   MIDI sent to the plug-in: all tracks, placed by beat
                       at --tempo from the start of the render
  --out FILE.mid       write the output: one track, 960 ticks per quarter note
  --text FILE|-        write the output as lines "sample byte byte ...",
                       sample counted from the start of the render, bytes in
                       decimal (status data1 data2); - for standard output
  --help               this text

Blocks are cut where a loop jumps or the transport stops or restarts and,
for a VST3, before each input controller, channel pressure and pitch bend
(a VST3 host passes them as parameter changes at the start of a block).
Exit status: 0 done, 1 bad arguments, 2 plug-in or file error.
)";
}

namespace
{
struct ArgumentReader
{
    const juce::StringArray& args;
    int index = 0;
    juce::String error;

    bool done() const { return index >= args.size(); }

    juce::String value (const juce::String& option)
    {
        if (index >= args.size())
        {
            error = option + " needs a value";
            return {};
        }

        return args[index++];
    }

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

ParsedArguments parseArguments (const juce::StringArray& args)
{
    ParsedArguments result;
    auto& o = result.options;
    ArgumentReader in { args, 0, {} };

    while (! in.done() && in.error.isEmpty())
    {
        const auto option = args[in.index++];

        if (option == "--help" || option == "-h")            o.showHelp = true;
        else if (option == "--info")                          o.showInfo = true;
        else if (option == "--list-params")                   o.listParams = true;
        else if (option == "--plugin")                        o.pluginPath = in.value (option);
        else if (option == "--midi-in")                       o.midiInPath = in.value (option);
        else if (option == "--out")                           o.midiOutPath = in.value (option);
        else if (option == "--text")                          o.textOutPath = in.value (option);
        else if (option == "--state")                         o.statePath = in.value (option);
        else if (option == "--save-state")                    o.saveStatePath = in.value (option);
        else if (option == "--tempo")   in.read (option, parseNumber (in.value (option), 1.0, 999.0), o.bpm, "a tempo from 1 to 999");
        else if (option == "--rate")    in.read (option, parseNumber (in.value (option), 1000.0, 768000.0), o.sampleRate, "a rate from 1000 to 768000");
        else if (option == "--block")   in.read (option, parseWholeNumber (in.value (option), 1, 65536), o.blockSize, "a whole number from 1 to 65536");
        else if (option == "--bars")    in.read (option, parseNumber (in.value (option), 0.001, 100000.0), o.bars, "a number of bars from 0.001 to 100000");
        else if (option == "--start-ppq") in.read (option, parseNumber (in.value (option), -1.0e6, 1.0e6), o.startPpq, "a position from -1e6 to 1e6");
        else if (option == "--settle")  in.read (option, parseWholeNumber (in.value (option), 0, 60000), o.settleMs, "milliseconds from 0 to 60000");
        else if (option == "--stop-at-bar" || option == "--restart-at-bar")
        {
            int bar = 0;
            in.read (option, parseWholeNumber (in.value (option), 1, 100000), bar, "a bar number from 1");
            (option == "--stop-at-bar" ? o.stopAtBars : o.restartAtBars).push_back (bar);
        }
        else if (option == "--set")
        {
            const auto text = in.value (option);

            if (in.error.isEmpty())
            {
                const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
                const auto value = text.fromFirstOccurrenceOf ("=", false, false).trim();

                if (! text.contains ("=") || id.isEmpty() || ! parseNumber (value, -1.0e9, 1.0e9).has_value())
                    in.error = "--set needs ID=VALUE with a number, got \"" + text + "\"";
                else
                    o.parameterSets.emplace_back (id, value);
            }
        }
        else if (option == "--loop")
        {
            const auto text = in.value (option);
            const auto start = parseNumber (text.upToFirstOccurrenceOf (":", false, false), -1.0e6, 1.0e6);
            const auto end = parseNumber (text.fromFirstOccurrenceOf (":", false, false), -1.0e6, 1.0e6);

            if (in.error.isEmpty())
            {
                if (! text.contains (":") || ! start.has_value() || ! end.has_value() || *end <= *start)
                    in.error = "--loop needs START:END in quarter notes with END after START";
                else
                    o.loop = SimulatedTransport::LoopRange { *start, *end };
            }
        }
        else
        {
            in.error = "unknown option \"" + option + "\"";
        }
    }

    result.error = in.error;

    if (result.error.isEmpty() && ! o.showHelp && o.pluginPath.isEmpty())
        result.error = "--plugin is required";

    // A loop shorter than one sample would jump forever.
    if (result.error.isEmpty() && o.loop.has_value()
        && (o.loop->endPpq - o.loop->startPpq) * 60.0 * o.sampleRate / o.bpm < 1.0)
        result.error = "--loop is shorter than one sample";

    return result;
}

} // namespace zqrender
