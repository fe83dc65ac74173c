#include "RenderMidiIO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zqrender
{

namespace
{
// The largest input MIDI file the tool reads.
constexpr juce::int64 maxInputFileBytes = 256 * 1024 * 1024;

// Reads a standard MIDI file's bytes with every length checked. JUCE's own
// reader finds the end of a system exclusive message by looking for a status
// byte rather than by its stored length, so an empty one (F0 00) swallows the
// next event's time and turns its status into a note.
class SmfReader
{
public:
    SmfReader (const juce::uint8* data, size_t size) : bytes (data), end (data + size), at (data) {}

    bool read (juce::String& error)
    {
        // A RIFF file (RMID) holds the MIDI file in a chunk of its own.
        if (remaining() >= 12 && std::memcmp (at, "RIFF", 4) == 0)
        {
            const char header[] = "MThd";
            at = std::search (at, end, header, header + 4);
        }

        if (remaining() < 14 || std::memcmp (at, "MThd", 4) != 0)
            return fail ("it is not a standard MIDI file (no MThd header)", error);

        const auto headerLength = readBigEndian (at + 4, 4);
        if (headerLength < 6 || headerLength > remaining() - 8)
            return fail ("its header is cut short", error);

        const auto declaredTracks = (int) readBigEndian (at + 10, 2);
        timeFormat = (int) (juce::int16) readBigEndian (at + 12, 2);
        at += 8 + headerLength;

        if (timeFormat == 0 || (timeFormat < 0 && (timeFormat & 0xff) == 0))
            return fail ("its header gives no time division", error);

        for (int track = 0; track < declaredTracks && remaining() >= 8; )
        {
            const auto length = readBigEndian (at + 4, 4);
            const bool isTrack = std::memcmp (at, "MTrk", 4) == 0;
            at += 8;

            if (length > remaining())
                return fail ((isTrack ? "track " + juce::String (track + 1) : juce::String ("a chunk"))
                                 + " is cut short: it gives " + juce::String ((juce::int64) length) + " bytes and "
                                 + juce::String ((juce::int64) remaining()) + " follow", error);

            if (isTrack && ! readTrack (at, at + length, track + 1, error))
                return false;

            at += length;
            track += isTrack ? 1 : 0;
        }

        return true;
    }

    int timeFormat = 0;
    // Per track, in time order: at one tick Note Offs before Note Ons, else as written.
    std::vector<std::vector<std::pair<juce::uint64, juce::MidiMessage>>> tracks;

private:
    size_t remaining() const noexcept { return (size_t) (end - at); }

    static juce::uint32 readBigEndian (const juce::uint8* p, int count) noexcept
    {
        juce::uint32 value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 8) | p[i];
        return value;
    }

    static bool fail (const juce::String& why, juce::String& error)
    {
        error = why;
        return false;
    }

    // The data bytes that follow a status byte in a message of its own (not
    // a system exclusive or meta event).
    static int dataBytesOf (int status) noexcept
    {
        const int kind = status & 0xf0;
        return kind == 0xc0 || kind == 0xd0 || status == 0xf1 || status == 0xf3 ? 1
             : status == 0xf2 || status < 0xf0 ? 2 : 0;
    }

    bool readTrack (const juce::uint8* p, const juce::uint8* trackEnd, int number, juce::String& error)
    {
        auto& events = tracks.emplace_back();
        juce::uint64 tick = 0;
        int runningStatus = 0;
        juce::MemoryBlock pendingSysex;   // a system exclusive message sent in packets, not yet ended
        juce::uint64 pendingTick = 0;

        const auto whereIs = [&] (const juce::uint8* q) { return "track " + juce::String (number) + ", byte " + juce::String ((juce::int64) (q - bytes)); };
        const auto where = [&] { return whereIs (p); };
        // A message is passed on to the plug-in's host as it stands: one whose
        // data byte is over 127 is no message (JUCE's hosting takes a
        // controller's number as an index into a table of 130).
        const auto dataBytesFit = [&] (const juce::uint8* data, int count)
        {
            for (int i = 0; i < count; ++i)
                if (data[i] > 0x7f)
                    return fail (whereIs (data + i) + ": a data byte over 127 (0x"
                                     + juce::String::toHexString ((int) data[i]) + ")", error);
            return true;
        };
        const auto cutShort = [&] { return fail (where() + ": an event runs past the end of its track", error); };
        const auto variableLength = [&] (juce::uint32& value)
        {
            value = 0;
            for (int i = 0; i < 4; ++i)
            {
                if (p >= trackEnd)
                    return false;
                const auto byte = *p++;
                value = (value << 7) | (byte & 0x7fu);
                if ((byte & 0x80) == 0)
                    return true;
            }
            return false;
        };
        const auto add = [&events] (juce::uint64 when, const void* data, size_t size)
        {
            events.emplace_back (when, juce::MidiMessage (data, (int) size));
        };
        const auto endPendingSysex = [&]
        {
            if (pendingSysex.isEmpty())
                return;
            pendingSysex.append ("\xf7", 1);
            add (pendingTick, pendingSysex.getData(), pendingSysex.getSize());
            pendingSysex.reset();
        };

        while (p < trackEnd)
        {
            juce::uint32 delta = 0;
            if (! variableLength (delta))
                return cutShort();
            tick += delta;

            if (p >= trackEnd)
                return cutShort();

            int status = *p;
            if (status >= 0x80)
                ++p;
            else if (runningStatus != 0)
                status = runningStatus;
            else
                return fail (where() + ": a data byte where an event should start", error);

            if (status == 0xff)
            {
                if (p >= trackEnd)
                    return cutShort();
                const int type = *p++;
                juce::uint32 length = 0;
                if (! variableLength (length) || length > (size_t) (trackEnd - p))
                    return cutShort();
                p += length;
                endPendingSysex();
                runningStatus = 0;
                if (type == 0x2f)
                    break;
                continue;
            }

            if (status == 0xf0 || status == 0xf7)
            {
                juce::uint32 length = 0;
                if (! variableLength (length) || length > (size_t) (trackEnd - p))
                    return cutShort();
                runningStatus = 0;

                if (status == 0xf0 || pendingSysex.isEmpty())
                {
                    endPendingSysex();

                    if (status == 0xf7 && (length == 0 || p[0] != 0xf0))
                    {
                        // An escape: the bytes are sent as they are, when they make a
                        // message; a message of its own is whole, its data bytes data.
                        if (length > 0 && p[0] >= 0x80)
                        {
                            const auto needs = (juce::uint32) dataBytesOf (p[0]);
                            if (needs >= length)
                                return fail (where() + ": an escaped message is cut short", error);
                            if (! dataBytesFit (p + 1, (int) needs))
                                return false;
                            add (tick, p, length);
                        }
                        p += length;
                        continue;
                    }

                    // An escape that starts a system exclusive message is read as an F0 event,
                    // so that it ends in F7 too.
                    if (status == 0xf7)
                    {
                        ++p;
                        --length;
                    }

                    pendingSysex.append ("\xf0", 1);
                    pendingTick = tick;
                }

                // A packet that ends in F7 ends the message; one that does not goes on in the next.
                const bool ends = length > 0 && p[length - 1] == 0xf7;
                pendingSysex.append (p, ends ? length - 1 : length);
                p += length;
                if (ends)
                    endPendingSysex();
                continue;
            }

            endPendingSysex();
            const int dataBytes = dataBytesOf (status);

            if (dataBytes > trackEnd - p)
                return cutShort();
            if (! dataBytesFit (p, dataBytes))
                return false;

            juce::uint8 message[3] = { (juce::uint8) status, 0, 0 };
            std::memcpy (message + 1, p, (size_t) dataBytes);
            p += dataBytes;
            add (tick, message, (size_t) dataBytes + 1);

            // Channel messages set the running status, system common ones end it, real-time ones leave it.
            if (status < 0xf0)
                runningStatus = status;
            else if (status < 0xf8)
                runningStatus = 0;
        }

        endPendingSysex();

        std::stable_sort (events.begin(), events.end(), [] (const auto& a, const auto& b)
        {
            if (a.first != b.first)
                return a.first < b.first;
            return a.second.isNoteOff() && b.second.isNoteOn();
        });
        return true;
    }

    const juce::uint8* bytes;
    const juce::uint8* end;
    const juce::uint8* at;
};
} // namespace

