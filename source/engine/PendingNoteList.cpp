#include "engine/PendingNoteList.h"

#include <cmath>

void PendingNoteList::append (const PendingNote& p) noexcept
{
    // Full only if something floods the list; the oldest note then ends now
    // rather than being forgotten with its Note Off.
    if (size == capacity)
        notes[0].remaining = juce::jmin (notes[0].remaining, 1);
    else
        notes[(size_t) size++] = p;
}

void PendingNoteList::addStepEvents (const std::vector<SeqStepEvent>& events, const TriggerState& trigger,
                                     int seqMode, double samplesPerTick, bool stepFired, int n) noexcept
{
    for (const auto& e : events)
    {
        const int offset = juce::jlimit (0, juce::jmax (0, n - 1), e.sampleOffset);

        if (e.note < 0 || n < 1 || e.lengthSamples < 0)
        {
            const bool running = ! trigger.enabled || (trigger.mode != 2 && trigger.runFlag);
            if (stepFired && running && size > 0 && notes[(size_t) size - 1].slide)
                notes[(size_t) size - 1].remaining += (int) (samplesPerTick * 120.0);
            continue;
        }

        int note = e.note;
        if (seqMode != euclidMode)
        {
            updateLengths (note, e.lengthSamples, offset, e.slide, n);
            if (note < 0)
                continue;
        }

        // A note that could not be tracked would never get its Note Off: drop it whole.
        if (size >= capacity || pendingOnCount >= capacity)
            continue;

        const float velocity = juce::jlimit (0.0f, 1.0f, std::isfinite (e.velocity) ? e.velocity : 0.0f);
        pendingOns[(size_t) pendingOnCount++] = { note & 0x7f, juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f)),
                                                      juce::jmin (offset, n - 1) };

        PendingNote p;
        p.note = note & 0x7f;
        p.velocity = velocity;
        p.remaining = offset + juce::jmax (minLength, e.lengthSamples - 5);
        p.slide = e.slide;
        p.channel = channel;
        p.id = e.id;
        append (p);
    }
}

void PendingNoteList::updateLengths (int& note, int length, int offset, bool slide, int n) noexcept
{
    for (int i = 0; i < size; ++i)
    {
        auto& p = notes[(size_t) i];

        if (! p.slide)
        {
            const int cutAt = juce::jmax (offset - 8, 0);
            p.remaining = p.remaining - n > 0 ? juce::jmin (n - 5, cutAt) : juce::jmin (p.remaining, cutAt);
        }
        else if (p.note == note)
        {
            // A tie: the sounding note takes the new note's length from the new
            // note's own offset, as a new note would.
            note = -1;
            p.remaining = offset + juce::jmax (minLength, length - 5);
            p.slide = slide;
        }
        else if (p.remaining >= length)
        {
            p.remaining = offset + length / 4;
        }
    }
}

void PendingNoteList::advance (std::vector<EndedNote>& ended, int n) noexcept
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
                ended.push_back ({ p.note, old >= 1 ? old - 1 : 0, p.id, p.channel });
        }
        else
        {
            notes[(size_t) kept++] = p;
        }
    }
    size = kept;
}

void PendingNoteList::listEndingAtNextStart (std::vector<EndedNote>& ending) const noexcept
{
    // A note with one sample left writes its Note Off at sample 0 of the next block.
    for (int i = 0; i < size; ++i)
        if (notes[(size_t) i].remaining == 1 && ending.size() < ending.capacity())
            ending.push_back ({ notes[(size_t) i].note, 0, notes[(size_t) i].id, notes[(size_t) i].channel });
}

void PendingNoteList::writeNoteOns (juce::MidiBuffer& out, int sampleBase) noexcept
{
    const auto status = (juce::uint8) (0x90 | statusChannel (channel));
    for (int i = 0; i < pendingOnCount; ++i)
    {
        const auto& on = pendingOns[(size_t) i];
        const juce::uint8 bytes[3] = { status, (juce::uint8) on.note, (juce::uint8) on.velocityByte };
        out.addEvent (bytes, 3, sampleBase + on.sample);
    }
    pendingOnCount = 0;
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
