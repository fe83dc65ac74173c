#include "midifx/MidiFxNoteEchoEngine.h"
#include "engine/BlockPath.h"

#include "midifx/MidiFxNoteEchoData.h"

#include <algorithm>
#include <limits>

ZelMidiFX_NoteEchoEngine::ZelMidiFX_NoteEchoEngine (MidiFxNoteEchoData* model) : data (model)
{
    pending.reserve (maxPending);
    sounding.reserve (maxSounding);
    parents.reserve (maxParents);
}

void ZelMidiFX_NoteEchoEngine::reset()
{
    pending.clear();
    sounding.clear();
    parents.clear();
    serial = 0;
}

ZelMidiFX_NoteEchoEngine::Parent* ZelMidiFX_NoteEchoEngine::parentScheduledThisBlock (int eventId) noexcept
{
    for (auto& p : parents)
        if (p.scheduledThisBlock && p.eventId == eventId)
            return &p;
    return nullptr;
}

int ZelMidiFX_NoteEchoEngine::nextEchoId() noexcept
{
    // After the serials come round, one still sounding is skipped, so an
    // echo's Note Off never ends another echo.
    for (int tries = 0; tries <= (int) sounding.size(); ++tries)
    {
        ++serial;
        const int id = serial;
        if (std::none_of (sounding.begin(), sounding.end(), [id] (const SoundingEcho& e) { return e.echoId == id; }))
            break;
    }
    return serial;
}

float ZelMidiFX_NoteEchoEngine::echoTimeCurve (float x) noexcept
{
    static const float ln20 = std::log (20.0f);
    return (juce::dsp::FastMathApproximations::exp (ln20 * x) - 1.0f) / 19.0f;
}

int ZelMidiFX_NoteEchoEngine::baseDelay (double samplesPerBeat) const noexcept
{
    double d = 0.0;
    if (data->delaySync.load())
    {
        const float sixteenths = juce::jlimit (0.0f, 15.0f, std::trunc (data->delaySyncedTime.load())) + 1.0f;
        const float stretch = juce::jlimit (-1.0f, 1.0f, data->offset.value.load()) * 0.3333f + 1.0f;
        d = (double) sixteenths * (samplesPerBeat * 0.25) * (double) stretch;
    }
    else
    {
        const float x = juce::jlimit (0.0f, 1.0f, data->delayFreeTime.load());
        d = ((double) echoTimeCurve (x) * 9711.0 + 300.0) * 0.0001 * processSpec.sampleRate;
    }

    // Not finite (a NaN setting, no tempo) or absurdly long: the longest delay.
    if (! (d < (double) (1 << 30)))
        return 1 << 30;
    return juce::jmax (minDelay, (int) d);
}

void ZelMidiFX_NoteEchoEngine::schedule (int parentKey, float velocity, int note, int sampleOffset) noexcept
{
    appendIfRoom (pending, { parentKey, -1, velocity, note, 0, -sampleOffset });
}

void ZelMidiFX_NoteEchoEngine::processNotes (juce::MidiBuffer&, StepEvents& stepEvents, Notes& harmonyNotes,
                                             Notes& echoNotes, const juce::dsp::AudioBlock<float>&,
                                             const std::vector<MidiInputEvent>&, double samplesPerBeat, int,
                                             int blockLength)
{
    ranThisBlock = true;
    if (! data->onFlag.load())
        return;

    // An echo needs its parent's record to learn its length: a step event is
    // scheduled only when both lists have room, a harmony voice only when its
    // step event was scheduled in this block.
    for (const auto& e : stepEvents)
        if (isLive (e) && pending.size() < pending.capacity() && parents.size() < parents.capacity())
        {
            parentSerial = parentSerial == std::numeric_limits<int>::max() ? 0 : parentSerial + 1;
            parents.push_back ({ -e.sampleOffset, e.id, parentSerial, true });
            schedule (parentSerial, e.velocity, e.note, e.sampleOffset);
        }

    for (const auto& h : harmonyNotes)
        if (isLive (h))
            if (const auto* parent = parentScheduledThisBlock (h.parentId))
                schedule (parent->key, h.velocity, h.note, h.sampleOffset);

    if (! pending.empty())
    {
        playDueSteps (echoNotes, samplesPerBeat, blockLength);

        const int numRepeats = (int) juce::jlimit (0.0f, 7.0f, data->repeat.value.load()) + 1;
        pending.erase (std::remove_if (pending.begin(), pending.end(),
                                       [numRepeats] (const PendingEcho& r) { return r.repeatIndex >= numRepeats; }),
                       pending.end());
    }

    if (serial >= serialWrap)
        serial = 0;

    for (auto& p : parents)
        p.elapsed += blockLength;
    for (auto& s : sounding)
        s.elapsed += blockLength;
}