bool readMidiInput (const juce::File& file, double bpm, double sampleRate,
                    std::vector<TimedMidi>& events, juce::String& error)
{
    if (file.isDirectory())
    {
        error = "it is a folder";
        return false;
    }

    if (! file.existsAsFile())
    {
        error = "no such file";
        return false;
    }

    if (file.getSize() > maxInputFileBytes)
    {
        error = "it is larger than " + juce::String (maxInputFileBytes / (1024 * 1024)) + " MB";
        return false;
    }

    juce::MemoryBlock contents;

    if (! file.loadFileAsData (contents))
    {
        error = "the file cannot be read";
        return false;
    }

    SmfReader reader (static_cast<const juce::uint8*> (contents.getData()), contents.getSize());

    if (! reader.read (error))
    {
        error = "not a readable MIDI file: " + error;
        return false;
    }

    const auto timeFormat = reader.timeFormat;
    const auto samplesPerQuarter = 60.0 * sampleRate / bpm;
    // SMPTE: frames per second (the high byte, negated) times ticks per frame.
    const auto ticksPerSecond = timeFormat < 0 ? (double) (-(timeFormat >> 8) * (timeFormat & 0xff)) : 0.0;
    events.clear();

    for (const auto& track : reader.tracks)
    {
        for (const auto& [tick, message] : track)
        {
            const auto when = timeFormat > 0 ? (double) tick / timeFormat * samplesPerQuarter
                                             : (double) tick / ticksPerSecond * sampleRate;

            if (std::isfinite (when) && when >= 0.0 && when < 9.0e18)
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
