// render: a command-line host that plays a plug-in on a simulated transport
// and records the MIDI it outputs. See helpText() for the options.

#include "HostedPlugin.h"
#include "OutputFile.h"
#include "Platform.h"
#include "ProgressLine.h"
#include "RenderMidiIO.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "StateFile.h"

#include <iostream>

namespace
{
constexpr int exitBadArguments = 1;
constexpr int exitFailed = 2;

// JUCE's VST2 hosting narrates every load; the tool's own messages are enough.
struct QuietLogger : juce::Logger
{
    void logMessage (const juce::String&) override {}
};

int fail (const juce::String& message)
{
    std::cerr << "render: " << message << std::endl;
    return exitFailed;
}

void printLines (const juce::StringArray& lines)
{
    for (const auto& line : lines)
        std::cout << line << '\n';

    std::cout.flush();
}

struct Outputs
{
    std::unique_ptr<zqrender::OutputFile> midi, text, state;
};

// Every output is opened before anything is loaded or played.
bool openOutputs (const zqrender::RenderOptions& o, Outputs& outputs, juce::String& error)
{
    using zqrender::OutputFile;

    for (auto [path, target] : { std::pair { &o.midiOutPath, &outputs.midi },
                                 std::pair { &o.textOutPath, &outputs.text },
                                 std::pair { &o.saveStatePath, &outputs.state } })
        if (path->isNotEmpty() && (*target = OutputFile::open (*path, error)) == nullptr)
            return false;

    return true;
}

// The state the plug-in loads first: the file's, or with --midi-thru alone its
// own; the switch goes into it. False with a message when there is nothing to load.
bool stateToLoad (const zqrender::RenderOptions& o, zqrender::HostedPlugin& hosted,
                  juce::MemoryBlock& state, juce::String& error)
{
    using namespace zqrender;

    if (o.statePath.isNotEmpty())
    {
        const auto file = fileFromPath (o.statePath);
        juce::MemoryBlock contents;

        if (! file.existsAsFile())
        {
            error = "--state " + o.statePath + ": no such file";
            return false;
        }

        if (file.getSize() > maxStateFileBytes)
        {
            error = "--state " + o.statePath + " was not loaded: it is larger than "
                  + juce::String (maxStateFileBytes / (1024 * 1024)) + " MB";
            return false;
        }

        if (! file.loadFileAsData (contents))
        {
            error = "--state " + o.statePath + ": the file cannot be read";
            return false;
        }

        if (! stateFromFileContents (contents, hosted.stateKind(), state, error))
        {
            error = "--state " + o.statePath + " was not loaded: " + error;
            return false;
        }
    }
    else
    {
        state = hosted.saveState();
    }

    if (o.midiThru.has_value() && ! setChildAttribute (state, "uistate", "midithru", *o.midiThru ? "1" : "0"))
    {
        error = "--midi-thru: the plug-in's state has no <uistate> element to hold the switch";
        return false;
    }

    return true;
}

int run (const zqrender::RenderOptions& o)
{
    using namespace zqrender;

    juce::String error;
    Outputs outputs;

    if (o.rendersToOutput() && ! openOutputs (o, outputs, error))
        return fail (error);

    std::vector<TimedMidi> input;

    if (o.midiInPath.isNotEmpty()
        && (! readMidiInput (fileFromPath (o.midiInPath), o.bpm, o.sampleRate, input, error)
            || ! inputFitsBlocks (input, error)))
        return fail ("--midi-in " + o.midiInPath + ": " + error);

    auto hosted = HostedPlugin::load (fileFromPath (o.pluginPath), o.sampleRate, o.blockSize, error);

    if (hosted == nullptr)
        return fail (error);

    if (o.statePath.isNotEmpty() || o.midiThru.has_value())
    {
        juce::MemoryBlock state;

        if (! stateToLoad (o, *hosted, state, error) || ! hosted->loadState (state, error))
            return fail (error);
    }

    for (const auto& [id, value] : o.parameterSets)
    {
        juce::String warning;

        if (! hosted->setPlainValue (id, value, warning, error))
            return fail (error);

        if (warning.isNotEmpty())
            std::cerr << "render: " << warning << std::endl;
    }

    // Values set here reach the plug-in at once (it is not playing yet); what
    // a load or a change starts on the plug-in's own message thread gets time
    // to finish, so the first block does not race it.
    if (const auto settle = o.effectiveSettleMs(); settle > 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (settle);

    if (! o.rendersToOutput())
    {
        if (o.showInfo)
            printLines (hosted->describe());

        if (o.listParams)
            printLines (hosted->listParameters());

        return 0;
    }

    // Text lines go out as the blocks produce them; the MIDI file needs them all.
    std::vector<TimedMidi> events;
    const auto sink = [&] (const TimedMidi& e)
    {
        if (outputs.text != nullptr)
            writeTextLine (outputs.text->stream(), e);

        if (outputs.midi != nullptr)
            events.push_back (e);
    };

    ProgressLine progress (platform::standardErrorIsTerminal() ? &std::cerr : nullptr, ProgressLine::steadyClock());
    SimulatedTransport transport (o.transportSettings());
    renderProcessor (hosted->instance(), transport, transport.samplesForBars (o.bars), o.sampleRate, o.blockSize,
                     input, hosted->format() == HostedPlugin::Format::vst3, sink,
                     [&progress] (juce::int64 done, juce::int64 total) { progress.update (done, total); });
    progress.finish();

    if (outputs.midi != nullptr
        && (! buildOutputFile (events, o.bpm, o.sampleRate).writeTo (outputs.midi->stream(), 0)
            || ! outputs.midi->commit (error)))
        return fail (error.isNotEmpty() ? error : "cannot write " + o.midiOutPath);

    if (outputs.text != nullptr && ! outputs.text->commit (error))
        return fail (error);

    if (outputs.state != nullptr)
    {
        if (const auto settle = o.settleBeforeSaveMs(); settle > 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (settle);

        const auto state = hosted->saveState();

        if (! outputs.state->stream().write (state.getData(), state.getSize()) || ! outputs.state->commit (error))
            return fail (error.isNotEmpty() ? error : "cannot write " + o.saveStatePath);
    }

    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = zqrender::parseArguments (args);

    if (parsed.options.showHelp)
    {
        std::cout << zqrender::helpText();
        return 0;
    }

    if (parsed.error.isNotEmpty())
    {
        std::cerr << "render: " << parsed.error << "\n(render --help lists the options)" << std::endl;
        return exitBadArguments;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    QuietLogger quiet;
    juce::Logger::setCurrentLogger (&quiet);
    const auto status = run (parsed.options);
    juce::Logger::setCurrentLogger (nullptr);
    return status;
}
