#pragma once

#include "../core/ProcessorTestSupport.h"
#include "BusySystem.h"
#include "../support/NoteLedger.h"

#include <array>
#include <cmath>
#include <vector>

// The whole plug-in as a host drives it: parameters by ID, the rack order
// through its tree, a play head the test moves block by block, and the MIDI
// it writes with absolute sample positions.
namespace systest
{
using zqtest::pumpMessages;

using busysystem::fullRack;
using busysystem::fullRackReversed;

using Message = zqtest::NoteMessage;
using zqtest::NoteLedger;

// A play head whose position the test sets before each block.
struct HostPlayHead : juce::AudioPlayHead
{
    bool playing = true;
    double ppq = 0.0, bpm = 120.0;
    bool looping = false;
    double loopStart = 0.0, loopEnd = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo p;
        p.setIsPlaying (playing);
        p.setPpqPosition (ppq);
        p.setBpm (bpm);
        p.setIsLooping (looping);
        if (looping)
            p.setLoopPoints (LoopPoints { loopStart, loopEnd });
        return p;
    }
};

inline std::unique_ptr<ZelQuintara2AudioProcessor> makeSystem (double sampleRate = 48000.0, int maxBlock = 1024)
{
    PluginSettingState::getSettingsFile().deleteFile();
    auto p = std::make_unique<ZelQuintara2AudioProcessor>();
    p->prepareToPlay (sampleRate, maxBlock);
    return p;
}

inline void set (ZelQuintara2AudioProcessor& p, const juce::String& id, float plainValue)
{
    ASSERT_TRUE (busysystem::set (p, id, plainValue)) << id;
}

inline void route (ZelQuintara2AudioProcessor& p, const juce::String& valueId, int source, float depth)
{
    ASSERT_TRUE (busysystem::route (p, valueId, source, depth)) << valueId;
}

// The rack order as the rack panel writes it, handed to the audio side by the
// processor's deferred job, run here at once instead of after its delay.
inline void setRackOrder (ZelQuintara2AudioProcessor& p, const juce::String& order)
{
    p.getMidiFxTree().setProperty ("midifx_order", order, nullptr);
    p.getJobs().runNow (ZelQuintara2AudioProcessor::rackOrderJob);
}

// Runs one block at the play head's position and appends what the plug-in
// wrote; the play head is not moved.
struct BlockRunner
{
    explicit BlockRunner (ZelQuintara2AudioProcessor& proc, int maxBlock = 8192)
        : p (proc), audio (2, maxBlock)
    {
        midi.ensureSize (1 << 16);
        input.ensureSize (1 << 12);
        p.setPlayHead (&head);
    }

    ~BlockRunner() { p.setPlayHead (nullptr); }

    void process (int n)
    {
        juce::AudioBuffer<float> sized (audio.getArrayOfWritePointers(), 2, n);
        midi.clear();
        midi.addEvents (input, 0, n, 0);
        input.clear();
        p.processBlock (sized, midi);
    }

    void collect (std::vector<Message>& into) const
    {
        for (const auto meta : midi)
            into.push_back ({ now + meta.samplePosition, meta.data[0], meta.numBytes > 1 ? meta.data[1] : 0,
                              meta.numBytes > 2 ? meta.data[2] : 0 });
    }

    // A steadily playing host from the current position; returns the messages.
    std::vector<Message> play (juce::int64 samples, int blockSize)
    {
        std::vector<Message> out;
        for (juce::int64 done = 0; done < samples; done += blockSize)
        {
            const int n = (int) juce::jmin ((juce::int64) blockSize, samples - done);
            process (n);
            collect (out);
            advance (n);
        }
        return out;
    }

    void advance (int n)
    {
        now += n;
        if (head.playing)
            head.ppq += n * head.bpm / 60.0 / p.getProcessSpec().sampleRate;
    }

    ZelQuintara2AudioProcessor& p;
    HostPlayHead head;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::MidiBuffer input; // the host's MIDI for the next block, emptied by it
    juce::int64 now = 0;
};

inline std::vector<Message> noteOns (const std::vector<Message>& all)
{
    std::vector<Message> ons;
    for (const auto& m : all)
        if (m.isNoteOn())
            ons.push_back (m);
    return ons;
}
} // namespace systest
