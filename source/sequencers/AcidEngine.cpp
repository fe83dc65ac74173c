#include "sequencers/AcidEngine.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/AcidSeqData.h"

#include <cmath>

namespace
{
// Halves rounded up, as the Acid values are rounded.
double roundHalfUp (double x) noexcept { return std::floor (x + 0.5); }
float roundHalfUp (float x) noexcept { return std::floor (x + 0.5f); }

// A stored integer-valued float that may come from outside data.
int truncated (double v, int lo, int hi) noexcept
{
    if (! std::isfinite (v))
        return lo;
    return (int) juce::jlimit ((double) lo, (double) hi, std::trunc (v));
}
} // namespace

void ZelQuin2_AcidEngine::OffsetList::popFront() noexcept
{
    if (size == 0)
        return;
    for (int i = 1; i < size; ++i)
        items[(size_t) i - 1] = items[(size_t) i];
    --size;
}

void ZelQuin2_AcidEngine::OffsetList::fillAscending() noexcept
{
    for (int i = 0; i < 16; ++i)
        items[(size_t) i] = i;
    size = 16;
}

ZelQuin2_AcidEngine::ZelQuin2_AcidEngine (AcidSeqData* data) : patternData (data) {}

void ZelQuin2_AcidEngine::reset()
{
    forwardOrder.size = 0;
    backwardOrder.size = 0;
}

void ZelQuin2_AcidEngine::refillStepOrder() noexcept
{
    forwardOrder.fillAscending();
    backwardOrder.fillAscending();
}

void ZelQuin2_AcidEngine::refillShuffleOrder (int count)
{
    count = juce::jlimit (1, 16, count);
    for (int i = 0; i < count; ++i)
        shuffleOrder[(size_t) i] = i;
    shuffleSize = count;

    // Seeded from the engine's own generator: no system call on the audio
    // thread, and a seeded engine shuffles the same way every time.
    shuffler.seed ((std::mt19937::result_type) (juce::uint32) random.nextInt());
    for (int i = count - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int> pick (0, i);
        std::swap (shuffleOrder[(size_t) i], shuffleOrder[(size_t) pick (shuffler)]);
    }
}

bool ZelQuin2_AcidEngine::isInWindow (int step, int start, int count) noexcept
{
    if (count >= 16)
        return true;
    for (int i = 0; i < count; ++i)
        if (step == (start + i) % 16)
            return true;
    return false;
}

int ZelQuin2_AcidEngine::advanceStep (int direction, int start, int count)
{
    start = juce::jlimit (0, 15, start);
    count = juce::jlimit (1, 16, count);
    const bool pingPong = direction == 2 || direction == 3;

    // Each pass uses up at least one offset, so two refills bound the loop.
    for (int guard = 0; guard < 64; ++guard)
    {
        if (pingPong ? (forwardOrder.empty() && backwardOrder.empty()) : forwardOrder.empty())
            refillStepOrder();

        int step = -1;
        cursorOnBackward = false;

        switch (direction)
        {
            case 0:
                if (forwardOrder.empty())
                    return -1;
                step = (start + forwardOrder.front()) % 16;
                break;
            case 1:
                if (forwardOrder.empty())
                    return -1;
                step = (start - forwardOrder.front() + 15 + 16) % 16;
                break;
            case 2:
            case 3:
                if (! forwardOrder.empty())
                    step = (start + forwardOrder.front()) % 16;
                else if (! backwardOrder.empty())
                {
                    cursorOnBackward = true;
                    step = (start - backwardOrder.front() + 15 + 16) % 16;
                }
                else
                    return -1;
                break;
            case 4:
            {
                bool accepted = false;
                for (int draw = 0; draw < 256 && ! accepted; ++draw)
                {
                    step = (start + random.nextInt (count)) % 16;
                    accepted = isInWindow (step, start, count);
                }
                if (! accepted)
                    return -1;
                break;
            }
            case 5:
            {
                if (shuffleSize == 0)
                {
                    refillShuffleOrder (count);
                    return -1;
                }
                bool accepted = false;
                for (int pick = 0; pick < 256 && ! accepted; ++pick)
                {
                    step = (start + shuffleOrder[(size_t) --shuffleSize]) % 16;
                    if (shuffleSize == 0)
                        refillShuffleOrder (count);
                    accepted = isInWindow (step, start, count);
                }
                if (! accepted)
                    return -1;
                break;
            }
            default:
                return -1;
        }

        step = juce::jlimit (-1, 15, step);

        const bool rejected = (direction == 2 && forwardOrder.empty()
                               && (step == start || step == (start + count - 1) % 16))
                              || (count != 16 && ! isInWindow (step, start, count));

        if (step >= 0)
        {
            if (cursorOnBackward)
                backwardOrder.popFront();
            else
                forwardOrder.popFront();
        }

        if (step < 0 || ! rejected)
            return step;
    }

    return -1;
}

double ZelQuin2_AcidEngine::amountOf (int s1, float d1, int s2, float d2) const noexcept
{
    return getModulationAmount (currentBlockLength, s1, d1, s2, d2, currentSampleOffset);
}

double ZelQuin2_AcidEngine::amountOf (const ModulatedValue& v) const noexcept
{
    return amountOf (v.mod.source1.load(), v.mod.depth1.load(), v.mod.source2.load(), v.mod.depth2.load());
}

