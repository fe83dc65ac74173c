/*
 * Turns clock position into sequencer events: a call that gets past hasStepData appends one event,
 * either a built note or a no-note. processStep is the entry point. On a step boundary a group
 * repeating over clock steps holds its step, otherwise advanceStep takes the next index from
 * stepOrder; in other blocks only a running within-step group can sound. Both paths build their
 * note in buildStepEvent, which also uses up the group's entries. stepOrder, reverseRun and
 * subSteps carry over from call to call.
 */
#include "sequencers/Step16Engine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/EngineStepMath.h"
#include "sequencers/Step16SeqData.h"

using namespace EngineStepMath;

// The pointer is kept and read on later processStep calls, so the data must outlive the engine.
// stepOrder starts empty, which makes the first advanceStep fill it.
ZelQuin2_Step16Engine::ZelQuin2_Step16Engine (Step16SeqData* data) : patternData (data) {}

void ZelQuin2_Step16Engine::reset()
{
    subSteps.clear();
    refillStepOrder();
}

void ZelQuin2_Step16Engine::refillStepOrder() noexcept
{
    // The order and the direction flag change together: a fresh list runs forward, so a leftover
    // reverseRun would make the next reverse step play without turning.
    stepOrder.fillAscending (0);
    reverseRun = false;
}

// A muted step counts as active because it still takes up a clock step; with skip and resetOrder
// alone, advanceStep would have nothing to return.
bool ZelQuin2_Step16Engine::allStepsInactive (const Step16Snapshot& row) noexcept
{
    for (const auto& a : row.stepAction)
    {
        const int action = a.load();
        if (action != skip && action != resetOrder)
            return false;
    }
    return true;
}

bool ZelQuin2_Step16Engine::passesProbability (int step, const Step16Snapshot& row) noexcept
{
    const float r = drawUnit();
    // The comparison is strict, so a draw equal to the probability fails, and a probability of 0
    // does not pass on a draw of 0.
    return row.probability[(size_t) wrapStep (step)].load() > r;
}

ZQ_BLOCK_PATH int ZelQuin2_Step16Engine::advanceStep (int sampleOffset, const StepContext& c) noexcept
{
    for (;;)
    {
        if (allStepsInactive (c.row))
            return -1;
        if (stepOrder.empty())
            refillStepOrder();

        const int step = juce::jlimit (0, 15, stepOrder.front());
        int action = c.row.stepAction[(size_t) step].load();
        // Only the local copy of the action changes, so a skipped step plays on the way back but
        // is still passed over going forward.
        if (reverseRun && c.ctrl.step16ReverseSkip.load() >= 1 && action == skip)
            action = normal;

        bool anotherRound = false;
        int result = step;

        if (action == skip)
        {
            stepOrder.popFront();
            anotherRound = true;
        }
        else if (action == resetOrder)
        {
            // The next round refills the list and carries on from index 0 at the same boundary.
            // With resetOrder on index 4, the sequence is a four-step loop of 0, 1, 2, 3.
            stepOrder.clear();
            anotherRound = true;
        }
        else if (action == reverse && ! reverseRun)
        {
            // The backward run ends at index 1; the refill after it starts at 0.
            stepOrder.clear();
            // The turning step itself plays now; the list holds what follows. Reverse on index 3
            // gives 0, 1, 2, 3, 2, 1, then 0 again. On index 0 or 1 nothing is queued and the next
            // call refills.
            for (int s = step - 1; s >= 1; --s)
                stepOrder.push (s);
            // While this is set, another reverse step met on the way back falls to the last branch
            // and plays once.
            reverseRun = true;
        }
        else if (action >= 1 && action <= 3)
        {
            // The switch value 0 gives mode 1 (within the step) and 1 gives mode 2 (over clock
            // steps). Action 2 with switch 0 therefore starts three sub-steps, each a third of the
            // step.
            const int mode = juce::jlimit (1, 2, c.row.stepActDivMul[(size_t) step].load() + 1);
            subSteps.start (mode, ratchetCounts[(size_t) action - 1], step, sampleOffset, c.samplesPerTick,
                            c.stepTicks, c.blockLength);
            stepOrder.popFront();
        }
        else
        {
            subSteps.clear();
            stepOrder.popFront();
        }

        // Needed even though some step is active: resetOrder on index 0 returns to itself every
        // round and never reaches the others. The 129th round gives up.
        if (++roundCount > maxRounds)
            return -1;
        if (! anotherRound)
            return result;
    }
}

