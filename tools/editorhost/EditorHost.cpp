// editorhost: opens the plug-in's editor in a top-level window for tests that
// drive it with real pointer and key events. Commands arrive one per line on
// standard input; each answer is printed on standard output and ends with a
// line "." :
//   window [N]      the window's and the editor view's screen bounds (of instance N)
//   params          index, name, value (0..1) and text of every parameter
//   state FILE      writes the plug-in's state document to FILE
//   play 1|0        starts or stops the transport (blocks run while stopped)
//   set ID VALUE    sets a parameter from a value in the units it shows
//   midi            the MIDI played since the last ask ("sample byte...")
//   send B1 [B2 B3] one short MIDI message into the next block
//   editor 0|1      closes the editor's window (deleting the editor) or opens a new one
//   open X Y        loads another instance of the plug-in with its editor open in a
//                   window of its own at X Y; answers its number N (the first is 0).
//                   JUCE's hosting gives every editor the same run loop, as some hosts do
//   close N         closes instance N's window and deletes the instance, as a host
//                   removes a track
//   place N X Y     moves instance N's window
//   shown N 0|1     unmaps or maps again instance N's window alone, the editor neither
//                   told nor detached (as Ardour hides a plug-in's window)
//   values NAME     the value (0..1) of the parameter NAME in every instance, "-" for
//                   a closed one
//   hostkeys [take] the keys the host's window has heard since the last ask, one a line;
//                   "take" first gives the host the keyboard, as activating its window does
//   memory          resident bytes and C heap bytes in use (-1 where unknown)
//   cpu             CPU seconds of the message thread and of the whole process
//   opened          when the editor was last asked for: steady-clock seconds,
//                   the clock of Python's time.monotonic() on Linux
//   hold MS         the message thread sleeps MS milliseconds, answering once it
//                   sleeps: X requests made meanwhile show what the server alone
//                   draws before the host or the editor paints
//   quit

#include "HostedEditorSession.h"
#include "RenderOptions.h"
#include "core/NumberText.h"

#include <iostream>
#include <thread>

namespace
{
struct QuietLogger : juce::Logger
{
    void logMessage (const juce::String&) override {}
};

void answer (const juce::String& text)
{
    std::cout << text << "\n.\n" << std::flush;
}

int usage()
{
    std::cerr << "usage: editorhost --plugin FILE.vst3 [--sample-rate HZ] [--block N] [--bpm BPM] [--play]\n";
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::String pluginPath;
    zqeditorhost::HostedEditorSession::Options options;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const bool hasValue = i + 1 < argc;

        if (arg == "--plugin" && hasValue)
            pluginPath = argv[++i];
        // Read as the render tool reads its own: out of range, or no finite
        // number, is refused below.
        else if (arg == "--sample-rate" && hasValue)
            options.sampleRate = zqrender::parseNumber (argv[++i], 1000.0, 768000.0).value_or (0.0);
        else if (arg == "--block" && hasValue)
            options.blockSize = zqrender::parseWholeNumber (argv[++i], 1, 65536).value_or (0);
        else if (arg == "--bpm" && hasValue)
            options.bpm = zqrender::parseNumber (argv[++i], 1.0, 999.0).value_or (0.0);
        else if (arg == "--play")
            options.playing = true;
        else
            return usage();
    }

    if (pluginPath.isEmpty() || options.sampleRate <= 0.0 || options.blockSize <= 0 || options.bpm <= 0.0)
        return usage();

    const juce::ScopedJuceInitialiser_GUI juce;
    QuietLogger quiet;
    juce::Logger::setCurrentLogger (&quiet);

    juce::String error;
    options.pluginFile = juce::File::getCurrentWorkingDirectory().getChildFile (pluginPath);
    auto hosted = zqrender::HostedPlugin::load (options.pluginFile,
                                                options.sampleRate, options.blockSize, error);

    if (hosted == nullptr)
    {
        std::cerr << "editorhost: " << error << std::endl;
        return 2;
    }

    if (! hosted->instance().hasEditor())
    {
        std::cerr << "editorhost: the plug-in has no editor" << std::endl;
        return 2;
    }

    auto session = std::make_unique<zqeditorhost::HostedEditorSession> (std::move (hosted), options);
    auto* mm = juce::MessageManager::getInstance();

    // Standard input is read on a thread of its own; each command runs on the
    // message thread, where the editor lives.
    std::thread reader ([mm, &session]
    {
        std::string line;

        while (std::getline (std::cin, line))
        {
            const auto command = juce::String (line).trim();

            if (command == "quit")
                break;

            juce::WaitableEvent done;

            if (command.startsWith ("hold "))
            {
                const int ms = (int) NumberText::readWithin (command.fromFirstOccurrenceOf (" ", false, false), 0.0, 10000.0).value_or (0.0);
                mm->callAsync ([&done, ms]
                {
                    done.signal();
                    juce::Thread::sleep (ms);
                });
                done.wait();
                answer ("hold " + juce::String (ms));
                continue;
            }

            mm->callAsync ([&]
            {
                const auto reply = session->handle (command);
                answer (reply.isNotEmpty() ? reply : "error unknown command: " + command);
                done.signal();
            });
            done.wait();
        }

        mm->callAsync ([mm] { mm->stopDispatchLoop(); });
    });

    answer ("ready");
    mm->runDispatchLoop();
    reader.join();

    session.reset();
    juce::Logger::setCurrentLogger (nullptr);
    return 0;
}
