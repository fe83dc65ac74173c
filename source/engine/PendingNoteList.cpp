#include "engine/PendingNoteList.h"
#include "engine/BlockPath.h"

#include <cmath>

ZQ_BLOCK_PATH void PendingNoteList::addStepEvents (const std::vector<SeqStepEvent>& events, const TriggerState& trigger,
                                     int seqMode, double samplesPerTick, int stepAt, int n, NoteOutput& output,
                                     std::vector<StepEventFate>& fates) noexcept
{
    for (const auto& e : events)
    {
        StepEventFate fate { e.id, -1 };
        const int offset = juce::jlimit (0, juce::jmax (0, n - 1), e.sampleOffset);

        if (e.note < 0 || n < 1 || e.lengthSamples < 0)
        {
            const bool running = ! trigger.enabled || (trigger.mode != 2 && trigger.runFlag);
            // A note that ends before the rest's sample is over, whatever the block size.
            if (stepAt >= 0 && running && size > 0 && notes[(size_t) size - 1].slide
                && notes[(size_t) size - 1].remaining > stepAt)
                notes[(size_t) size - 1].remaining += (int) (samplesPerTick * 120.0);
        }
        else
        {
            int note = e.note;
            const int tiedInto = seqMode != euclidMode ? updateLengths (note, e.lengthSamples, offset, e.slide) : -1;

            if (tiedInto >= 0)
            {
                fate.soundingId = tiedInto;
            }
            else if (size < capacity)
            {
                // A note that could not be tracked would never get its Note Off: it never starts.
                // One whose velocity byte rounds to 0 sounds nothing, but keeps its place for
                // its length, ties and the voices and echoes it carries.
                const float velocity = juce::jlimit (0.0f, 1.0f, std::isfinite (e.velocity) ? e.velocity : 0.0f);
                const int velocityByte = juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
                const auto token = velocityByte > 0 ? output.start (statusChannel (channel), note & 0x7f, velocityByte,
                                                                    juce::jmin (offset, n - 1), true)
                                                    : NoteOutput::Token {};
                if (token != 0 || velocityByte == 0)
                {
                    PendingNote p;
                    p.note = note & 0x7f;
                    p.velocity = velocity;
                    p.remaining = offset + juce::jmax (minLength, e.lengthSamples - 5);
                    p.slide = e.slide;
                    p.channel = channel;
                    p.id = e.id;
                    p.token = token;
                    notes[(size_t) size++] = p;
                    fate.soundingId = e.id;
                }
            }
        }

        if (fates.size() < fates.capacity())
            fates.push_back (fate);
    }
}

ZQ_BLOCK_PATH int PendingNoteList::updateLengths (int& note, int length, int offset, bool slide) noexcept
{
    cutBefore (offset);

    int tiedInto = -1;
    for (int i = 0; i < size; ++i)
    {
        auto& p = notes[(size_t) i];

        if (! p.slide)
            continue;
        if (p.note == note)
        {
            // A tie: the sounding note takes the new note's length from the new
            // note's own offset, as a new note would.
            note = -1;
            tiedInto = p.id;
            p.remaining = offset + juce::jmax (minLength, length - 5);
            p.slide = slide;
        }
        else if (p.remaining - offset >= length)
        {
            // It would outlast the new note (both counted from where that one
            // starts, whatever the block size): the two overlap by a quarter of it.
            p.remaining = offset + length / 4;
        }
    }
    return tiedInto;
}

void PendingNoteList::cutBefore (int offset) noexcept
{
    // A cut that falls before the block's start lands on its first sample.
    const int cutAt = juce::jmax (offset - cutGap, 0);
    for (int i = 0; i < size; ++i)
        if (! notes[(size_t) i].slide)
            notes[(size_t) i].remaining = juce::jmin (notes[(size_t) i].remaining, cutAt);
}

ZQ_BLOCK_PATH void PendingNoteList::advance (std::vector<EndedNote>& ended, int n) noexcept
{
    int kept = 0;
    for (int i = 0; i < size; ++i)
    {
        auto p = notes[(size_t) i];
        const int old = p.remaining;
        p.remaining = old - n;

        if (p.remaining <= 0)
        {
            if (ended.size() < ended.capacity())
                ended.push_back ({ p.note, old >= 1 ? old - 1 : 0, p.id, p.channel, p.token });
        }
        else
        {
            notes[(size_t) kept++] = p;
        }
    }
    storeIfChanged (size, kept);
}

ZQ_BLOCK_PATH void PendingNoteList::listEndingAtNextStart (std::vector<EndedNote>& ending) const noexcept
{
    // A note with one sample left writes its Note Off at sample 0 of the next block.
    for (int i = 0; i < size; ++i)
        if (notes[(size_t) i].remaining == 1 && ending.size() < ending.capacity())
            ending.push_back ({ notes[(size_t) i].note, 0, notes[(size_t) i].id, notes[(size_t) i].channel });
}

ZQ_BLOCK_PATH void PendingNoteList::endNotes (const std::vector<EndedNote>& ended, NoteOutput& output, int n) noexcept
{
    for (const auto& e : ended)
        output.end (statusChannel (e.channel), e.note & 0x7f, juce::jlimit (0, n - 1, (int) e.samplePosition), e.token);
}

ZQ_BLOCK_PATH int PendingNoteList::takeEventId() noexcept
{
    int id = nextEventId;
    for (int tries = 0; tries <= capacity; ++tries)
    {
        id = id + 1 > 4097 ? 0 : id + 1;
        bool inUse = false;
        for (int i = 0; i < size && ! inUse; ++i)
            inUse = notes[(size_t) i].id == id;
        if (! inUse)
            break;
    }
    nextEventId = id;
    return id;
}

void PendingNoteList::allNotesOff (juce::MidiBuffer& out, int channel, int samplePosition) noexcept
{
    const auto status = (juce::uint8) (0x80 | statusChannel (channel));
    for (int note = 0; note < 128; ++note)
    {
        const juce::uint8 bytes[3] = { status, (juce::uint8) note, 0 };
        out.addEvent (bytes, 3, samplePosition);
    }
}
