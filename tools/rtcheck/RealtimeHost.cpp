// rtcheck_host: plays the built plug-in (VST3 or VST2) on an audio thread of
// its own through one scenario while the message thread is kept busy, and
// marks each audio callback for the real-time interposer (librtcheck, loaded
// with LD_PRELOAD): the host's automation points of the block and the
// plug-in's process call. Without the interposer it plays all the same.
//
//   rtcheck_host --plugin FILE --scenario NAME [--blocks N] [--block SAMPLES]
//                [--seed N] [--pace-us N] [--sysex 0|1] [--watch ID,ID,...]
//
// --watch names parameters the scenario must move: at the end the host says
// which of them never left the value they started with.
//
// The first blocks are not marked: a new audio thread's first callback
// allocates JUCE's thread-local state in the wrapper, once.
//
// Scenarios:
//   automation   64 parameters a block, sweeping every one, "snapshot_snap"
//                and "seq_mode" among them, and now and then every parameter
//   snapshots    "snapshot_snap" every block, "seq_mode" every eighth, and 8
//                others, while the host's message thread sets other parameters
//   controllers  controllers 1..16 a block (the settings file learns them)
//   midi-flood   256 input events a block of every kind (system exclusive
//                too with --sysex 1: JUCE's VST3 wrapper allocates for each)
//   state        saves and loads of the state on two host threads meanwhile
//   editor       the editor open in a window (a display is needed), the host
//                setting what it shows, closed and opened again now and then
//   step-keys    the editor open in a window, played once a line "go" comes
//                on standard input (a driver shows the step recorder first,
//                then presses its keys on the screen); a line "where" prints
//                "rtcheck_host: editor at X Y W H", the editor on the screen
//   self-test    the host allocates and makes a system call straight, not
//                through libc, inside its own marked callback (the
//                interposer must see both: the check of the check)

#include "HostedPlugin.h"
#include "SimulatedTransport.h"
#include "parameters/ParameterIndices.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <dlfcn.h>
#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Mark = void (*)();

struct Marks
{
    Mark enter = reinterpret_cast<Mark> (dlsym (RTLD_DEFAULT, "zq_rtcheck_enter"));
    Mark leave = reinterpret_cast<Mark> (dlsym (RTLD_DEFAULT, "zq_rtcheck_leave"));
};

struct Options
{
    juce::String pluginPath, scenario;
    juce::StringArray watched;
    int blocks = 4000, blockSize = 64, paceMicros = 300, warmUpBlocks = 16;
    bool sysex = false;
    juce::int64 seed = 48;
};

struct QuietLogger : juce::Logger
{
    void logMessage (const juce::String&) override {}
};

// The host's view of the plug-in's own parameters, and the two that select rows.
struct HostParameters
{
    std::vector<juce::AudioProcessorParameter*> own;
    juce::AudioProcessorParameter* snapshot = nullptr;
    juce::AudioProcessorParameter* mode = nullptr;

    explicit HostParameters (zqrender::HostedPlugin& hosted)
    {
        for (auto* p : hosted.instance().getParameters())
            if (! hosted.isWrapperParameter (*p))
                own.push_back (p);

        // Both formats list the plug-in's parameters in its own order.
        if (juce::isPositiveAndBelow (ParameterIndex::snapshotSnap, (int) own.size()))
        {
            snapshot = own[(size_t) ParameterIndex::snapshotSnap];
            mode = own[(size_t) ParameterIndex::seqMode];
        }
    }
};

// A system call made as libc makes its own, with no entry point of libc's.
long rawGetpid() noexcept
{
    long result = SYS_getpid;
   #if defined(__x86_64__)
    __asm__ volatile ("syscall" : "+a" (result) : : "rcx", "r11", "memory");
   #endif
    return result;
}

// A step of a parameter with this many values, as a normalised value.
float stepOf (int step, int numValues) { return (float) step / (float) juce::jmax (1, numValues - 1); }

class Scenario
{
public:
    Scenario (zqrender::HostedPlugin& h, const Options& o) : hosted (h), options (o), params (h), random (o.seed) {}

    bool valid (juce::String& error) const
    {
        static const juce::StringArray names { "automation", "snapshots", "controllers", "midi-flood",
                                               "state", "editor", "step-keys", "self-test" };

        if (! names.contains (options.scenario))
            error = "unknown scenario: " + options.scenario;
        else if (params.snapshot == nullptr)
            error = "the plug-in has too few parameters";

        return error.isEmpty();
    }