void ZelQuin2_AcidEngine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                       int clockStep, double samplesPerTick, int barCount,
                                       std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                       int stepCounter, int resetPeriod, int snapshot,
                                       const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (subStepPlayed, clockStep, barCount);

    if (! beginsStep (events, stepTick, seqCtrl, patternData))
        return;

    // Unlike the other engines, Acid does not start over on step 0.
    if (resetPeriod > 0 && stepCounter > 0 && stepCounter % resetPeriod == 0)
        reset();

    currentBlockLength = blockLength;
    currentSampleOffset = sampleOffset;

    const auto& ctrl = *seqCtrl;
    double direction = ctrl.direction.value.load();
    double start = ctrl.startStep.value.load();
    double size = ctrl.size.value.load();

    if (ctrl.direction.mod.modActive.load())
        direction = juce::jlimit (0.0, 5.0, roundHalfUp (direction + 5.0 * amountOf (ctrl.direction)));
    if (ctrl.startStep.mod.modActive.load())
        start = juce::jlimit (0.0, 15.0, roundHalfUp (start + 15.0 * amountOf (ctrl.startStep)));
    if (ctrl.size.mod.modActive.load())
        size = juce::jlimit (0.0, 15.0, roundHalfUp (size + 15.0 * amountOf (ctrl.size)));

    const int step = advanceStep (truncated (direction, 0, 5), truncated (start, 0, 15), truncated (size + 1.0, 1, 16));
    stepPosition.store (step);

    if (step < 0)
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    const auto& row = patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)];
    const auto s = (size_t) step;
    const auto slot1 = 2 * s, slot2 = 2 * s + 1;

    if (! row.on[s].load())
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    double p = row.probability[s].load();
    if (row.onModActive[s].load())
        p = juce::jlimit (0.0, 1.0, roundHalfUp (p + amountOf (row.onSource[slot1].load(), row.onDepth[slot1].load(),
                                                               row.onSource[slot2].load(), row.onDepth[slot2].load())));

    if (! (p >= 1.0) && ! (p > (double) drawUnit()))
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    float pitch = row.pitch[s].load();
    float octave = row.octave[s].load();
    float accentSwitch = row.accent[s].load() > 0.5f ? 1.0f : 0.0f;
    float slideSwitch = row.slide[s].load() > 0.5f ? 1.0f : 0.0f;
    float velocity = ctrl.velocity.value.load();
    float gate = ctrl.gate.value.load();
    float accentAmount = ctrl.accent.value.load();
    float pitchShift = ctrl.pitchShift.value.load();

    auto stepAmount = [&] (const std::atomic<int>* src, const std::atomic<float>* dep)
    {
        return (float) amountOf (src[slot1].load(), dep[slot1].load(), src[slot2].load(), dep[slot2].load());
    };

    if (row.pitchModActive[s].load())
        pitch = juce::jlimit (0.0f, 12.0f, roundHalfUp (pitch + 12.0f * stepAmount (row.pitchSource, row.pitchDepth)));
    if (ctrl.pitchShift.mod.modActive.load())
        pitchShift = juce::jlimit (-24.0f, 24.0f, std::floor (pitchShift + 48.5f * (float) amountOf (ctrl.pitchShift)));
    if (row.octaveModActive[s].load())
        octave = juce::jlimit (-2.0f, 2.0f, std::floor (octave + 4.5f * stepAmount (row.octaveSource, row.octaveDepth)));
    if (ctrl.velocity.mod.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amountOf (ctrl.velocity));
    if (ctrl.gate.mod.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amountOf (ctrl.gate));
    if (ctrl.accent.mod.modActive.load())
        accentAmount = juce::jlimit (0.0f, 1.0f, accentAmount + (float) amountOf (ctrl.accent));
    if (row.accentModActive[s].load())
        accentSwitch = juce::jlimit (0.0f, 1.0f, roundHalfUp (accentSwitch + stepAmount (row.accentSource, row.accentDepth)));
    if (row.slideModActive[s].load())
        slideSwitch = juce::jlimit (0.0f, 1.0f, roundHalfUp (slideSwitch + stepAmount (row.slideSource, row.slideDepth)));

    gate = juce::jlimit (0.0f, 0.99f, gate);
    const bool slide = slideSwitch > 0.5f;
    const double lengthReal = samplesPerTick * stepTicks * (slide ? 1.25 : (double) gate);
    const int lengthSamples = std::isfinite (lengthReal) ? (int) juce::jlimit (-1.0, 1.0e9, lengthReal) : 0;

    if (accentSwitch > 0.5f)
        velocity = (float) ((1.0 - (double) velocity) * (double) accentAmount + (double) velocity);

    const int note = juce::jlimit (0, 127, 48 + truncated (pitch, 0, 12)
                                               + truncated ((double) octave * 12.0, -24, 24)
                                               + truncated (pitchShift, -1000, 1000));

    if (velocity > 0.0f && lengthSamples > 0)
    {
        SeqStepEvent e;
        e.sampleOffset = sampleOffset;
        e.slide = slide;
        e.lengthSamples = lengthSamples;
        e.velocity = velocity;
        e.note = note;
        events.push_back (e);
    }
    else
    {
        events.push_back (SeqStepEvent::noNote());
    }
}
