/*
 * Turns clock calls into note events for one row of a sixteen-step pattern. processStep is the
 * entry: between step boundaries it plays sub-steps still waiting, and on a boundary it holds the
 * running group or advances to a new step. Advancing goes through advanceStep and startGroupFor,
 * which loads the shared subSteps queue; buildStepEvent then applies modulation and takes the
 * length from that queue through subStepLength. The queue outlives each call, so a sub-step has to
 * be popped once, whether it sounds or not.
 */
#include "sequencers/M5816Engine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/EngineStepMath.h"
#include "sequencers/M5816SeqData.h"

using namespace EngineStepMath;

ZelQuin2_M5816Engine::ZelQuin2_M5816Engine (M5816SeqData* data) : patternData (data) {}

void ZelQuin2_M5816Engine::reset()
{
    subSteps.clear();
    order.refillStepOrder();
}

int ZelQuin2_M5816Engine::stepActionOf (int step, const M5816Snapshot& row) noexcept
{
    const int a = row.stepAction[wrapStep (step)].load();
    return juce::isPositiveAndBelow (a, (int) stepActionTable.size()) ? a : 3;
}

bool ZelQuin2_M5816Engine::allStepsSkipped (int start, int count, const M5816Snapshot& row) noexcept
{
    for (int i = 0; i < count; ++i)
        if (row.skip[wrapStep (start + i)].load() < 0.5f)
            return false;
    return true;
}

bool ZelQuin2_M5816Engine::passesProbability (int step, const M5816Snapshot& row) noexcept
{
    // Every call draws, also at probability 0 and 1.
    const float r = drawUnit();
    return row.probability[wrapStep (step)].load() > r;
}

ZQ_BLOCK_PATH void ZelQuin2_M5816Engine::startGroupFor (int step, int sampleOffset, double samplesPerTick,
                                          const StepContext& c) noexcept
{
    const int a = stepActionOf (step, c.row);
    if (a == 3)
    {
        subSteps.clear();
        return;
    }

    // For the actions that get here this equals the table entry: action 0 gives max(3, 1) + 1 = 4
    // and action 5 gives max(2, 1) + 1 = 3.
    const int n = juce::jmax (stepActionTable[(size_t) a] - 1, 1) + 1;
    subSteps.start (a <= 2 ? SubStepGroup::withinStep : SubStepGroup::overSteps, n, step, sampleOffset,
                    samplesPerTick, c.stepTicks, c.blockLength);

    for (int i = 0; i < n; ++i)
    {
        auto& e = subSteps.pending (i);
        e.on = c.row.subStepOn[step][i].load();
        // The index test comes first because subStepConnect holds three links per step, so i = 3
        // must not be read.
        e.connect = i < n - 1 && c.row.subStepConnect[step][i].load();
    }
    // The second sub-step of a joined pair is silent whatever its own switch says.
    for (int i = 0; i < n - 1; ++i)
        if (subSteps.pending (i).connect)
            subSteps.pending (i + 1).on = false;
}

ZQ_BLOCK_PATH int ZelQuin2_M5816Engine::advanceStep (int direction, int start, int count, int sampleOffset,
                                       double samplesPerTick, const StepContext& c)
{
    // With the whole window skipped the callback below would refuse each candidate, so no search
    // is begun and -1 stands for no step.
    if (count <= 0 || allStepsSkipped (start, count, c.row))
        return -1;

    // Returning false passes over a skipped step. Accepting a step also loads its group, so the
    // queue belongs to the step returned.
    return order.advance (direction, start, count, random, [&] (int step)
    {
        if (c.row.skip[step].load() > 0.5f)
            return false;
        startGroupFor (step, sampleOffset, samplesPerTick, c);
        return true;
    });
}

// Returns the length in samples of the front sub-step, then pops it; slide is cleared unless the
// group is joined to its end. With slots of 1000 samples, gate 0.5 and two links from the front,
// the length is 500 + 2 * 1000 = 2500. A slide over four joined sub-steps gives 1250 + 3000 =
// 4250.
int ZelQuin2_M5816Engine::subStepLength (double samplesPerTick, double stepTicks, float gate, bool& slide) noexcept
{
    const int n = subSteps.pendingCount();

    // A slide holds only when the sounding sub-step is joined through to the end.
    if (slide && n > 1)
    {
        bool joinedThrough = true;
        for (int i = 1; i < n; ++i)
            joinedThrough = joinedThrough && ! subSteps.pending (i).on;
        for (int i = 0; i < n - 1; ++i)
            joinedThrough = joinedThrough && subSteps.pending (i).connect;
        slide = joinedThrough;
    }

    int joined = 0;
    while (joined < n && subSteps.pending (joined).connect)
        ++joined;

    const double slot = samplesPerTick * stepTicks;
    const double length = slot * (slide ? 1.25 : (double) gate) + joined * slot;
    subSteps.popFront();
    // Limiting before the cast keeps the value within int range; a NaN or infinite length becomes
    // 0.
    return std::isfinite (length) ? (int) juce::jlimit (-1.0, 1.0e9, length) : 0;
}