    // The host's automation points of one block (audio thread).
    void automate (int block)
    {
        const auto& s = options.scenario;
        const int count = (int) params.own.size();

        if (s == "automation" || s == "editor")
        {
            if (block % 500 == 499 && s == "automation")
            {
                for (auto* p : params.own)
                    p->setValue (random.nextFloat());
                return;
            }

            params.snapshot->setValue (stepOf (random.nextInt (12), 12));
            params.mode->setValue (stepOf (random.nextInt (6), 6));

            // With the host's controls moving too, the automation keeps to its half.
            for (int i = 0; i < 62; ++i)
                params.own[(size_t) (s == "editor" ? audioIndex (block * 62 + i) : (block * 62 + i) % count)]
                    ->setValue (random.nextFloat());
        }
        else if (s == "snapshots")
        {
            params.snapshot->setValue (stepOf (block % 12, 12));

            if (block % 8 == 0)
                params.mode->setValue (stepOf ((block / 8) % 6, 6));

            for (int i = 0; i < 8; ++i)
                params.own[(size_t) audioIndex (random.nextInt (count))]->setValue (random.nextFloat());
        }
        else if (s == "state")
        {
            for (int i = 0; i < 8; ++i)
                params.own[(size_t) random.nextInt (count)]->setValue (random.nextFloat());
        }
    }

    bool setsFromMessageThread() const
    {
        return options.scenario == "snapshots" || options.scenario == "editor";
    }

    // The host's sets from its message thread, a few a tick, of the
    // parameters the automation leaves alone: two threads writing one
    // parameter at once meet in JUCE's own listener locks, which the plug-in
    // cannot change.
    void setFromHostGui (int tick)
    {
        const int count = (int) params.own.size();

        for (int i = 0; i < 4; ++i)
            params.own[(size_t) guiIndex (tick * 4 + i + guiRandom.nextInt (count))]->setValue (guiRandom.nextFloat());
    }

    // The automation takes the even parameters and the snapshot; the host's
    // controls the odd ones but the snapshot.
    int audioIndex (int n) const
    {
        const int count = (int) params.own.size();
        return (2 * n) % (count - count % 2);
    }

    int guiIndex (int n) const
    {
        const int count = (int) params.own.size();
        const int index = (2 * n + 1) % (count - count % 2);
        return index == ParameterIndex::snapshotSnap ? 1 : index;
    }

    // The block's input, written before the callback is marked.
    void fillInput (int block, juce::MidiBuffer& midi)
    {
        const auto& s = options.scenario;
        const int n = options.blockSize;

        if (s == "controllers")
        {
            // The settings file learns controllers 1..16.
            for (int c = 1; c <= 16; ++c)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, c, (block * 7 + c * 13) % 128), (c * 3) % n);
        }
        else if (s == "midi-flood")
        {
            static const juce::uint8 sysex[] = { 0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7 };

            for (int e = 0; e < 256; ++e)
            {
                const int at = random.nextInt (n);
                const int key = random.nextInt (128), channel = 1 + random.nextInt (16);

                switch (e % 10)
                {
                    case 0: midi.addEvent (juce::MidiMessage::noteOn (channel, key, (juce::uint8) (1 + random.nextInt (127))), at); break;
                    case 1: midi.addEvent (juce::MidiMessage::noteOff (channel, key), at); break;
                    case 2: midi.addEvent (juce::MidiMessage::controllerEvent (channel, random.nextInt (128), random.nextInt (128)), at); break;
                    case 3: midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), at); break;
                    case 4: midi.addEvent (juce::MidiMessage::aftertouchChange (channel, key, random.nextInt (128)), at); break;
                    case 5: midi.addEvent (juce::MidiMessage::channelPressureChange (channel, random.nextInt (128)), at); break;
                    case 6: midi.addEvent (juce::MidiMessage::programChange (channel, random.nextInt (128)), at); break;
                    case 7: midi.addEvent (juce::MidiMessage::midiClock(), at); break;
                    case 8:
                        if (options.sysex)
                            midi.addEvent (sysex, (int) sizeof (sysex), at);
                        break;
                    default: midi.addEvent (juce::MidiMessage::noteOn (1, 36 + random.nextInt (24), (juce::uint8) 100), at); break;
                }
            }
        }
        else if (s == "snapshots" && block % 16 == 0)
        {
            // Keys that select snapshots too, when the plug-in maps them.
            midi.addEvent (juce::MidiMessage::noteOn (1, 48 + (block / 16) % 12, (juce::uint8) 100), 0);
        }
    }

private:
    zqrender::HostedPlugin& hosted;
    const Options& options;
    HostParameters params;
    juce::Random random, guiRandom { 4848 };
};

// Plays the blocks on a thread of its own, as a host's audio thread.
class AudioThread
{
public:
    AudioThread (zqrender::HostedPlugin& h, Scenario& s, const Options& o) : hosted (h), scenario (s), options (o) {}

