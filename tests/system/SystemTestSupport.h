#pragma once

#include "../core/ProcessorTestSupport.h"
#include "BusySystem.h"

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

// One output message at an absolute sample.
struct Message
{
    juce::int64 sample = 0;
    int status = 0, data1 = 0, data2 = 0;

    int kind() const noexcept { return status & 0xf0; }
    int channel() const noexcept { return status & 0x0f; }
    bool isNoteOn() const noexcept { return kind() == 0x90 && data2 > 0; }
    bool isNoteOff() const noexcept { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
};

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
// processor's deferred job and the rack's value listener.
inline void setRackOrder (ZelQuintara2AudioProcessor& p, const juce::String& order)
{
    p.getMidiFxTree().setProperty ("midifx_order", order, nullptr);
    pumpMessages (60);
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

// Every Note On needs a Note Off of its own, on its channel and key. A silence
// burst (Note Offs of keys 0 to 127 at one sample) ends the whole channel.
// Strictly, a key is never started while it sounds, and never ended while it
// does not, except inside a silence burst. A silenced note (a Note On of
// velocity 0, then its Note Off) is a pair of its own: harmless on a silent
// key, a fault on a sounding one, which it would end.
class NoteLedger
{
public:
    // The first breach of strict balance.
    struct Fault
    {
        juce::int64 sample = -1;
        int channel = 0, key = 0;
        juce::String what;

        bool happened() const noexcept { return what.isNotEmpty(); }
        juce::String describe() const
        {
            return what + " at sample " + juce::String (sample) + ", channel " + juce::String (channel + 1) + " key "
                 + juce::String (key);
        }
    };

    void add (const Message& m, bool transportStopped)
    {
        auto& count = open[(size_t) m.channel()][(size_t) (m.data1 & 0x7f)];
        auto& silenced = silent[(size_t) m.channel()][(size_t) (m.data1 & 0x7f)];
        bool stray = false;

        if (m.kind() == 0x90 && m.data2 == 0)
        {
            if (count > 0)
                strayNoteOff (m, "Note On of velocity 0 of a key sounding");
            ++silenced;
        }
        else if (m.isNoteOn())
        {
            if (count > 0 && stackedNoteOns++ == 0)
                firstStackedNoteOn = faultOf (m, "Note On of a key already sounding");
            ++count;
            ++noteOns;
            mostSounding = juce::jmax (mostSounding, sounding());
            if (transportStopped)
                ++noteOnsWhileStopped;
        }
        else if (m.isNoteOff())
        {
            if (count == 0 && silenced > 0)
                --silenced;
            else
                stray = count == 0;
            count = juce::jmax (0, count - 1);
        }

        // Track a run of Note Offs 0, 1, 2, ... at one sample on one channel;
        // its Note Offs of silent keys are stray only if the run breaks off.
        const bool continuesBurst = m.kind() == 0x80 && m.data1 == burstNext && m.sample == burstSample
                                    && m.channel() == burstChannel;
        if (continuesBurst)
            ++burstNext;
        else
        {
            settleBurst();
            if (m.kind() == 0x80 && m.data1 == 0)
            {
                burstNext = 1;
                burstSample = m.sample;
                burstChannel = m.channel();
            }
        }

        if (stray)
        {
            if (burstNext > 0)
            {
                if (burstStrays++ == 0)
                    firstBurstStray = m;
            }
            else
                strayNoteOff (m);
        }

        if (burstNext == 128)
        {
            open[(size_t) burstChannel].fill (0);
            silent[(size_t) burstChannel].fill (0);
            ++bursts;
            burstNext = -1;
            burstStrays = 0;
        }
    }

    // Ends a run of Note Offs that may still have been a burst.
    void finish() { settleBurst(); }

    int sounding() const noexcept
    {
        int total = 0;
        for (const auto& channel : open)
            for (auto c : channel)
                total += c;
        return total;
    }

    juce::String describeSounding() const
    {
        juce::String s;
        for (size_t ch = 0; ch < 16; ++ch)
            for (size_t key = 0; key < 128; ++key)
                if (open[ch][key] > 0)
                    s << "ch " << (int) ch + 1 << " key " << (int) key << " x" << open[ch][key] << "; ";
        return s;
    }

    int noteOns = 0, noteOnsWhileStopped = 0, bursts = 0, mostSounding = 0;
    int stackedNoteOns = 0, strayNoteOffs = 0;
    Fault firstStackedNoteOn, firstStrayNoteOff;

    // The earlier of the two kinds of fault.
    const Fault& firstFault() const noexcept
    {
        if (! firstStrayNoteOff.happened())
            return firstStackedNoteOn;
        if (! firstStackedNoteOn.happened())
            return firstStrayNoteOff;
        return firstStrayNoteOff.sample < firstStackedNoteOn.sample ? firstStrayNoteOff : firstStackedNoteOn;
    }

private:
    static Fault faultOf (const Message& m, const char* what) { return { m.sample, m.channel(), m.data1 & 0x7f, what }; }

    void strayNoteOff (const Message& m, const char* what = "Note Off of a key not sounding")
    {
        if (strayNoteOffs++ == 0)
            firstStrayNoteOff = faultOf (m, what);
    }

    void settleBurst()
    {
        if (burstStrays > 0)
        {
            strayNoteOff (firstBurstStray);
            strayNoteOffs += burstStrays - 1;
        }
        burstStrays = 0;
        burstNext = -1;
    }

    std::array<std::array<int, 128>, 16> open {}, silent {};
    int burstNext = -1, burstChannel = -1, burstStrays = 0;
    juce::int64 burstSample = -1;
    Message firstBurstStray;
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
