/*
 * Plays the Dark pattern, two rows of eight steps that run one after the other, each in its own
 * direction, with buttons that skip, jump or stop. Every pass starts from two ascending position
 * lists; attempt takes the front position, maps it to a step by the row's direction and decides
 * whether that step plays. advanceStep repeats this until a step plays or none can, and
 * processStep turns the result into a note or a no-note. needsRefill and lastStep carry resets and
 * the stop between calls, so lastStep must be updated after each step found.
 */
#include "sequencers/DarkEngine.h"
#include "engine/BlockPath.h"

#include "engine/SeqCtrlSnapshotData.h"
#include "sequencers/DarkSeqData.h"
#include "sequencers/EngineStepMath.h"

#include <random>

using namespace EngineStepMath;

namespace
{
constexpr int forward = 0, backward = 1, randomOrder = 2;
// Steps 0 to 7 form row A and 8 to 15 row B.
constexpr int lastOfRowA = 7;
// Each attempt takes a step or restarts the pass; a row whose bookkeeping does
// not match its buttons still ends here.
constexpr int maxAttempts = 128;
} // namespace

ZelQuin2_DarkEngine::ZelQuin2_DarkEngine (DarkSeqData* data) : patternData (data) {}

void ZelQuin2_DarkEngine::reset()
{
    // Asks for a new pass and releases a stop. The engine's generator runs on
    // rather than being reseeded, so that a seeded engine stays reproducible.
    needsRefill = true;
    // No step equals -1, so the comparison that holds a stop step fails after this and the step
    // can play again.
    lastStep = -1;
}

// The lists are ascending whatever the directions are; attempt applies the direction later, so a
// change of direction takes effect in the middle of a pass.
ZQ_BLOCK_PATH void ZelQuin2_DarkEngine::refillStepOrder()
{
    rowOrderA.fillAscending (0);
    rowOrderB.fillAscending (8);

    // Each refill permutes the previous permutation.
    std::mt19937 generator ((std::mt19937::result_type) random.nextInt (12345));
    // Both rows draw from the same generator, so row B's order depends on row A being shuffled
    // first.
    shuffle (shuffledStepsA.data(), 8, generator);
    shuffle (shuffledStepsB.data(), 8, generator);
}

bool ZelQuin2_DarkEngine::isSkip (const DarkSnapshot& row, int step) noexcept
{
    // Skip is one particular value of button A. Other non-zero values keep the step in the pass
    // but silent, see processStep.
    return row.buttonA[wrapStep (step)].load() == stepSkip;
}

bool ZelQuin2_DarkEngine::allStepsOff (int first, int count, const DarkSnapshot& row) noexcept
{
    // A loaded row may hold a first Jump of -1 with several Jumps: counting
    // wraps onto the sixteen steps.
    for (int i = 0; i < count; ++i)
        if (! isSkip (row, first + i))
            return false;
    // A count of zero or less also ends here, so an empty stretch counts as all off.
    return true;
}

// Keeps a random pass inside the limits set by the Jumps, with the closing Jump step at its own
// position. With one Jump at 3 and shuffled steps 5, 2, 0, 7, ..., position 0 draws 5, which is
// too high, and takes the next fitting entry, 2. Position 1 gives 2 again, position 2 gives 0 and
// position 3 the Jump itself. Steps can thus repeat within a pass.
int ZelQuin2_DarkEngine::randomCandidate (int p, bool inRowA, int candidate, const Flow& flow) const noexcept
{
    const auto& shuffled = inRowA ? shuffledStepsA : shuffledStepsB;
    // The place within the eight shuffled entries: position 10 in row B is entry 2.
    const int entry = juce::jlimit (0, 7, inRowA ? p : p - 8);
    const int fj = flow.firstJump, lj = flow.lastJumps;

    // The first entry after p, taken cyclically, that the test accepts.
    auto searchFrom = [&] (auto&& accepted)
    {
        for (int k = 1; k <= 31; ++k)
        {
            const int e = shuffled[(size_t) ((entry + k) % 8)];
            if (accepted (e))
                return e;
        }
        return fj;
    };

    int c = candidate;
    if (flow.numbJumps == 1)
    {
        if (p == fj)
            c = fj;
        else if (c >= fj)
            c = searchFrom ([fj] (int e) { return e < fj; });
    }
    else if (flow.numbJumps >= 2)
    {
        // With a first Jump at 2 and a last at 5, positions 0 to 4 draw from steps 2, 3 and 4, and
        // position 5 gives step 5.
        auto inStretch = [fj, lj] (int e) { return e >= fj && e < lj; };
        if (p == lj)
            c = lj;
        else if (! inStretch (c))
            c = searchFrom (inStretch);
    }
    // The fallback fj may be -1, so the result is wrapped before it is used as an index.
    return wrapStep (c);
}

