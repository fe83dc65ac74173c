#include "FuzzSupport.h"

#include "engine/MainEngine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

// The fuzzer's bytes as a host session on the VST3 path: parameter changes,
// incoming MIDI of every kind and bytes that are none, play-head states
// (playing or stopped, any position, jumps, loops, tempo changes, no play head
// at all), block sizes 1 to 8,192, sample rates and state loads between
// blocks. Every block's output is checked: events inside the block and in
// time order, at most the VST3 wrapper's events, no Note On of velocity 0,
// strict note balance for the notes the plug-in makes (what thru passes on
// is the host's own), and once the host stops and lets go of its keys,
// everything ends within the silence countdown.
namespace
{
constexpr int maxBlock = 8192;
constexpr size_t maxSaves = 8;

// ZQ_FUZZ_TRACE=1 prints each block's MIDI in and out, to read a finding.
const bool tracing = std::getenv ("ZQ_FUZZ_TRACE") != nullptr;

struct PlayHead : juce::AudioPlayHead
{
    bool playing = false, looping = false, hasPosition = true, hasTempo = true;
    double ppq = 0.0, bpm = 120.0, loopStart = 0.0, loopEnd = 4.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo p;
        p.setIsPlaying (playing);
        if (hasPosition)
            p.setPpqPosition (ppq);
        if (hasTempo)
            p.setBpm (bpm);
        p.setIsLooping (looping);
        if (looping)
            p.setLoopPoints (LoopPoints { loopStart, loopEnd });
        return p;
    }
};

// Note counts per channel and key: the plug-in's own notes strictly, the
// messages that match what the host sent in the same block leniently.
class Ledger
{
public:
    void add (const juce::MidiMessage& m, bool passedOn, juce::int64 at)
    {
        if (! m.isNoteOnOrOff())
            return;

        const int channel = m.getChannel() - 1, key = m.getNoteNumber();

        // A host's bytes passed on as they came may hold a data byte over 127;
        // a note the plug-in writes itself never does.
        if (key > 127)
        {
            zqfuzz::check (passedOn, "a note with a data byte over 127 at sample " + juce::String (at) + ": "
                                         + juce::String::toHexString (m.getRawData(), m.getRawDataSize()));
            return;
        }

        auto& count = counts[(size_t) channel][(size_t) key];
        const bool inBurst = m.isNoteOff (false) && at == burstAt && channel == burstChannel && key == burstNext;

        if (m.isNoteOn())
        {
            zqfuzz::check (passedOn || count == 0, "a Note On of a key already sounding at sample " + juce::String (at)
                                                       + ": " + m.getDescription());
            ++count;
        }
        else if (count > 0)
        {
            --count;
        }
        else
        {
            // A burst of Note Offs of keys 0, 1, 2 ... at one sample ends a
            // whole channel: its Note Offs of silent keys are expected.
            zqfuzz::check (passedOn || inBurst || (key == 0 && m.isNoteOff (false)),
                           "a Note Off of a silent key at sample " + juce::String (at) + ": " + m.getDescription());
        }

        const bool burstGoesOn = m.isNoteOff (false) && (inBurst || key == 0);
        burstAt = burstGoesOn ? at : -1;
        burstChannel = channel;
        burstNext = key + 1;
    }

    juce::String describeSounding() const
    {
        juce::String s;
        for (size_t ch = 0; ch < 16; ++ch)
            for (size_t key = 0; key < 128; ++key)
                if (counts[ch][key] > 0)
                    s << "channel " << (int) ch + 1 << " key " << (int) key << " x" << counts[ch][key] << "; ";
        return s;
    }

    int sounding() const
    {
        int total = 0;
        for (auto& channel : counts)
            for (auto c : channel)
                total += c;
        return total;
    }

private:
    juce::int64 burstAt = -1;
    int burstChannel = -1, burstNext = -1;
    std::array<std::array<int, 128>, 16> counts {};
};