    void run()
    {
        auto& processor = hosted.instance();
        zqrender::SimulatedTransport::Settings settings;
        settings.sampleRate = 48000.0;
        zqrender::SimulatedTransport transport (settings);
        processor.setPlayHead (&transport);

        juce::AudioBuffer<float> audio (juce::jmax (2, processor.getTotalNumOutputChannels()), options.blockSize);
        juce::MidiBuffer midi;
        // Room for a flood's events and what the plug-in answers with.
        midi.ensureSize (1 << 16);
        std::vector<char> scratch;
        const Marks marks;

        while (options.scenario == "step-keys" && ! go.load() && ! stopRequested.load())
            std::this_thread::sleep_for (std::chrono::milliseconds (5));

        for (int block = 0; block < options.blocks && ! stopRequested.load(); ++block)
        {
            midi.clear();
            audio.clear();
            scenario.fillInput (block, midi);

            const bool marked = block >= options.warmUpBlocks;

            if (marked && marks.enter != nullptr)
                marks.enter();

            scenario.automate (block);
            processor.processBlock (audio, midi);

            if (options.scenario == "self-test" && block % 100 == 0)
                scratch.assign (4096 + (size_t) block, 0);

            if (options.scenario == "self-test" && block % 100 == 50)
                (void) rawGetpid();

            if (marked && marks.leave != nullptr)
                marks.leave();

            transport.advance (options.blockSize);
            watch.look();
            blocksPlayed.store (block + 1);

            if (options.paceMicros > 0)
                std::this_thread::sleep_for (std::chrono::microseconds (options.paceMicros));
        }

        processor.setPlayHead (nullptr);
    }

    std::atomic<bool> stopRequested { false }, go { false };
    std::atomic<int> blocksPlayed { 0 };

private:
    zqrender::HostedPlugin& hosted;
    Scenario& scenario;
    const Options& options;

public:
    // The watched parameters, looked at after each block (unmarked).
    struct Watch
    {
        std::vector<juce::AudioProcessorParameter*> parameters;
        std::vector<float> first;
        std::vector<bool> moved;

        void look()
        {
            for (size_t i = 0; i < parameters.size(); ++i)
                if (parameters[i]->getValue() != first[i])
                    moved[i] = true;
        }
    } watch;
};

// The editor in a top-level window.
class EditorWindow : public juce::DocumentWindow
{
public:
    explicit EditorWindow (juce::AudioProcessorEditor* editor)
        : juce::DocumentWindow ("rtcheck host", juce::Colours::black, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (true);
        setContentOwned (editor, true);
        setTopLeftPosition (20, 20);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};

// Keeps the message thread busy between its messages, as a host's GUI is,
// and does the editor scenario's closing and opening.
class BusyMessageThread : private juce::Timer
{
public:
    BusyMessageThread (zqrender::HostedPlugin& h, const Options& o, AudioThread& a, Scenario& s)
        : hosted (h), options (o), audio (a), scenario (s)
    {
        if (opensEditor())
            window = std::make_unique<EditorWindow> (hosted.instance().createEditorIfNeeded());

        startTimer (2);
    }

    bool opensEditor() const { return options.scenario == "editor" || options.scenario == "step-keys"; }

    // Message thread: where the editor is on the screen.
    juce::Rectangle<int> editorOnScreen() const
    {
        auto* content = window != nullptr ? window->getContentComponent() : nullptr;
        return content != nullptr ? content->getScreenBounds() : juce::Rectangle<int>();
    }

    ~BusyMessageThread() override
    {
        stopTimer();
        window.reset();
    }

private:
    void timerCallback() override
    {
        // The host's own sets from its message thread (a user at the host's
        // controls) meet the automation of the same parameters.
        if (scenario.setsFromMessageThread())
            scenario.setFromHostGui (tick++);

        // About a millisecond of the host's own work on the message thread:
        // reading what the plug-in shows, as a host's generic view does.
        const auto until = juce::Time::getMillisecondCounterHiRes() + 1.0;
        auto& params = hosted.instance().getParameters();

        while (juce::Time::getMillisecondCounterHiRes() < until)
            if (! params.isEmpty())
                (void) params[(next++) % params.size()]->getCurrentValueAsText();

        if (options.scenario == "editor")
        {
            const int played = audio.blocksPlayed.load();

            if (played / 1000 != reopenedAt)
            {
                reopenedAt = played / 1000;
                window.reset();
                window = std::make_unique<EditorWindow> (hosted.instance().createEditorIfNeeded());
            }
        }
    }