// Handles one position. "play" hands back the step in candidate, "retry" means the position used
// no time and the caller should go on, and "none" means that nothing can play now.
ZQ_BLOCK_PATH ZelQuin2_DarkEngine::Attempt ZelQuin2_DarkEngine::attempt (const DarkSnapshot& row, const Flow& flow, int directionA,
                                                           int directionB, int& candidate)
{
    if ((rowOrderA.empty() && rowOrderB.empty()) || needsRefill)
    {
        needsRefill = false;
        refillStepOrder();
    }

    const int nj = flow.numbJumps, fj = flow.firstJump, lj = flow.lastJumps;

    // With every Jump step in row B, row A is left out of the pass.
    if (nj > 1 && fj > lastOfRowA && lj > lastOfRowA)
        rowOrderA.clear();

    // Row B gets its turn only when row A's list is empty.
    const bool inRowA = ! rowOrderA.empty();
    if (! inRowA && rowOrderB.empty())
        return Attempt::none;

    auto& list = inRowA ? rowOrderA : rowOrderB;
    const int direction = inRowA ? directionA : directionB;
    const int p = list.front();

    int c = p;
    // Mirrors the position within its row: 0 becomes 7 in row A, and 8 becomes 15 in row B.
    if (direction == backward)
        c = inRowA ? lastOfRowA - p : 23 - p;
    else if (direction == randomOrder)
        c = randomCandidate (p, inRowA, (inRowA ? shuffledStepsA[(size_t) p] : shuffledStepsB[(size_t) juce::jlimit (0, 7, p - 8)]), flow);
    c = wrapStep (c);
    candidate = c;

    // A stop step returns before this is called, so it stays at the front and comes up again on
    // later calls.
    auto take = [&list] { list.popFront(); };
    // With both lists empty, the next attempt refills them and starts a new pass.
    auto restart = [this]
    {
        rowOrderA.clear();
        rowOrderB.clear();
    };

    // The stop step plays once, then latches until a reset.
    if (c == flow.stopPos && ! isSkip (row, c))
        return lastStep == c ? Attempt::none : Attempt::play;

    bool skip = false;
    // False when the first Jump is in row A and the last in row B, for example 3 and 12.
    const bool sameRow = ! (fj <= lastOfRowA && lj > lastOfRowA);

    if (row.buttonB[c].load() == flowJump && nj >= 1)
    {
        if (nj == 1)
        {
            // A single Jump makes the pass 0 to c repeat. If all of it is skipped, no step could
            // ever play, so the search ends here.
            if (allStepsOff (0, c + 1, row))
                return Attempt::none;
            // A backward pass reaches its Jump by another path: with c at 10 it visits 7 down to
            // 0, then 15 down to 10.
            if (direction == backward)
            {
                // Every step the backward pass visits up to c.
                const bool unreachable = c <= lastOfRowA ? allStepsOff (c, lastOfRowA - c + 1, row)
                                                         : allStepsOff (0, 8, row) && allStepsOff (c, 15 - c + 1, row);
                if (unreachable)
                    return Attempt::none;
            }
            restart();
            skip = isSkip (row, c);
        }
        else
        {
            if (allStepsOff (fj, lj - fj + 1, row))
                return Attempt::none;

            if (direction != backward)
            {
                // The last Jump closes the pass; Jumps before it are passed like ordinary steps.
                c == lj ? restart() : take();
                skip = isSkip (row, c);
            }
            else if (sameRow)
            {
                // Going backward, the first Jump is the one reached last, so it closes the pass.
                c == fj ? restart() : take();
                skip = isSkip (row, c);
            }
            else
            {
                // A Skip Jump step is returned here and then sounds nothing.
                take();
            }
        }
    }
    else
    {
        if (isSkip (row, c))
            skip = true;
        else if (nj >= 2)
        {
            // Steps outside the stretch between the Jumps are passed over. With Jumps at 3 and 12,
            // a backward pass plays 7 down to 3, then 12 down to 8. Going forward, steps after the
            // last Jump need no test, because that Jump has already restarted the pass.
            if (direction != backward)
                skip = c < fj;
            else if (sameRow)
                skip = c > lj;
            else
                skip = c <= lastOfRowA ? c < fj : c > lj;
        }
        // Skipped steps are taken off as well; otherwise a retry would meet the same position
        // again.
        take();
    }

    return skip ? Attempt::retry : Attempt::play;
}

ZQ_BLOCK_PATH int ZelQuin2_DarkEngine::advanceStep (int directionA, int directionB, int snapshot)
{
    if (patternData == nullptr)
        return -1;

    const auto& row = patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)];
    // With every step on Skip there is nothing to find, so the lists are left untouched.
    if (allStepsOff (0, 16, row))
        return -1;

    // Bookkeeping read from a saved state is used as stored, kept to the steps.
    const Flow flow { juce::jlimit (0, 16, row.numbJumps.load()), juce::jlimit (-1, 15, row.firstJump.load()),
                      juce::jlimit (-1, 15, row.lastJumps.load()), juce::jlimit (-1, 15, row.stopPos.load()) };
    directionA = juce::jlimit (forward, randomOrder, directionA);
    directionB = juce::jlimit (forward, randomOrder, directionB);

    for (int i = 0; i < maxAttempts; ++i)
    {
        int candidate = -1;
        switch (attempt (row, flow, directionA, directionB, candidate))
        {
            case Attempt::play: return candidate;
            case Attempt::none: return -1;
            case Attempt::retry: break;
        }
    }
    // Running out of attempts is treated like finding no step.
    return -1;
}