ZQ_BLOCK_PATH SeqStepEvent ZelQuin2_M5816Engine::buildStepEvent (int step, double samplesPerTick, int offset, bool& stepTick,
                                                   const StepContext& c)
{
    const auto& row = c.row;
    const auto& ctrl = c.ctrl;
    const bool inRange = stepRange.contains (step);
    // Keeps the row reads below inside their arrays for an out-of-range step, which inRange
    // silences.
    const int s = juce::jlimit (0, 15, step);
    const ModulationAt amount { *this, c.blockLength, offset };

    bool play = row.on[s].load() > 0.5f && inRange;
    // A within-step group gets no draw here, as a draw per sub-step could drop parts of one step.
    // Its test is groupPlays in processStep.
    if (play && ! subSteps.runningWithinStep())
        play = passesProbability (s, row);

    const bool stepVelocity = ctrl.velocityGlobalStep.load();
    const bool stepGate = ctrl.gateGlobalStep.load();
    float velocity = stepVelocity ? row.velocity[s].load() : ctrl.velocity.value.load();
    float gate = stepGate ? row.gate[s].load() : ctrl.gate.value.load();
    float pitch = row.pitch[s].load();
    float octave = row.octave[s].load();
    float shift = ctrl.pitchShift.value.load();
    bool slide = row.slide[s].load() > 0.5f;

    if (row.pitchModActive[s].load())
        pitch = juce::jlimit (0.0f, 12.0f, roundHalfUp (pitch + 12.0f * (float) amount (row.pitchSource[2 * s].load(), row.pitchDepth[2 * s].load(),
                                                                                        row.pitchSource[2 * s + 1].load(), row.pitchDepth[2 * s + 1].load())));
    if (ctrl.pitchShift.mod.modActive.load())
        shift = juce::jlimit (-24.0f, 24.0f, std::floor (shift + 48.5f * (float) amount (ctrl.pitchShift.mod)));
    // The floor rounds downwards: from octave 0 an amount of 0.5 gives 2.25 and so 2, while -0.1
    // gives -0.45 and so -1.
    if (row.octaveModActive[s].load())
        octave = juce::jlimit (-2.0f, 2.0f, std::floor (octave + 4.5f * (float) amount (row.octaveSource[s].load(), row.octaveDepth[s].load(), 0, 0.0f)));

    // Modulation follows the origin of the value: the global routing acts on the global velocity,
    // the step's own slot on the step velocity. Gate works the same way below.
    if (! stepVelocity && ctrl.velocity.mod.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount (ctrl.velocity.mod));
    else if (stepVelocity && row.velocitySource[s].load() != 0)
        velocity = juce::jlimit (0.0f, 1.0f, velocity + (float) amount (row.velocitySource[s].load(), row.velocityDepth[s].load(), 0, 0.0f));

    if (! stepGate && ctrl.gate.mod.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount (ctrl.gate.mod));
    else if (stepGate && row.gateModActive[s].load())
        gate = juce::jlimit (0.0f, 1.0f, gate + (float) amount (row.gateSource[s].load(), row.gateDepth[s].load(), 0, 0.0f));

    // Limited after modulation, so the gate part of an unslid note ends before its slot does; a
    // slide uses 1.25 instead.
    gate = juce::jlimit (0.0f, 0.99f, gate);

    int length = 0;
    // Runs for silent events too, because subStepLength also moves the group on to its next
    // sub-step.
    if (subSteps.mode != SubStepGroup::none && subSteps.hasPending())
        length = subStepLength (samplesPerTick, c.stepTicks, gate, slide);
    else
        length = lengthSamples (samplesPerTick, c.stepTicks, slide ? 1.25 : (double) gate);

    return soundingEvent (play, offset, slide, length, velocity, stepNote (pitch, octave, shift), stepTick);
}

ZQ_BLOCK_PATH void ZelQuin2_M5816Engine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                        int clockStep, double samplesPerTick, int barCount,
                                        std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                        int stepCounter, int resetPeriod, int snapshot,
                                        const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (clockStep, barCount);

    if (! hasStepData (events, seqCtrl, patternData))
        return;

    const StepContext c { patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)], *seqCtrl, stepTicks, blockLength };

    if (! stepTick)
    {
        // Between boundaries only a within-step group has anything to play.
        subSteps.playBetweenSteps (events, subStepPlayed, sampleOffset, blockLength, [&] (int offset)
        {
            // slotFraction scales the slot down to a sub-step's: a step of 1000 samples at a
            // fraction of 0.25 is built with slots of 250.
            return buildStepEvent (subSteps.step, samplesPerTick * subSteps.slotFraction, offset, stepTick, c);
        });
        return;
    }

    resetOnPeriod (stepCounter, resetPeriod);


    // A step held over clock steps plays its group's step again, or nothing
    // where that play is switched off.
    auto holdStep = [this]
    {
        // A sub-step that is on stays queued for buildStepEvent to pop through subStepLength; one
        // that is off never gets there, so it is popped here.
        if (subSteps.front().on)
            return juce::jlimit (0, 15, subSteps.step);
        subSteps.popFront();
        return -1;
    };

    auto advance = [&]
    {
        const auto window = stepWindow (c.ctrl, ModulationAt { *this, blockLength, sampleOffset });
        return advanceStep (window.direction, window.start, window.count, sampleOffset, samplesPerTick, c);
    };
    auto groupPlays = [&] (int s) { return c.row.on[s].load() > 0.5f && passesProbability (s, c.row); };

    bool dropped = false;
    const int step = subSteps.stepAtBoundary (holdStep, advance, groupPlays, dropped);
    stepPosition.store (step);
    if (dropped || ! stepRange.contains (step))
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    double eventSamplesPerTick = samplesPerTick;
    if (subSteps.runningWithinStep())
    {
        if (! subSteps.front().on)
        {
            subSteps.popFront();
            events.push_back (SeqStepEvent::noNote());
            return;
        }
        eventSamplesPerTick *= subSteps.slotFraction;
    }

    events.push_back (buildStepEvent (step, eventSamplesPerTick, sampleOffset, stepTick, c));
}