    zqrender::HostedPlugin& hosted;
    const Options& options;
    AudioThread& audio;
    Scenario& scenario;
    std::unique_ptr<EditorWindow> window;
    int next = 0, reopenedAt = 0, tick = 0;
};

int usage()
{
    std::cerr << "usage: rtcheck_host --plugin FILE --scenario NAME [--blocks N] [--block SAMPLES] [--seed N] [--pace-us N] [--sysex 0|1] [--watch ID,ID,...]\n";
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    Options options;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (i + 1 >= argc)
            return usage();

        const juce::String value (argv[++i]);

        if (arg == "--plugin")
            options.pluginPath = value;
        else if (arg == "--scenario")
            options.scenario = value;
        else if (arg == "--blocks")
            options.blocks = value.getIntValue();
        else if (arg == "--block")
            options.blockSize = value.getIntValue();
        else if (arg == "--seed")
            options.seed = value.getLargeIntValue();
        else if (arg == "--pace-us")
            options.paceMicros = value.getIntValue();
        else if (arg == "--sysex")
            options.sysex = value.getIntValue() != 0;
        else if (arg == "--watch")
            options.watched = juce::StringArray::fromTokens (value, ",", {});
        else
            return usage();
    }

    if (options.pluginPath.isEmpty() || options.blocks <= 0 || options.blockSize <= 0)
        return usage();

    const juce::ScopedJuceInitialiser_GUI juce;
    QuietLogger quiet;
    juce::Logger::setCurrentLogger (&quiet);

    juce::String error;
    auto hosted = zqrender::HostedPlugin::load (juce::File::getCurrentWorkingDirectory().getChildFile (options.pluginPath),
                                                48000.0, options.blockSize, error);

    if (hosted == nullptr)
    {
        std::cerr << "rtcheck_host: " << error << std::endl;
        return 2;
    }

    Scenario scenario (*hosted, options);

    if (! scenario.valid (error))
    {
        std::cerr << "rtcheck_host: " << error << std::endl;
        return usage();
    }

    hosted->instance().prepareToPlay (48000.0, options.blockSize);
    AudioThread audio (*hosted, scenario, options);

    for (const auto& id : options.watched)
    {
        auto* parameter = hosted->findParameter (id);

        if (parameter == nullptr)
        {
            std::cerr << "rtcheck_host: no parameter " << id << std::endl;
            return usage();
        }

        audio.watch.parameters.push_back (parameter);
        audio.watch.first.push_back (parameter->getValue());
        audio.watch.moved.push_back (false);
    }
    auto* mm = juce::MessageManager::getInstance();
    std::atomic<bool> audioDone { false };
    int statesLoaded = 0;

    {
        BusyMessageThread busy (*hosted, options, audio, scenario);

        // The step-keys driver's lines: where the editor is, and when to play.
        if (options.scenario == "step-keys")
        {
            std::thread ([&audio, &busy, mm]
            {
                std::string line;

                while (std::getline (std::cin, line))
                {
                    if (line == "go")
                        audio.go.store (true);
                    else if (line == "where")
                        mm->callAsync ([&busy]
                        {
                            const auto r = busy.editorOnScreen();
                            std::cout << "rtcheck_host: editor at " << r.getX() << " " << r.getY() << " "
                                      << r.getWidth() << " " << r.getHeight() << std::endl;
                        });
                }

                audio.go.store (true);
            }).detach();
        }

        // Two host threads that save and load meanwhile, as a host's
        // autosave and an undo of the host's own would.
        std::vector<std::thread> hostThreads;

        if (options.scenario == "state")
        {
            const auto saved = hosted->saveState();

            for (int t = 0; t < 2; ++t)
                hostThreads.emplace_back ([&, t, saved]
                {
                    while (! audioDone.load())
                    {
                        juce::String loadError;

                        if (t == 0)
                            (void) hosted->saveState();
                        else if (hosted->loadState (saved, loadError))
                            ++statesLoaded;

                        std::this_thread::sleep_for (std::chrono::milliseconds (15));
                    }
                });
        }

        // A load locks the host's message thread: it keeps serving messages
        // until the host threads are done too.
        std::thread player ([&]
        {
            audio.run();
            audioDone.store (true);

            for (auto& t : hostThreads)
                t.join();

            mm->callAsync ([mm] { mm->stopDispatchLoop(); });
        });

        mm->runDispatchLoop();
        player.join();
    }

    hosted->instance().releaseResources();
    std::cout << "rtcheck_host: " << options.scenario << ": " << audio.blocksPlayed.load() << " blocks";

    if (options.scenario == "state")
        std::cout << ", " << statesLoaded << " state loads";

    std::cout << std::endl;

    if (! options.watched.isEmpty())
    {
        juce::StringArray unmoved;

        for (size_t i = 0; i < audio.watch.moved.size(); ++i)
            if (! audio.watch.moved[i])
                unmoved.add (options.watched[(int) i]);

        std::cout << "rtcheck_host: never moved: " << (unmoved.isEmpty() ? "none" : unmoved.joinIntoString (" ")) << std::endl;
    }

    hosted.reset();
    juce::Logger::setCurrentLogger (nullptr);
    return 0;
}