ZQ_BLOCK_PATH void ZelQuin2_DarkEngine::processStep (std::vector<SeqStepEvent>& events, bool& stepTick, bool& subStepPlayed,
                                       int clockStep, double samplesPerTick, int barCount,
                                       std::atomic<int>& stepPosition, double stepTicks, int& sampleOffset,
                                       int stepCounter, int resetPeriod, int snapshot,
                                       const SeqCtrlSnapshot* seqCtrl, int blockLength)
{
    juce::ignoreUnused (subStepPlayed, clockStep, barCount);

    if (! beginsStep (events, stepTick, seqCtrl, patternData))
        return;

    // Has to come before advanceStep, so that a reset already applies to the step chosen in this
    // call.
    resetOnPeriod (stepCounter, resetPeriod);

    const auto& ctrl = *seqCtrl;
    const ModulationAt amount { *this, blockLength, sampleOffset };

    auto direction = [&] (const ModulatedValue& v)
    {
        double d = v.value.load();
        // Amounts of 0.3 and 0.6 move the direction by one and two places: 0.6 x 3.33 is about 2.
        if (v.mod.modActive.load())
            d = juce::jlimit (0.0, 2.0, roundHalfAway (d + (double) (float) amount (v.mod) * 3.33333333));
        return truncated (d, forward, randomOrder);
    };

    const int step = advanceStep (direction (ctrl.darkDirection1), direction (ctrl.darkDirection2), snapshot);
    // Without a step, stepPosition keeps its last value, and lastStep does too, which holds a stop
    // in place.
    if (step < 0)
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    // Set before the button test below, so a silent stop step latches as well.
    lastStep = step;
    stepPosition.store (step);

    const auto& row = patternData->rows[(size_t) juce::jlimit (0, 11, snapshot)];
    // A step with button A set takes up its time but makes no sound.
    if ((float) row.buttonA[step].load() > 0.5f)
    {
        events.push_back (SeqStepEvent::noNote());
        return;
    }

    float velocity = ctrl.velocity.value.load();
    float gate = ctrl.gate.value.load();
    float shift = ctrl.pitchShift.value.load();
    float pitch = row.pitch[step].load();
    float octaveA = ctrl.darkOctave1.value.load();
    float octaveB = ctrl.darkOctave2.value.load();
    float range = ctrl.darkKnobRange.value.load();

    auto m = [&] (const ModulatedValue& v) { return (float) amount (v.mod); };
    if (row.pitchModActive[step].load())
    {
        const int k = 2 * step;
        pitch = juce::jlimit (0.0f, 1.0f, pitch + (float) amount (row.modSource[k].load(), (float) row.modDepth[k].load(),
                                                                   row.modSource[k + 1].load(), (float) row.modDepth[k + 1].load()));
    }
    if (ctrl.pitchShift.mod.modActive.load())
        shift = juce::jlimit (-24.0f, 24.0f, std::floor (m (ctrl.pitchShift) * 48.5f + shift));
    if (ctrl.darkOctave1.mod.modActive.load())
        octaveA = juce::jlimit (0.0f, 2.0f, roundHalfAway (m (ctrl.darkOctave1) * 2.0f + octaveA));
    if (ctrl.darkOctave2.mod.modActive.load())
        octaveB = juce::jlimit (0.0f, 2.0f, roundHalfAway (m (ctrl.darkOctave2) * 2.0f + octaveB));
    if (ctrl.darkKnobRange.mod.modActive.load())
        range = juce::jlimit (0.0f, 4.0f, roundHalfAway (m (ctrl.darkKnobRange) * 4.0f + range));
    if (ctrl.velocity.mod.modActive.load())
        velocity = juce::jlimit (0.0f, 1.0f, velocity + m (ctrl.velocity));
    if (ctrl.gate.mod.modActive.load())
        gate = juce::jlimit (0.0f, 1.0f, gate + m (ctrl.gate));

    const float g = gate < 0.0f ? 0.0f : juce::jmin (gate, 0.99f);
    const int length = lengthSamples (samplesPerTick, stepTicks, g);

    const float octave = step <= lastOfRowA ? octaveA : octaveB;
    // Adding 0.9999 before truncating rounds up: with range 0, a pitch of 0.5 gives 6.9999 and so
    // 6, while 0.51 gives 7.1199 and so 7.
    const int semitones = truncated (((double) range + 1.0) * (double) pitch * 12.0 + 0.9999, 0, 60)
                          + truncated (((double) octave - 1.0) * 12.0, -24, 24);
    // Note 48 is the base with no shift, pitch 0 and the octave at 1. The largest sum, 48 + 24 +
    // 60 + 12 = 144, exceeds the MIDI range, hence the clamp.
    const int note = juce::jlimit (0, 127, truncated (shift, -127, 127) + 48 + semitones);

    events.push_back (noteEvent (sampleOffset, false, length, velocity, note));
}