juce::MidiMessage drawMessage (FuzzedDataProvider& in)
{
    const int channel = in.ConsumeIntegralInRange (1, 16);
    const int key = in.ConsumeIntegralInRange (0, 127);

    switch (in.ConsumeIntegralInRange (0, 8))
    {
        case 0: return juce::MidiMessage::noteOn (channel, key, (juce::uint8) in.ConsumeIntegralInRange (0, 127));
        case 1: return juce::MidiMessage::noteOff (channel, key, (juce::uint8) in.ConsumeIntegralInRange (0, 127));
        case 2: return juce::MidiMessage::controllerEvent (channel, key, in.ConsumeIntegralInRange (0, 127));
        case 3: return juce::MidiMessage::pitchWheel (channel, in.ConsumeIntegralInRange (0, 16383));
        case 4: return juce::MidiMessage::programChange (channel, key);
        case 5: return juce::MidiMessage::channelPressureChange (channel, key);
        case 6: return juce::MidiMessage::aftertouchChange (channel, key, in.ConsumeIntegralInRange (0, 127));
        case 7:
        {
            // F0, up to 64 bytes of any value, F7 (an empty one too).
            auto bytes = in.ConsumeBytes<juce::uint8> (in.ConsumeIntegralInRange (0, 64));
            bytes.insert (bytes.begin(), 0xf0);
            bytes.push_back (0xf7);
            return juce::MidiMessage (bytes.data(), (int) bytes.size(), 0.0);
        }
        default:
        {
            // Bytes that are no message a device sends: data bytes alone, a
            // status byte without its data, system real-time bytes.
            auto bytes = in.ConsumeBytes<juce::uint8> (in.ConsumeIntegralInRange (1, 3));
            if (bytes.empty())
                bytes.push_back (0xf8);
            return juce::MidiMessage (bytes.data(), (int) bytes.size(), 0.0);
        }
    }
}

struct Session
{
    explicit Session (ZelQuintara2AudioProcessor& proc) : p (proc) { p.setPlayHead (&head); }
    ~Session() { p.setPlayHead (nullptr); }

    void play (FuzzedDataProvider& in)
    {
        for (int action = 0; action < 400 && in.remaining_bytes() > 0; ++action)
        {
            switch (in.ConsumeIntegralInRange (0, 11))
            {
                case 0:
                case 1:
                {
                    auto* parameter = p.getParameters()[in.ConsumeIntegralInRange (0, ZelQuintara2AudioProcessor::numParameters - 1)];
                    parameter->setValue (in.ConsumeProbability<float>());
                    if (tracing)
                        std::fprintf (stderr, "set %s %f\n", parameter->getName (64).toRawUTF8(), parameter->getValue());
                    break;
                }
                case 2:
                case 3:
                {
                    const auto m = drawMessage (in);
                    const int at = in.ConsumeIntegralInRange (0, maxBlock - 1);
                    input.addEvent (m, at);
                    break;
                }
                case 4: head.playing = in.ConsumeBool(); break;
                case 5: head.ppq = in.ConsumeFloatingPointInRange (-64.0, 100000.0); break;
                case 6: head.bpm = in.ConsumeFloatingPointInRange (1.0, 999.0); break;
                case 7:
                    head.looping = in.ConsumeBool();
                    head.loopStart = in.ConsumeFloatingPointInRange (-8.0, 64.0);
                    head.loopEnd = head.loopStart + in.ConsumeFloatingPointInRange (-1.0, 16.0);
                    break;
                case 8:
                    switch (in.ConsumeIntegralInRange (0, 2))
                    {
                        case 0: p.setPlayHead (in.ConsumeBool() ? nullptr : &head); break;
                        case 1: head.hasPosition = in.ConsumeBool(); break;
                        default: head.hasTempo = in.ConsumeBool(); break;
                    }
                    break;
                case 9:
                    // A save costs as much as hundreds of blocks under the
                    // sanitizers: a session saves a few times, not a hundred.
                    if (in.ConsumeBool() || states.empty())
                    {
                        if (states.size() < maxSaves)
                            states.push_back (zqfuzz::stateOf (p));
                    }
                    else
                        loadState (states[(size_t) in.ConsumeIntegralInRange<size_t> (0, states.size() - 1)]);
                    break;
                case 10: p.midiThruEnabled = in.ConsumeBool(); break;
                default: playBlock (in.ConsumeIntegralInRange (1, maxBlock)); break;
            }
        }

        finish();
    }

    void loadState (const juce::MemoryBlock& state)
    {
        p.setStateInformation (state.getData(), (int) state.getSize());
        zqfuzz::settle (p);
    }

    // The host stops and lets go of every key it holds; after the countdown
    // nothing sounds.
    void finish()
    {
        p.setPlayHead (&head);
        head.playing = false;
        head.hasPosition = head.hasTempo = true;
        playBlock (maxBlock); // what the host still had to send

        for (int channel = 0; channel < 16; ++channel)
            for (int key = 0; key < 128; ++key)
                for (int n = 0; n < held[(size_t) channel][(size_t) key]; ++n)
                    input.addEvent (juce::MidiMessage::noteOff (channel + 1, key), 0);

        const juce::int64 quiet = ZelQuin2_MainEngine::stopCountdownStart + 2 * maxBlock;

        for (juce::int64 played = 0; played < quiet; played += 512)
            playBlock (512);

        zqfuzz::check (ledger.sounding() == 0, "notes still sound after a stop and every key let go: " + ledger.describeSounding());
    }

