#include "engine/RecorderEngine.h"
#include "engine/BlockPath.h"

#include "midifx/MidiRecData.h"

#include <cmath>

ZelQuin2_RecorderEngine::ZelQuin2_RecorderEngine (MidiRecData* recData) : model (recData)
{
    for (auto& t : takes)
        t.events.reset (new RecordedEvent[(size_t) takeCapacity]);
}

void ZelQuin2_RecorderEngine::recomputeTicksPerSample() noexcept
{
    ticksPerSample = ticksPerQuarter / (60.0 / juce::jmax (bpm, 10.0) * juce::jmax (sampleRate, 1000.0));
}

void ZelQuin2_RecorderEngine::prepare (double sr) noexcept
{
    sampleRate = sr;
    recomputeTicksPerSample();
}

ZQ_BLOCK_PATH void ZelQuin2_RecorderEngine::setTempo (double newBpm) noexcept
{
    bpm = newBpm;
    recomputeTicksPerSample();
}

bool ZelQuin2_RecorderEngine::tryHandOver() noexcept
{
    const juce::SpinLock::ScopedTryLockType stl (lock);
    if (! stl.isLocked())
        return false;

    activeIndex = 1 - activeIndex;
    activeTake().count = 0; // the old finished take is not handed out again
    handOverPending = false;
    if (model != nullptr)
        model->takeReady.store (true);
    return true;
}

ZQ_BLOCK_PATH void ZelQuin2_RecorderEngine::start() noexcept
{
    if (handOverPending)
        tryHandOver();

    if (model != nullptr && model->armed.load() && ! handOverPending)
    {
        model->takeReady.store (false);
        position = 0;
        placeOnBeats = true;
        auto& take = activeTake();
        take.count = 0;
        take.microsecondsPerQuarter = (int) (60000.0 / juce::jmax (bpm, 10.0) * 1000.0);
        for (auto& row : openCount)
            row.fill (0);

        const int bars = juce::jlimit (0, 128, model->recordLength.load());
        if (bars > 0)
        {
            const double e = (bars - 1) * ticksPerBar;
            noteOnEndTick = e + 0.9945 * ticksPerBar;
            stopTick = e + 0.9997 * ticksPerBar;
        }
        else
        {
            noteOnEndTick = 127.9945 * ticksPerBar;
            stopTick = 127.9999 * ticksPerBar;
        }
        recording = true;
    }

    recordingState.store (1);
}

void ZelQuin2_RecorderEngine::add (double tick, const juce::uint8* data, int size) noexcept
{
    auto& take = activeTake();
    const bool isOn = size == 3 && (data[0] & 0xf0) == 0x90 && data[2] > 0;
    const bool isOff = size == 3 && ((data[0] & 0xf0) == 0x80 || ((data[0] & 0xf0) == 0x90 && data[2] == 0));

    // Room is kept for the Note Offs of every note that could be open.
    const int limit = isOff ? takeCapacity : takeCapacity - 16 * 128;
    if (size < 1 || size > 3 || take.count >= limit)
        return;

    auto& e = take.events[(size_t) take.count++];
    e.tick = tick;
    e.size = (juce::uint8) size;
    for (int i = 0; i < size; ++i)
        e.bytes[i] = data[i];

    const int ch = data[0] & 0x0f;
    if (isOn)
    {
        ++openCount[(size_t) ch][data[1] & 0x7f];
        openTick[(size_t) ch][data[1] & 0x7f] = tick;
    }
    else if (isOff && openCount[(size_t) ch][data[1] & 0x7f] > 0)
    {
        --openCount[(size_t) ch][data[1] & 0x7f];
    }
}

void ZelQuin2_RecorderEngine::closeOpenNotes (double closeTick) noexcept
{
    for (int ch = 0; ch < 16; ++ch)
        for (int note = 0; note < 128; ++note)
            while (openCount[(size_t) ch][(size_t) note] > 0)
            {
                const juce::uint8 off[3] = { (juce::uint8) (0x80 | ch), (juce::uint8) note, 0 };
                const auto before = openCount[(size_t) ch][(size_t) note];
                add (juce::jmax (closeTick, openTick[(size_t) ch][(size_t) note] + 0.05), off, 3);
                if (openCount[(size_t) ch][(size_t) note] == before) // no room left
                    openCount[(size_t) ch][(size_t) note] = 0;
            }
}

ZQ_BLOCK_PATH void ZelQuin2_RecorderEngine::record (const juce::MidiBuffer& out, int n, double ppq) noexcept
{
    if (! recording)
    {
        finishTake();
        return;
    }

    const double f = ppq - std::floor (ppq);
    const double s = juce::jmax (sampleRate, 1000.0) / (juce::jmax (bpm, 1.0) / 60.0);
    if (placeOnBeats)
    {
        // The take counts from the beat the start lies in, or from the next
        // one when it starts just short of it (a host's rounded position), as
        // the re-alignment below places it: a take that began off its beat
        // would otherwise jump there at the first block past a tenth of a beat.
        placeOnBeats = false;
        position = juce::roundToInt ((f < 0.9 ? f : f - 1.0) * s);
    }
    else if (f > 0.1 && f < 0.9)
        position = juce::roundToInt (std::floor (position / s) * s + f * s);

    for (const auto meta : out)
    {
        if (! recording)
            break;

        // What plays in the moment before the next beat opens the take.
        const double t = juce::jmax (0, meta.samplePosition + position) * ticksPerSample;
        const bool isNoteOn = meta.numBytes == 3 && (meta.data[0] & 0xf0) == 0x90 && meta.data[2] > 0;

        if (t < stopTick)
        {
            if (! isNoteOn || t < noteOnEndTick)
                add (t, meta.data, meta.numBytes);
        }
        else
        {
            closeOpenNotes (std::floor (stopTick) - 10.0);
            recording = false;
        }
    }

    position += juce::jmax (n, 0);
}

ZQ_BLOCK_PATH void ZelQuin2_RecorderEngine::finishTake() noexcept
{
    if (handOverPending)
        tryHandOver();

    if (model == nullptr || ! model->armed.load())
        return;

    if (activeTake().count > 0 && ! handOverPending)
    {
        // The transport may stop with notes sounding: the take still ends each one.
        closeOpenNotes (position * ticksPerSample);
        handOverPending = true;
        tryHandOver();
        recordingState.store (0);
    }

    recording = false;
    model->armed.store (false);
    model->disarmedByRecorder.store (true);
}

void ZelQuin2_RecorderEngine::markStopped() noexcept
{
    if (handOverPending)
        tryHandOver();
    storeIfChanged (recordingState, 0);
}

bool ZelQuin2_RecorderEngine::copyFinishedTake (juce::MidiMessageSequence& destination) const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    destination.clear();

    if (model == nullptr || ! model->takeReady.load())
        return false;

    const auto& take = takes[(size_t) (1 - activeIndex)];
    destination.addEvent (juce::MidiMessage::tempoMetaEvent (take.microsecondsPerQuarter), 0.0);
    for (int i = 0; i < take.count; ++i)
    {
        const auto& e = take.events[(size_t) i];
        destination.addEvent (juce::MidiMessage (e.bytes, e.size, e.tick));
    }
    destination.updateMatchedPairs();
    return true;
}

void ZelQuin2_RecorderEngine::publishState()
{
    if (model != nullptr)
        model->recordingState = recordingState.load();
}
