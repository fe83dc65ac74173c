#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace zqtest
{
// One output message at an absolute sample.
struct NoteMessage
{
    juce::int64 sample = 0;
    int status = 0, data1 = 0, data2 = 0;

    int kind() const noexcept { return status & 0xf0; }
    int channel() const noexcept { return status & 0x0f; }
    bool isNoteOn() const noexcept { return kind() == 0x90 && data2 > 0; }
    bool isNoteOff() const noexcept { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
    bool isMutedNoteOn() const noexcept { return kind() == 0x90 && data2 == 0; }
};

// Every Note On needs a Note Off of its own, on its channel and key, and a key
// never starts again while it sounds. A silence burst (Note Offs of keys 0 to
// 127 at one sample) ends the whole channel, or, for a receiver that stacks
// the notes of a key pressed again, one note of each key. A Note On of
// velocity 0, which a receiver reads as a Note Off, starts a muted note whose
// own Note Off is expected too.
class NoteLedger
{
public:
    enum class Burst { endsChannel, endsOneNoteOfEachKey };

    explicit NoteLedger (Burst burstEnds = Burst::endsChannel) : burst (burstEnds) {}

    // The first breach of strict balance of one kind, for a report.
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

    void add (const NoteMessage& m, bool transportStopped)
    {
        const auto ch = (size_t) m.channel(), key = (size_t) (m.data1 & 0x7f);
        auto& count = open[ch][key];
        bool silentOff = false;

        if (m.isNoteOn())
        {
            if (count > 0 && stackedNoteOns++ == 0)
                firstStackedNoteOn = faultOf (m, "Note On of a key already sounding");
            ++count;
            ++noteOns;
            mostSounding = juce::jmax (mostSounding, sounding());
            if (transportStopped)
                ++noteOnsWhileStopped;
        }
        else if (m.isMutedNoteOn() && count == 0)
        {
            ++muted[ch][key];
        }
        else if (m.isNoteOff())
        {
            if (count > 0)
                --count;
            else if (muted[ch][key] > 0)
                --muted[ch][key];
            else
                silentOff = true;
        }

        silentNoteOffs += silentOff ? 1 : 0;

        // Track a run of Note Offs 0, 1, 2, ... at one sample on one channel;
        // its silent Note Offs count only if the run breaks off.
        const bool continuesBurst = m.kind() == 0x80 && m.data1 == burstNext && m.sample == burstSample
                                    && m.channel() == burstChannel;
        if (continuesBurst)
        {
            ++burstNext;
            silentInBurst += silentOff ? 1 : 0;
        }
        else
        {
            finish();
            if (m.kind() == 0x80 && m.data1 == 0)
            {
                burstNext = 1;
                burstSample = m.sample;
                burstChannel = m.channel();
                silentInBurst = silentOff ? 1 : 0;
            }
        }

        if (silentOff && ! firstSilentNoteOff.happened() && ! firstSilentInBurst.happened())
            (burstNext > 0 ? firstSilentInBurst : firstSilentNoteOff) = faultOf (m, "Note Off of a key not sounding");

        if (burstNext == 128)
        {
            if (burst == Burst::endsChannel)
            {
                open[(size_t) burstChannel].fill (0);
                muted[(size_t) burstChannel].fill (0);
            }
            ++bursts;
            burstNext = -1;
            silentNoteOffs -= silentInBurst;
            firstSilentInBurst = {};
        }
    }

    // Ends a run of Note Offs that may still have become a silence burst.
    void finish()
    {
        if (firstSilentInBurst.happened() && ! firstSilentNoteOff.happened())
            firstSilentNoteOff = firstSilentInBurst;
        firstSilentInBurst = {};
        burstNext = -1;
    }

    // Every message of a buffer whose first sample is `blockStart`.
    void add (const juce::MidiBuffer& buffer, juce::int64 blockStart = 0, bool transportStopped = false)
    {
        for (const auto meta : buffer)
            add ({ blockStart + meta.samplePosition, meta.data[0], meta.numBytes > 1 ? meta.data[1] : 0,
                   meta.numBytes > 2 ? meta.data[2] : 0 }, transportStopped);
    }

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
    // Strict balance: a Note On of a key that already sounds, and a Note Off
    // of a key that does not (outside a silence burst).
    int stackedNoteOns = 0, silentNoteOffs = 0;
    Fault firstStackedNoteOn, firstSilentNoteOff;

private:
    static Fault faultOf (const NoteMessage& m, const char* what)
    {
        return { m.sample, m.channel(), m.data1 & 0x7f, what };
    }

    Burst burst;
    Fault firstSilentInBurst;
    std::array<std::array<int, 128>, 16> open {}, muted {};
    int burstNext = -1, burstChannel = -1, silentInBurst = 0;
    juce::int64 burstSample = -1;
};
} // namespace zqtest
