#pragma once

#include "sequencers/SeqEngineBase.h"

#include <array>
#include <vector>

// The sub-steps of the step being played by the M5816 and Step16 engines:
// either sub-steps inside the step, timed in samples across blocks (mode 1),
// or plays on consecutive clock steps (mode 2). At most one sub-step sounds per
// block, a sub-step already due sounds at sample 0 of the block that handles
// it, and the next step boundary ends the group: that timing depends on the
// block size on purpose.
struct SubStepGroup
{
    static constexpr int maxEntries = 4;

    enum Mode
    {
        none = 0,
        withinStep = 1,
        overSteps = 2
    };

    struct Entry
    {
        bool on = true;      // the sub-step sounds
        bool connect = false; // its note is joined with the next sub-step
    };

    int mode = none;
    int samplesUntilNext = 0; // mode 1: next due time, from the start of the next block
    int slotSamples = 0;      // mode 1: one slot in samples; clearing keeps it
    int step = -1;
    double slotFraction = 1.0;

    // Ends the group; slotSamples stays.
    void clear() noexcept
    {
        mode = none;
        samplesUntilNext = 0;
        slotFraction = 1.0;
        step = -1;
        first = count = 0;
    }

    // Starts a group of n sub-steps (1..4), every one on and unconnected. The
    // first sub-step sounds with the step at sampleOffset; each later one is
    // due slotSamples + 1 samples after the one before.
    void start (int newMode, int n, int forStep, int sampleOffset, double samplesPerTick, double stepTicks,
                int blockLength) noexcept
    {
        n = n < 1 ? 1 : (n > maxEntries ? maxEntries : n);
        mode = newMode;
        step = forStep;
        slotFraction = 1.0 / n;

        if (mode == withinStep)
        {
            const double slot = samplesPerTick * stepTicks * slotFraction;
            slotSamples = slot > 0.0 && slot < 1.0e9 ? (int) slot : 0;
            samplesUntilNext = slotSamples - blockLength + sampleOffset + 1;
        }

        first = 0;
        count = n;
        entries.fill (Entry {});
    }

    bool hasPending() const noexcept { return count > 0; }
    bool runningWithinStep() const noexcept { return mode == withinStep && count > 0; }
    bool runningOverSteps() const noexcept { return mode == overSteps && count > 0; }
    int pendingCount() const noexcept { return count; }

    // Pending entry i, the front being 0.
    Entry& pending (int i) noexcept { return entries[(size_t) (first + i)]; }
    const Entry& pending (int i) const noexcept { return entries[(size_t) (first + i)]; }
    const Entry& front() const noexcept { return pending (0); }

    void popFront() noexcept
    {
        if (count > 0)
        {
            ++first;
            --count;
        }
    }

    // In a block without a step boundary, while a within-step group runs:
    // whether a sub-step falls in this block, and at which sample. The last
    // sub-step ends the group (its entry stays pending until the next group).
    bool takeDueSubStep (int blockLength, int& offset) noexcept
    {
        // Due at or after the next block's first sample: not in this block.
        const int due = samplesUntilNext;
        samplesUntilNext = due - blockLength;
        if (samplesUntilNext >= 0)
            return false;

        if (count > 1)
            samplesUntilNext += slotSamples + 1;
        else
            mode = none;

        offset = due < 0 ? 0 : (due > blockLength - 1 ? blockLength - 1 : due);
        return true;
    }

    enum class BetweenSteps
    {
        idle,   // no within-step group runs
        waiting, // its next sub-step falls in a later block
        silent, // a switched-off sub-step is used up
        play    // a sub-step sounds at offset
    };

    // What a block without a step boundary does with the group.
    BetweenSteps betweenSteps (int blockLength, int& offset) noexcept
    {
        if (! runningWithinStep())
            return BetweenSteps::idle;
        if (! takeDueSubStep (blockLength, offset))
            return BetweenSteps::waiting;
        if (! front().on)
        {
            popFront();
            return BetweenSteps::silent;
        }
        return BetweenSteps::play;
    }

    // A block without a step boundary: appends the sub-step that falls in it,
    // built by build (offset), or the no-note event.
    template <typename BuildEvent>
    void playBetweenSteps (std::vector<SeqStepEvent>& events, bool& subStepPlayed, int& sampleOffset, int blockLength,
                           BuildEvent&& build)
    {
        int offset = 0;
        const auto between = betweenSteps (blockLength, offset);
        subStepPlayed = subStepPlayed || between != BetweenSteps::idle;
        if (between != BetweenSteps::play)
        {
            events.push_back (SeqStepEvent::noNote());
            return;
        }

        sampleOffset = offset;
        events.push_back (build (offset));
    }

    // The step a block with a step boundary plays. A group held over clock
    // steps plays on through hold (); otherwise advance () picks the next step,
    // which may start a group. A within-step group takes one draw, passes
    // (step), for all its sub-steps: a failed draw drops the group and sets
    // dropped.
    template <typename Hold, typename Advance, typename Passes>
    int stepAtBoundary (Hold&& hold, Advance&& advance, Passes&& passes, bool& dropped)
    {
        dropped = false;
        if (runningOverSteps())
            return hold();

        const int next = advance();
        if (runningOverSteps())
            return hold();

        if (runningWithinStep() && next >= 0 && next < 16 && ! passes (next))
        {
            clear();
            dropped = true;
        }
        return next;
    }

private:
    std::array<Entry, maxEntries> entries {};
    int first = 0;
    int count = 0;
};
