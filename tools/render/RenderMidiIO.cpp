#include "RenderMidiIO.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zqrender
{

bool readMidiInput (const juce::File& file, double bpm, double sampleRate,
                    std::vector<TimedMidi>& events, juce::String& error)
{
    juce::FileInputStream stream (file);

    if (! stream.openedOk())
    {
        error = "cannot open " + file.getFullPathName();
        return false;
    }

    juce::MidiFile midiFile;

    if (! midiFile.readFrom (stream, false))
    {
        error = file.getFullPathName() + " is not a readable MIDI file";
        return false;
    }

    const auto timeFormat = midiFile.getTimeFormat();

    if (timeFormat < 0)
        midiFile.convertTimestampTicksToSeconds();

    const auto samplesPerQuarter = 60.0 * sampleRate / bpm;
    events.clear();

    for (int t = 0; t < midiFile.getNumTracks(); ++t)
    {
        for (const auto* holder : *midiFile.getTrack (t))
        {
            const auto& message = holder->message;

            if (message.isMetaEvent())
                continue;

            const auto when = timeFormat > 0 ? message.getTimeStamp() / timeFormat * samplesPerQuarter
                                             : message.getTimeStamp() * sampleRate;

            if (! std::isfinite (when) || when < 0.0)
                continue;

            events.push_back ({ (juce::int64) std::llround (when), message });
        }
    }

    std::stable_sort (events.begin(), events.end(),
                      [] (const TimedMidi& a, const TimedMidi& b) { return a.sample < b.sample; });
    return true;
}

juce::MidiFile buildOutputFile (const std::vector<TimedMidi>& events, double bpm, double sampleRate)
{
    const auto ticksPerSample = outputTicksPerQuarter * bpm / (60.0 * sampleRate);

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) std::lround (60.0e6 / bpm)), 0.0);
    track.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0.0);

    // Ties keep the order in which the plug-in wrote them.
    for (const auto& e : events)
    {
        auto message = e.message;
        message.setTimeStamp ((double) std::llround ((double) std::max<juce::int64> (e.sample, 0) * ticksPerSample));
        track.addEvent (message);
    }

    juce::MidiFile file;
    file.setTicksPerQuarterNote (outputTicksPerQuarter);
    file.addTrack (track);
    return file;
}

void writeTextLine (juce::OutputStream& out, const TimedMidi& event)
{
    // Formatted in place: a long render writes millions of these.
    char text[24];
    auto written = std::to_chars (text, text + sizeof (text), event.sample);
    out.write (text, (size_t) (written.ptr - text));

    const auto* bytes = event.message.getRawData();

    for (int i = 0; i < event.message.getRawDataSize(); ++i)
    {
        text[0] = ' ';
        written = std::to_chars (text + 1, text + sizeof (text), (int) bytes[i]);
        out.write (text, (size_t) (written.ptr - text));
    }

    out.writeByte ('\n');
}

} // namespace zqrender
