/*
 * Turns a direction and a window into a candidate step for advance in the header, which tests it
 * and uses up the pass offset. The pass lists hold offsets, not steps, and start is added only in
 * pick, so they stay usable when the window moves.
 */
#include "sequencers/WindowStepOrder.h"
#include "engine/BlockPath.h"

#include "sequencers/EngineStepMath.h"

ZQ_BLOCK_PATH void WindowStepOrder::refillStepOrder() noexcept
{
    forwardOrder.fillAscending (0);
    backwardOrder.fillAscending (0);
}

bool WindowStepOrder::isInWindow (int step, int start, int count) noexcept
{
    if (count >= 16)
        return true;
    // The window wraps: start 14 with count 4 covers 14, 15, 0 and 1.
    for (int i = 0; i < count; ++i)
        if (step == (start + i) % 16)
            return true;
    return false;
}

void WindowStepOrder::refillShuffleOrder (int count, juce::Random& random) noexcept
{
    count = juce::jlimit (1, 16, count);
    for (int i = 0; i < count; ++i)
        shuffleOrder[(size_t) i] = i;
    shuffleSize = count;

    // Seeded from the engine's generator: no system call on the audio thread,
    // and a seeded engine shuffles the same way every time.
    shuffler.seed ((std::mt19937::result_type) (juce::uint32) random.nextInt());
    EngineStepMath::shuffle (shuffleOrder.data(), count, shuffler);
}

ZQ_BLOCK_PATH int WindowStepOrder::pick (int direction, int start, int count, juce::Random& random) noexcept
{
    switch (direction)
    {
        case 0:
            return forwardOrder.empty() ? -1 : (start + forwardOrder.front()) % 16;
        case 1:
            // Counts down from the step below start. For start 4 and count 4, the first twelve
            // offsets give 3 down to 8, which advance rejects, and the last four give 7, 6, 5, 4.
            return forwardOrder.empty() ? -1 : (start - forwardOrder.front() + 15 + 16) % 16;
        case 2:
        case 3:
            if (! forwardOrder.empty())
                return (start + forwardOrder.front()) % 16;
            return backwardOrder.empty() ? -1 : (start - backwardOrder.front() + 15 + 16) % 16;
        case 4:
        {
            // Every draw lies in the window, so the first one is taken.
            int step = -1;
            for (int draw = 0; draw < maxPicks; ++draw)
            {
                step = (start + random.nextInt (count)) % 16;
                if (isInWindow (step, start, count))
                    break;
            }
            return step;
        }
        case 5:
        {
            // The first shuffled choice ever only fills the list.
            if (shuffleSize == 0)
            {
                refillShuffleOrder (count, random);
                return -1;
            }
            int step = -1;
            for (int p = 0; p < maxPicks; ++p)
            {
                // Takes offsets from the back, each once per shuffle. The list may date from a
                // larger count, so an offset can miss the present window and another is taken.
                step = (start + shuffleOrder[(size_t) --shuffleSize]) % 16;
                // Refilled at once, so the empty case above arises only before the first fill.
                if (shuffleSize == 0)
                    refillShuffleOrder (count, random);
                if (isInWindow (step, start, count))
                    break;
            }
            return step;
        }
        default:
            return -1;
    }
}
