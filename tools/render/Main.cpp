// render: a command-line host that plays a plug-in on a simulated transport
// and records the MIDI it outputs. See helpText() for the options.

#include "HostedPlugin.h"
#include "RenderMidiIO.h"
#include "RenderOptions.h"
#include "RenderSession.h"

#include <iostream>

namespace
{
constexpr int exitBadArguments = 1;
constexpr int exitFailed = 2;
constexpr juce::int64 maxStateBytes = 256 * 1024 * 1024;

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

int run (const zqrender::RenderOptions& o)
{
    using namespace zqrender;

    juce::String error;
    auto hosted = HostedPlugin::load (juce::File::getCurrentWorkingDirectory().getChildFile (o.pluginPath),
                                      o.sampleRate, o.blockSize, error);

    if (hosted == nullptr)
        return fail (error);

    if (o.statePath.isNotEmpty())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (o.statePath);
        juce::MemoryBlock contents, state;

        if (! file.existsAsFile() || file.getSize() > maxStateBytes || ! file.loadFileAsData (contents))
            return fail ("cannot read the state file " + file.getFullPathName());

        if (! stateFromFileContents (contents, state, error) || ! hosted->loadState (state, error))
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

    if (o.showInfo || o.listParams)
    {
        if (o.showInfo)
            printLines (hosted->describe());

        if (o.listParams)
            printLines (hosted->listParameters());

        return 0;
    }

    std::vector<TimedMidi> input;

    if (o.midiInPath.isNotEmpty()
        && ! readMidiInput (juce::File::getCurrentWorkingDirectory().getChildFile (o.midiInPath),
                            o.bpm, o.sampleRate, input, error))
        return fail (error);

    SimulatedTransport transport (o.transportSettings());
    const auto totalSamples = transport.samplesForBars (o.bars);
    const auto output = renderProcessor (hosted->instance(), transport, totalSamples, o.sampleRate, o.blockSize, input,
                                         hosted->format() == HostedPlugin::Format::vst3);

    if (o.midiOutPath.isNotEmpty())
    {
        juce::MemoryOutputStream bytes;

        if (! buildOutputFile (output, o.bpm, o.sampleRate).writeTo (bytes, 0)
            || ! writeFileSafely (juce::File::getCurrentWorkingDirectory().getChildFile (o.midiOutPath),
                                  bytes.getData(), bytes.getDataSize(), error))
            return fail (error.isNotEmpty() ? error : "cannot write " + o.midiOutPath);
    }

    if (o.textOutPath.isNotEmpty())
    {
        juce::String text;

        for (const auto& e : output)
            text << formatTextLine (e) << '\n';

        if (o.textOutPath == "-")
            std::cout << text << std::flush;
        else if (! writeFileSafely (juce::File::getCurrentWorkingDirectory().getChildFile (o.textOutPath),
                                    text.toRawUTF8(), text.getNumBytesAsUTF8(), error))
            return fail (error);
    }

    if (o.saveStatePath.isNotEmpty())
    {
        const auto state = hosted->saveState();

        if (! writeFileSafely (juce::File::getCurrentWorkingDirectory().getChildFile (o.saveStatePath),
                               state.getData(), state.getSize(), error))
            return fail (error);
    }

    return 0;
}
}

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
