// render: a command-line host that plays a plug-in on a simulated transport
// and records the MIDI it outputs. See helpText() for the options.

#include "HostedPlugin.h"
#include "KeptFiles.h"
#include "LongRenderCheck.h"
#include "OutputFile.h"
#include "Platform.h"
#include "ProgressLine.h"
#include "RenderMidiIO.h"
#include "RenderOptions.h"
#include "RenderSession.h"
#include "StateFile.h"
#include "TemporaryFiles.h"
#include "core/MessagePump.h"
#include "core/PlatformFolders.h"

#include <iostream>

namespace
{
constexpr int exitBadArguments = 1;
constexpr int exitFailed = 2;

// JUCE's VST2 hosting narrates every load; the tool's own messages are enough.
struct QuietLogger : juce::Logger
{
    QuietLogger() { juce::Logger::setCurrentLogger (this); }
    ~QuietLogger() override { juce::Logger::setCurrentLogger (nullptr); }
    void logMessage (const juce::String&) override {}
};

int fail (const juce::String& message, int status = exitFailed)
{
    std::cerr << "render: " << message << std::endl;
    return status;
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
            error = "--state " + o.statePath + (file.isDirectory() ? ": it is a folder" : ": no such file");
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

// A folder of the tool's own (made by what fills it, so an unused one never
// touches the temporary folder), removed with everything in it.
struct ScratchFolder
{
    ~ScratchFolder() { folder.deleteRecursively(); }

    const juce::File folder = juce::File::createTempFile ("render-home");
};

int run (const zqrender::RenderOptions& o)
{
    using namespace zqrender;

    juce::String error;
    Outputs outputs;

    // A listing changes nothing of the user's: the plug-in is given a home of
    // its own, where it may create or rewrite its settings. Where the system
    // does not take the user's folders from the environment (Windows), the
    // settings files are put back as they were instead. (Both go after the
    // plug-in, which is declared later.)
    std::unique_ptr<ScratchFolder> scratchHome;
    std::unique_ptr<KeptFiles> keptSettings;

    if (! o.rendersToOutput())
    {
        scratchHome = std::make_unique<ScratchFolder>();

        if (! platform::moveUserFoldersInto (scratchHome->folder))
            keptSettings = std::make_unique<KeptFiles> (
                std::vector { PlatformFolders::settingsFile(), PlatformFolders::allUsersSettingsFile() }, &std::cerr);
    }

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

        if (! stateToLoad (o, *hosted, state, error))
            return fail (error);

        // A plug-in may ignore a state whole and say nothing: what it saves
        // afterwards shows whether it took anything.
        const auto before = hosted->saveState();

        if (! hosted->loadState (state, error))
            return fail (error);

        if (hosted->saveState() == before && ! statesAreEquivalent (state, before))
            return fail ((o.statePath.isNotEmpty() ? "--state " + o.statePath : juce::String ("--midi-thru"))
                         + " was not loaded: the plug-in took nothing from it (its state is the same as before)");
    }

    for (const auto& [id, value] : o.parameterSets)
    {
        juce::String warning;

        // An ID the plug-in does not have, or a value it does not take, is a bad argument.
        if (! hosted->setShownValue (id, value, warning, error))
            return fail ("--set " + id + "=" + value + ": " + error, exitBadArguments);

        if (warning.isNotEmpty())
            std::cerr << "render: " << warning << std::endl;
    }

    for (const auto& [id, value] : o.normalisedSets)
        if (! hosted->setNormalisedValue (id, (float) value, error))
            return fail ("--set-normalised " + id + "=" + juce::String (value) + ": " + error, exitBadArguments);

    // Values set here reach the plug-in at once (it is not playing yet); what
    // a load or a change starts on the plug-in's own message thread gets time
    // to finish, so the first block does not race it.
    if (const auto settle = o.effectiveSettleMs(); settle > 0)
        runMessagesFor (settle);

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
    const auto write = [&] (const TimedMidi& e)
    {
        if (outputs.text != nullptr)
            writeTextLine (outputs.text->stream(), e);

        if (outputs.midi != nullptr)
            events.push_back (e);
    };

    // Until the render is known to be short, or the user goes on, its output is held.
    std::vector<TimedMidi> held;
    bool holding = true;
    const auto release = [&]
    {
        holding = false;
        for (const auto& e : held)
            write (e);
        held = {};
    };

    const bool terminal = platform::standardErrorIsTerminal();
    const auto clock = ProgressLine::steadyClock();
    ProgressLine progress (terminal ? &std::cerr : nullptr, clock);
    LongRenderCheck::Ask ask;

    if (terminal && platform::standardInputIsTerminal() && ! o.assumeYes)
        ask = [&progress, &clock] (const std::string& question)
        {
            const auto asked = clock();
            std::cerr << question << std::flush;
            std::string answer;
            const bool yes = std::getline (std::cin, answer) && ! answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
            progress.leaveOut (clock() - asked);
            return yes;
        };

    LongRenderCheck longRender (clock, ask, std::cerr);
    bool stopped = false;
    SimulatedTransport transport (o.transportSettings());
    renderProcessor (hosted->instance(), transport, transport.samplesForBars (o.bars), o.sampleRate, o.blockSize,
                     input, hosted->format() == HostedPlugin::Format::vst3,
                     [&] (const TimedMidi& e) { holding ? held.push_back (e) : write (e); },
                     [&] (juce::int64 done, juce::int64 total)
                     {
                         if (holding)
                         {
                             const auto verdict = longRender.update (done, total);
                             stopped = verdict == LongRenderCheck::Verdict::stop;
                             if (verdict == LongRenderCheck::Verdict::goOn)
                                 release();
                         }

                         progress.update (done, total);
                         return ! stopped;
                     });
    progress.finish();

    if (stopped)
        return exitBadArguments;

    if (holding)
        release();

    if (outputs.midi != nullptr
        && (! buildOutputFile (events, o.bpm, o.sampleRate).writeTo (outputs.midi->stream(), 0)
            || ! outputs.midi->commit (error)))
        return fail (error.isNotEmpty() ? error : "cannot write " + o.midiOutPath);

    if (outputs.text != nullptr && ! outputs.text->commit (error))
        return fail (error);

    if (outputs.state != nullptr)
    {
        if (const auto settle = o.settleBeforeSaveMs(); settle > 0)
            runMessagesFor (settle);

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

    if (parsed.options.midiOutPath == "-" || parsed.options.saveStatePath == "-")
        zqrender::platform::makeStandardOutputBinary();

    zqrender::temporaryFiles::removeWhenStopped();
    zqrender::platform::sayWhyOnCrash();

    // Every way out but success says why on standard error.
    try
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        const QuietLogger quiet;
        return run (parsed.options);
    }
    catch (const std::exception& e)
    {
        return fail (juce::String ("stopped by an unexpected error: ") + e.what());
    }
    catch (...)
    {
        return fail ("stopped by an unexpected error");
    }
}
