#pragma once

#include <gtest/gtest.h>

#include "core/MessagePump.h"
#include "core/PluginProcessor.h"
#include "parameters/ParameterIndices.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

namespace zqtest
{
// Runs the message loop of this (message) thread for a while, so timers fire.
inline void pumpMessages (int milliseconds)
{
    runMessagesFor (milliseconds);
}

// Runs the message loop until the condition holds or the time runs out, so a
// test of what a delayed job does also holds on a slow, busy machine.
template <typename Condition>
bool pumpUntil (Condition condition, int maxMilliseconds = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        pumpMessages (2);
    }

    return true;
}

// Runs the host's part on a thread of its own while this, the message thread,
// keeps serving messages, as a plug-in's message thread does.
template <typename HostPart>
void onHostThread (HostPart&& hostPart)
{
    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        hostPart();
        done.store (true);
    });

    while (! done.load())
        pumpMessages (1);

    host.join();
}

struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> info;

    juce::Optional<PositionInfo> getPosition() const override { return info; }

    static FakePlayHead playing (double ppq = 0.0, double bpm = 120.0)
    {
        FakePlayHead head;
        PositionInfo p;
        p.setIsPlaying (true);
        p.setPpqPosition (ppq);
        p.setBpm (bpm);
        head.info = p;
        return head;
    }
};

inline juce::MidiMessage noteOn (int key, int velocity = 100, int channel = 1)
{
    return juce::MidiMessage::noteOn (channel, key, (juce::uint8) velocity);
}

inline juce::MidiMessage noteOff (int key, int channel = 1) { return juce::MidiMessage::noteOff (channel, key); }
inline juce::MidiMessage controller (int number, int value, int channel = 1)
{
    return juce::MidiMessage::controllerEvent (channel, number, value);
}
inline juce::MidiMessage programChange (int program, int channel = 1)
{
    return juce::MidiMessage::programChange (channel, program);
}

// Every event of a buffer as (sample position, raw bytes), for exact comparison.
using EventList = std::vector<std::pair<int, std::vector<juce::uint8>>>;

inline EventList eventsOf (const juce::MidiBuffer& midi)
{
    EventList out;

    for (const auto meta : midi)
        out.push_back ({ meta.samplePosition, std::vector<juce::uint8> (meta.data, meta.data + meta.numBytes) });

    return out;
}

inline std::pair<int, std::vector<juce::uint8>> event (int position, const juce::MidiMessage& m)
{
    return { position, std::vector<juce::uint8> (m.getRawData(), m.getRawData() + m.getRawDataSize()) };
}

// Watches the main engine from inside the processor: records what each block
// was handed and, by default, replaces the engine's own notes with scripted
// output so tests of the processor's MIDI handling see only what they set up.
struct EngineSeam : MainEngineObserver
{
    int prepareCount = 0;
    juce::dsp::ProcessSpec lastSpec { 0.0, 0, 0 };
    int blockCount = 0;
    int lastNumSamples = 0;
    bool lastHadPosition = false;
    int lastHostEventCount = 0;
    std::vector<MidiInputEvent> lastEvents;
    // Copied into the generated buffer of every block (events at or past the
    // block's end are left out).
    juce::MidiBuffer scriptedOutput;
    bool replaceEngineOutput = true;

    EngineSeam()
    {
        lastEvents.reserve (4096);
        scriptedOutput.ensureSize (4096);
    }

    void enginePrepared (const juce::dsp::ProcessSpec& spec) override
    {
        lastSpec = spec;
        ++prepareCount;
    }

    void blockProcessed (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& out,
                         const std::vector<MidiInputEvent>& events, bool hadPosition, int numSamples) override
    {
        ++blockCount;
        lastNumSamples = numSamples;
        lastHadPosition = hadPosition;
        lastHostEventCount = hostMidi.getNumEvents();
        lastEvents.clear();

        for (const auto& e : events)
            if (lastEvents.size() < lastEvents.capacity())
                lastEvents.push_back (e);

        if (replaceEngineOutput)
            out.clear();

        for (const auto meta : scriptedOutput)
            if (meta.samplePosition < numSamples)
                out.addEvent (meta.data, meta.numBytes, meta.samplePosition);
    }
};