ZQ_BLOCK_PATH SeqStepEvent ZelQuin2_Step16Engine::buildStepEvent (int step, double samplesPerTick, int offset, bool& stepTick,
                                                    const StepContext& c)
{
    const auto& row = c.row;
    const auto& ctrl = c.ctrl;
    const auto s = (size_t) juce::jlimit (0, 15, step);
    const ModulationAt amount { *this, c.blockLength, offset };

    bool play = stepRange.contains (step);
    // While a within-step group runs, stepAtBoundary has already drawn for it. A step repeated
    // over clock steps draws here on each play.
    if (play && ! subSteps.runningWithinStep())
        play = passesProbability (step, row);

    const bool stepVelocity = ctrl.velocityGlobalStep.load();
    const bool stepGate = ctrl.gateGlobalStep.load();
    float velocity = stepVelocity ? row.velocity[s].load() : ctrl.velocity.value.load();
    float gate = stepGate ? row.gate[s].load() : ctrl.gate.value.load();
    float pitch = row.pitch[s].load();
    float octave = row.octave[s].load();
    float shift = ctrl.pitchShift.value.load();

    if (row.pitchMod[s].modActive.load())
        pitch = juce::jlimit (0.0f, 12.0f, roundHalfAway (pitch + 12.0f * (float) amount (row.pitchMod[s])));
    // Floor with a factor of 48.5 lets full modulation cross the whole range: -24 + 48.5 is 24.5,
    // which floors to 24. The octave's 4.5 does the same from -2 to 2.
    if (ctrl.pitchShift.mod.modActive.load())
        shift = juce::jlimit (-24.0f, 24.0f, std::floor (shift + 48.5f * (float) amount (ctrl.pitchShift.mod)));
    if (row.octaveMod[s].modActive.load())
        octave = juce::jlimit (-2.0f, 2.0f, std::floor (octave + 4.5f * (float) amount.firstSlot (row.octaveMod[s])));

    if (! stepVelocity && ctrl.velocity.mod.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount (ctrl.velocity.mod));
    else if (stepVelocity && row.velocityMod[s].source1.load() != 0)
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount.firstSlot (row.velocityMod[s]));

    if (! stepGate && ctrl.gate.mod.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount (ctrl.gate.mod));
    else if (stepGate && row.gateMod[s].modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount.firstSlot (row.gateMod[s]));

    const int length = lengthSamples (samplesPerTick, c.stepTicks, juce::jlimit (0.0f, 0.99f, gate));
    // Popped after the probability test above, which depends on the entries still pending.
    if (subSteps.mode != SubStepGroup::none)
        subSteps.popFront();

    return soundingEvent (play, offset, false, length, velocity, stepNote (pitch, octave, shift), stepTick);
}

ZQ_BLOCK_PATH void ZelQuin2_Step16Engine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                         int clockStep, double samplesPerTick, int barCount,
                                         std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                         int stepCounter, int resetPeriod, int snapshot,
                                         const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (clockStep, barCount);

    // Has to come before the context below, which dereferences both patternData and seqCtrl.
    if (! hasStepData (events, seqCtrl, patternData))
        return;

    const StepContext c { patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)], *seqCtrl, samplesPerTick,
                          stepTicks, blockLength };

    if (! stepTick)
    {
        // Between boundaries only a within-step group has anything to play.
        subSteps.playBetweenSteps (events, subStepPlayed, sampleOffset, blockLength, [&] (int offset)
        {
            return buildStepEvent (subSteps.step, samplesPerTick * subSteps.slotFraction, offset, stepTick, c);
        });
        return;
    }

    resetOnPeriod (stepCounter, resetPeriod);

    // A repeated step holds the sequence; no new step is chosen.
    auto holdStep = [this] { return juce::jlimit (0, 15, subSteps.step); };
    auto advance = [&]
    {
        // The round limit applies to one choice of step, so the count must not build up across
        // boundaries.
        roundCount = 0;
        return advanceStep (sampleOffset, c);
    };
    auto groupPlays = [&] (int s) { return passesProbability (s, c.row); };

    bool dropped = false;
    int step = subSteps.stepAtBoundary (holdStep, advance, groupPlays, dropped);
    // Stored before the early return, so the position moves on for a dropped group too, and
    // becomes -1 when no step was found.
    stepPosition.store (step);
    if (dropped || step < 0)
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    step = juce::jmin (step, 15);
    double eventSamplesPerTick = samplesPerTick;
    // A sub-step's length is worked out from its own slot: with three sub-steps, samplesPerTick
    // shrinks to a third.
    if (subSteps.runningWithinStep())
        eventSamplesPerTick *= subSteps.slotFraction;
    else if (c.row.stepAction[(size_t) step].load() == mute)
    {
        // A muted step uses up this boundary, unlike a skipped one, which advanceStep passes over
        // within the same call.
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    events.push_back (buildStepEvent (step, eventSamplesPerTick, sampleOffset, stepTick, c));
}