    void playBlock (int n)
    {
        juce::AudioBuffer<float> audio (2, n);
        audio.clear();
        juce::MidiBuffer midi;
        // What the host sent, with where: a message the plug-in writes
        // itself may have the same bytes as one of the host's passed on later.
        std::multimap<std::vector<juce::uint8>, int> sent;

        for (const auto meta : input)
        {
            if (meta.samplePosition >= n)
                continue;

            midi.addEvent (meta.data, meta.numBytes, meta.samplePosition);
            sent.emplace (std::vector<juce::uint8> (meta.data, meta.data + meta.numBytes), meta.samplePosition);
            const auto m = meta.getMessage();

            // Garbage input can carry a key byte above 127: no key of ours.
            if (m.getRawDataSize() < 2 || m.getRawData()[1] > 127)
                continue;

            if (m.isNoteOn())
                ++held[(size_t) m.getChannel() - 1][(size_t) m.getNoteNumber()];
            else if (m.isNoteOff() && held[(size_t) m.getChannel() - 1][(size_t) m.getNoteNumber()] > 0)
                --held[(size_t) m.getChannel() - 1][(size_t) m.getNoteNumber()];
        }

        input.clear();

        if (tracing)
        {
            std::fprintf (stderr, "block at %lld of %d, %s at %.3f, %.1f bpm, thru %d\n", (long long) now, n,
                          head.playing ? "playing" : "stopped", head.ppq, head.bpm, (int) p.midiThruEnabled.load());
            trace ("in ", midi);
        }

        p.processBlock (audio, midi);

        if (tracing)
            trace ("out", midi);

        int count = 0, last = 0;

        for (const auto meta : midi)
        {
            const auto where = " at sample " + juce::String (meta.samplePosition) + " of a block of " + juce::String (n);
            zqfuzz::check (meta.samplePosition >= 0 && meta.samplePosition < n, "an event outside its block" + where);
            zqfuzz::check (meta.samplePosition >= last, "events out of time order" + where);
            last = meta.samplePosition;
            ++count;

            const auto m = meta.getMessage();
            // The host's message at this sample if there is one, else one
            // sent earlier in the block: nothing is passed on before it came.
            const auto [first, end] = sent.equal_range (std::vector<juce::uint8> (meta.data, meta.data + meta.numBytes));
            auto found = end;

            for (auto it = first; it != end; ++it)
                if (it->second == meta.samplePosition || (it->second < meta.samplePosition && found == end))
                    found = it;

            const bool passedOn = found != end;

            if (passedOn)
                sent.erase (found);

            zqfuzz::check (passedOn || ! (meta.numBytes == 3 && (meta.data[0] & 0xf0) == 0x90 && meta.data[2] == 0),
                           "a Note On of velocity 0" + where);
            ledger.add (m, passedOn, now + meta.samplePosition);
        }

        zqfuzz::check (count <= 2048, "more than 2,048 events in one block: " + juce::String (count));
        now += n;

        if (head.playing && head.hasTempo)
            head.ppq += n * head.bpm / 60.0 / sampleRate;

        zqfuzz::settle (p);
    }

    // Each message with its bytes: two descriptions alike may differ in them.
    static void trace (const char* way, const juce::MidiBuffer& midi)
    {
        for (const auto meta : midi)
            std::fprintf (stderr, "  %s %5d %s [%s]\n", way, meta.samplePosition, meta.getMessage().getDescription().toRawUTF8(),
                          juce::String::toHexString (meta.data, meta.numBytes).toRawUTF8());
    }

    ZelQuintara2AudioProcessor& p;
    PlayHead head;
    juce::MidiBuffer input;
    Ledger ledger;
    std::array<std::array<int, 128>, 16> held {};
    std::vector<juce::MemoryBlock> states;
    juce::int64 now = 0;
    double sampleRate = 48000.0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    FuzzedDataProvider in (data, size);

    // Each session in a fresh processor and settings of its own, at its own
    // rate: what one session leaves behind (notes the output still counts,
    // learned controllers) never decides another's, so a finding replays alone.
    const double rates[] = { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0, 22050.0, 8000.0 };
    const double rate = in.ConsumeBool() ? rates[in.ConsumeIntegralInRange (0, 6)]
                                         : in.ConsumeFloatingPointInRange (8000.0, 384000.0);
    const auto processor = zqfuzz::makeProcessor (juce::AudioProcessor::wrapperType_VST3, rate, maxBlock);
    auto& p = *processor;

    Session session (p);
    session.sampleRate = rate;
    session.play (in);
    return 0;
}
