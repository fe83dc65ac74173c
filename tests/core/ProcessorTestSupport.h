#pragma once

#include <gtest/gtest.h>

#include "core/PluginProcessor.h"
#include "parameters/ParameterIndices.h"

#include <memory>

namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace zqtest
{
// Runs the message loop of this (message) thread for a while, so timers fire.
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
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
    ~TestProcessor() override { getMainEngine().observer = nullptr; }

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
} // namespace zqtest
