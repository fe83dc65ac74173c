#pragma once

#include "HostedPlugin.h"
#include "SimulatedTransport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace zqeditorhost
{

// The hosted plug-in with its editor in a top-level window, played on a
// running transport by a thread of its own, as a host's audio thread would.
class HostedEditorSession : private juce::Thread
{
public:
    struct Options
    {
        double sampleRate = 48000.0;
        int blockSize = 512;
        double bpm = 120.0;
        bool playing = false;
        juce::File pluginFile;   // loaded again for a second instance
    };

    HostedEditorSession (std::unique_ptr<zqrender::HostedPlugin> plugin, Options options);
    ~HostedEditorSession() override;

    // Answers one command line; "" for an unknown command.
    juce::String handle (const juce::String& line);

private:
    void run() override;
    void openEditor();
    juce::String windowLine (int number) const;
    juce::String takeMidi();

    class Window;

    // More instances with their editors open, as on other tracks of a host:
    // each in a window of its own, all on this one message thread.
    juce::String instancesCommand (const juce::String& command, const juce::String& argument);
    juce::String openInstance (juce::Point<int> topLeft);
    Window* windowOf (int number) const;
    juce::AudioPluginInstance* instanceOf (int number);

    std::unique_ptr<zqrender::HostedPlugin> hosted;
    Options options;
    std::unique_ptr<Window> window;

    struct OtherInstance
    {
        std::unique_ptr<zqrender::HostedPlugin> plugin;
        std::unique_ptr<Window> window;
    };

    // Instance n (from 1) in others[n - 1]; a closed one leaves its slot
    // empty, so the numbers of the others stay.
    std::vector<OtherInstance> others;
    // When the editor was last asked for (steady-clock seconds).
    double editorOpened = 0.0;

    std::mutex midiLock;
    std::vector<juce::String> playedMidi;
    // MIDI sent to the plug-in, delivered at the start of the next block.
    std::vector<juce::MidiMessage> pendingInput;
    std::atomic<bool> transportRunning { false };
};

} // namespace zqeditorhost
