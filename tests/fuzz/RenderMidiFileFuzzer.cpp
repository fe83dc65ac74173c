#include "FuzzSupport.h"

#include "RenderMidiIO.h"

#include <algorithm>

// A MIDI file given to the render tool: the events it reads lie on the
// timeline in time order, every system exclusive message ends in F7, every
// other message is whole with data bytes of at most 127, and
// they write into the output file and read back. (An escape is sent as it
// stands, an FF too: so a kept meta event's bytes are no fault.)
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    zqfuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace zqrender;
    const auto file = zqfuzz::writeScratchFile (data, size, "input.mid");

    // The tempo and rate from the last byte: the placing must hold for any.
    const double bpms[] = { 120.0, 1.0, 999.0, 87.3 };
    const double rates[] = { 48000.0, 8000.0, 192000.0, 44100.0 };
    const int pick = size > 0 ? data[size - 1] : 0;
    const double bpm = bpms[pick & 3], rate = rates[(pick >> 2) & 3];

    std::vector<TimedMidi> events;
    juce::String error;

    if (! readMidiInput (file, bpm, rate, events, error))
        return 0;

    for (size_t i = 0; i < events.size(); ++i)
    {
        const auto& e = events[i];
        zqfuzz::check (e.sample >= 0, "an event before the timeline starts");
        zqfuzz::check (i == 0 || events[i - 1].sample <= e.sample, "events out of time order");

        if (e.message.isSysEx())
            zqfuzz::check (e.message.getRawData()[e.message.getRawDataSize() - 1] == 0xf7,
                           "a system exclusive message that does not end in F7");

        // What the plug-in's host is handed: a channel or system common
        // message whole, its data bytes at most 127.
        const auto* raw = e.message.getRawData();
        const int status = raw[0];
        const int dataBytes = status < 0xf0 ? ((status & 0xe0) == 0xc0 ? 1 : 2)
                            : status == 0xf1 || status == 0xf3 ? 1 : status == 0xf2 ? 2 : 0;
        zqfuzz::check (e.message.getRawDataSize() > dataBytes, "a message cut short");
        for (int b = 1; b <= dataBytes; ++b)
            zqfuzz::check (raw[b] <= 0x7f, "a data byte over 127 passed on");
    }

    // Written out, as a render writes what the plug-in played: only what a
    // render of under 2^31 output ticks could hold (JUCE's writer keeps ticks
    // in an int; longer renders are a matter of their own).
    const auto ticksPerSample = outputTicksPerQuarter * bpm / (60.0 * rate);
    events.erase (std::remove_if (events.begin(), events.end(),
                                  [&] (const TimedMidi& e) { return (double) e.sample * ticksPerSample >= 2.0e9; }),
                  events.end());
    const auto output = buildOutputFile (events, bpm, rate);
    juce::MemoryOutputStream written;
    zqfuzz::check (output.writeTo (written), "the output file could not be written");
    juce::MemoryInputStream in (written.getData(), written.getDataSize(), false);
    juce::MidiFile back;
    zqfuzz::check (back.readFrom (in), "the output file does not read back");
    return 0;
}