struct TestProcessor : ZelQuintara2AudioProcessor
{
    TestProcessor() { getMainEngine().observer = &seam; }
    ~TestProcessor() override
    {
        // Before anything of the processor changes, as its own destructor does.
        holdMessageThreadForTeardown();
        getMainEngine().observer = nullptr;
    }

    EngineSeam seam;
};

// A fresh processor with no settings file left by an earlier test.
inline std::unique_ptr<TestProcessor> makeProcessor()
{
    PluginSettingState::getSettingsFile().deleteFile();
    return std::make_unique<TestProcessor>();
}

inline void runBlock (ZelQuintara2AudioProcessor& p, juce::MidiBuffer& midi, int numSamples)
{
    juce::AudioBuffer<float> audio (2, numSamples);
    audio.clear();
    p.processBlock (audio, midi);
}

inline int indexOf (const ZelQuintara2AudioProcessor& p, const char* id)
{
    return p.getParameterTable().indexOfId (id);
}

// Stands in for an open editor: records the commands posted to it.
struct FakeEditor : EditorCommandSink
{
    explicit FakeEditor (ZelQuintara2AudioProcessor& p) : processor (p) { processor.setEditorCommandSink (this); }
    ~FakeEditor() override { processor.setEditorCommandSink (nullptr); }

    void postEditorCommand (int command) override { commands.push_back (command); }

    ZelQuintara2AudioProcessor& processor;
    std::vector<int> commands;
};

// Every parameter at a legal value of its own, drawn from a fixed seed.
inline void randomiseEveryParameter (ZelQuintara2AudioProcessor& p, juce::int64 seed)
{
    juce::Random random (seed);
    const auto& table = p.getParameterTable();

    for (int i = 0; i < ZelQuintara2AudioProcessor::numParameters; ++i)
    {
        const auto range = table.getRange (i);
        p.setParameterByIndex (i, range.snapToLegalValue (range.convertFrom0to1 (random.nextFloat())));
    }

    // The snapshot and sequencer drawn select their rows, as the message
    // thread's next job does.
    p.getJobs().runNow (ZelQuintara2AudioProcessor::snapshotSelectionJob);
}

inline juce::MemoryBlock stateOf (ZelQuintara2AudioProcessor& p)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    return chunk;
}

inline void loadState (ZelQuintara2AudioProcessor& p, const juce::MemoryBlock& chunk)
{
    p.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

// A document framed as the host keeps it.
inline juce::MemoryBlock chunkOf (const juce::XmlElement& document)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (document, chunk);
    return chunk;
}

inline std::vector<float> parameterValues (const ZelQuintara2AudioProcessor& p)
{
    std::vector<float> values;

    for (int i = 0; i < ZelQuintara2AudioProcessor::numParameters; ++i)
        values.push_back (p.getParameterByIndex (i));

    return values;
}

// Whether any attribute anywhere in the element is a number that is not finite.
inline bool holdsNonFiniteNumber (const juce::XmlElement& e)
{
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (e);

    for (auto& attribute : attributes)
    {
        const auto text = attribute.value.toString().trim().toStdString();
        char* end = nullptr;
        const double value = std::strtod (text.c_str(), &end);

        if (! text.empty() && end == text.c_str() + text.size() && ! std::isfinite (value))
            return true;
    }

    for (auto* child : e.getChildIterator())
        if (holdsNonFiniteNumber (*child))
            return true;

    return false;
}

// Runs at once the jobs that hand incoming MIDI to the message thread, in the
// order the timer runs them, instead of waiting out their delays.
inline void runMidiInputJobs (ZelQuintara2AudioProcessor& p)
{
    for (int id : { ZelQuintara2AudioProcessor::noteEventsJob, ZelQuintara2AudioProcessor::controllerEventsJob,
                    ZelQuintara2AudioProcessor::stepRecordJob })
        p.getJobs().runNow (id);
}

// A processor whose first-load window has closed: every load is a later one.
inline void closeFirstLoadWindow (ZelQuintara2AudioProcessor& p)
{
    p.getJobs().runNow (ZelQuintara2AudioProcessor::firstLoadWindowJob);
}
} // namespace zqtest
