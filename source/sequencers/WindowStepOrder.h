#pragma once

#include "sequencers/StepList.h"

#include <juce_core/juce_core.h>

#include <array>
#include <random>

// The order in which a sixteen-step sequencer visits a wrapping window of its
// steps in one of six directions: 0 forward, 1 backward, 2 ping-pong without
// repeated ends, 3 ping-pong with repeated ends, 4 random, 5 shuffled. It keeps
// the offsets still to visit in this pass, so a pass taken up again after a
// change of direction or window resumes where it was. Never allocates.
class WindowStepOrder
{
public:
    explicit WindowStepOrder (int maxPicksPerChoice) : maxPicks (maxPicksPerChoice) {}

    // Both pass lists back to 0..15: the next step starts a new pass.
    void refillStepOrder() noexcept;

    // The next step 0..15 of the window start .. start + count - 1 (mod 16), or
    // -1. Draws of the random and shuffled directions come from random.
    // accept (step) says whether a chosen step is taken; a step it turns down
    // is used up and the choice goes on within the same call.
    template <typename Accept>
    int advance (int direction, int start, int count, juce::Random& random, Accept&& accept)
    {
        start = juce::jlimit (0, 15, start);
        count = juce::jlimit (1, 16, count);
        const bool pingPong = direction == 2 || direction == 3;

        // Every round uses up an offset, so a few passes bound the rounds.
        for (int round = 0; round < 4 * maxPicks; ++round)
        {
            if (pingPong ? (forwardOrder.empty() && backwardOrder.empty()) : forwardOrder.empty())
                refillStepOrder();

            const int step = pick (direction, start, count, random);
            if (step < 0)
                return -1;

            const bool inWindow = count == 16 || isInWindow (step, start, count);
            const bool pingPongEnd = direction == 2 && forwardOrder.empty()
                                     && (step == start || step == (start + count - 1) % 16);
            const bool rejected = pingPongEnd || ! inWindow;
            const bool taken = accept (step) && ! rejected;

            if (pingPong && forwardOrder.empty())
                backwardOrder.popFront();
            else
                forwardOrder.popFront();

            if (taken)
                return step;
        }
        return -1;
    }

    static bool isInWindow (int step, int start, int count) noexcept;

private:
    // One pick by direction, before the window and the caller test it; -1 for none.
    int pick (int direction, int start, int count, juce::Random& random) noexcept;
    void refillShuffleOrder (int count, juce::Random& random) noexcept;

    const int maxPicks;
    StepList<16> forwardOrder, backwardOrder;
    std::array<int, 16> shuffleOrder {};
    int shuffleSize = 0;
    std::mt19937 shuffler;
};
