#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace zqrender
{

// A MIDI message at a sample of the render timeline.
struct TimedMidi
{
    juce::int64 sample = 0;
    juce::MidiMessage message;
};

static constexpr int outputTicksPerQuarter = 960;

// The longest render (--bars), and the longest a MIDI file holds: a file
// keeps the ticks from one event to the next in four bytes of seven bits
// (JUCE's writer drops what lies beyond), so the render behind an output file
// ends by 2^28 - 1 ticks. A render's ticks follow its bars alone (4/4 at the
// render tempo), whatever its tempo and rate.
static constexpr double maxRenderBars = 100000.0;
static constexpr double maxFileTicks = (double) ((1 << 28) - 1);
constexpr double outputTicksOf (double bars) { return bars * 4.0 * outputTicksPerQuarter; }
static constexpr int maxFileBars = (int) (maxFileTicks / outputTicksOf (1.0));

// A file's tempo is three bytes of microseconds per quarter note (JUCE's
// tempo event keeps only the low ones): 3.5763 bpm is the slowest it holds.
constexpr bool fileHoldsTempo (double bpm) { return 60.0e6 / bpm < 16777215.5; }

// Reads every track of a standard MIDI file into render-timeline events,
// in time order (at one tick, a track's Note Offs before its Note Ons, then
// tracks in file order). Tick times are placed by beat at the
// render tempo; SMPTE-timed files by their seconds. Meta events are left out.
// A system exclusive message is read by its stored length and always ends in
// F7: an empty one (F0 00) is F0 F7, one sent in packets (F0, then F7
// packets) is joined, and one whose packets stop short is ended with F7. An
// escape (F7 with a status byte first) is sent as it stands, but one that
// starts with F0 is read as the F0 event it holds. A message whose data
// byte is over 127, or an escaped one cut short, is no message: the file is
// refused.
// Returns false with a message when the file cannot be read.
bool readMidiInput (const juce::File& file, double bpm, double sampleRate,
                    std::vector<TimedMidi>& events, juce::String& error);

// One-track file (type 0), 960 ticks per quarter note, with tempo and 4/4 at
// the start; each event at its sample converted to ticks at the render tempo.
juce::MidiFile buildOutputFile (const std::vector<TimedMidi>& events, double bpm, double sampleRate);

// Writes "sample byte byte ...\n" with decimal numbers.
void writeTextLine (juce::OutputStream& out, const TimedMidi& event);

} // namespace zqrender