void ZelMidiFX_NoteEchoEngine::playDueSteps (Notes& echoNotes, double samplesPerBeat, int blockLength) noexcept
{
    const int delay = baseDelay (samplesPerBeat);
    const int numRepeats = (int) juce::jlimit (0.0f, 7.0f, data->repeat.value.load()) + 1;
    const int pitchStep = (int) juce::jlimit (-12.0f, 12.0f, data->pitch.value.load());

    // Each step's due time after the one before, once per block for every record.
    std::array<float, MidiFxNoteEchoData::numSteps> due {};
    for (int k = 0; k < juce::jmin (numRepeats, MidiFxNoteEchoData::numSteps); ++k)
    {
        const float shift = juce::jlimit (-1.0f, 1.0f, data->stepShift[(size_t) k].load());
        due[(size_t) k] = (float) delay * (shift * 0.3333f + 1.0f);
    }

    // At most one step of each record per block: with blocks longer than the
    // delay the later steps fall behind and play at the start of later blocks.
    for (auto& r : pending)
    {
        r.elapsed += blockLength;
        const int k = r.repeatIndex;
        if (k >= numRepeats)
            continue;

        // elapsed counts to the end of this block, so a step due exactly at
        // the next block's first sample waits for that block.
        const float threshold = due[(size_t) k];
        if ((float) r.elapsed <= threshold)
            continue;

        // An off step keeps its place in time and adds no pitch.
        if (data->stepOn[(size_t) k].load())
        {
            r.currentNote = juce::jlimit (0, 127, r.currentNote + pitchStep);

            if (sounding.size() < sounding.capacity() && echoNotes.size() < echoNotes.capacity())
            {
                const int echoId = nextEchoId();
                const int position = juce::jlimit (0, blockLength - 1, (int) threshold - r.elapsed + blockLength);
                const float velocity = juce::jlimit (0.001f, 1.0f, data->stepVelocity[(size_t) k].load() * r.velocity);
                echoNotes.push_back ({ echoId, position, velocity, r.currentNote });
                sounding.push_back ({ r.parentKey, r.parentLength, echoId,
                                      (int) ((float) r.elapsed - threshold - (float) blockLength) });
            }
        }

        r.repeatIndex += 1;
        r.elapsed -= delay;
    }
}

ZQ_BLOCK_PATH void ZelMidiFX_NoteEchoEngine::processNoteOffs (const std::vector<EndedNote>& endedNotes,
                                                std::vector<EchoEnd>& endedEchoes, int, int blockLength)
{
    for (const auto& ended : endedNotes)
    {
        for (auto p = parents.begin(); p != parents.end();)
        {
            if (p->eventId != ended.eventId)
            {
                ++p;
                continue;
            }

            const int length = juce::jmax (0, p->elapsed - blockLength + (int) ended.samplePosition);
            for (auto& s : sounding)
                if (s.parentKey == p->key)
                    s.parentLength = length;
            for (auto& r : pending)
                if (r.parentKey == p->key)
                    r.parentLength = length;
            p = parents.erase (p);
        }
    }

    // An echo that cannot be reported now (the list is full) stays for the next block.
    // One whose length runs out on the next block's first sample is reported
    // now, at blockLength: its Note Off, one sample earlier, belongs to this block.
    sounding.erase (std::remove_if (sounding.begin(), sounding.end(), [&] (const SoundingEcho& s)
    {
        if (s.parentLength < 0 || s.elapsed < s.parentLength || endedEchoes.size() >= endedEchoes.capacity())
            return false;
        endedEchoes.push_back ({ juce::jlimit (0, blockLength, s.parentLength - s.elapsed + blockLength), s.echoId });
        return true;
    }), sounding.end());

    if (! ranThisBlock || ! data->onFlag.load())
        endAllSounding (endedEchoes);

    // Not in the rack: a removed unit leaves nothing behind to play later.
    if (! ranThisBlock)
    {
        pending.clear();
        parents.clear();
    }
    storeIfChanged (ranThisBlock, false);

    for (auto& p : parents)
        p.scheduledThisBlock = false;
}

ZQ_BLOCK_PATH void ZelMidiFX_NoteEchoEngine::endAllSounding (std::vector<EchoEnd>& endedEchoes) noexcept
{
    size_t kept = 0;
    for (const auto& s : sounding)
    {
        if (endedEchoes.size() < endedEchoes.capacity())
            endedEchoes.push_back ({ 0, s.echoId });
        else
            sounding[kept++] = s;
    }
    sounding.resize (kept);
}

ZQ_BLOCK_PATH void ZelMidiFX_NoteEchoEngine::forgetParent (int parentId, std::vector<int>& cancelled) noexcept
{
    while (auto* parent = parentScheduledThisBlock (parentId))
    {
        const int key = parent->key;
        auto matches = [key] (const auto& r) { return r.parentKey == key; };
        parents.erase (parents.begin() + (parent - parents.data()));
        pending.erase (std::remove_if (pending.begin(), pending.end(), matches), pending.end());

        // Echoes of a parent born in this block can only have started in this block.
        sounding.erase (std::remove_if (sounding.begin(), sounding.end(), [&] (const SoundingEcho& s)
        {
            if (s.parentKey != key)
                return false;
            appendIfRoom (cancelled, (int) s.echoId);
            return true;
        }), sounding.end());
    }
}

void ZelMidiFX_NoteEchoEngine::aliasParent (int parentId, int intoId) noexcept
{
    for (auto& p : parents)
        if (p.scheduledThisBlock && p.eventId == parentId)
            p.eventId = intoId;
}
