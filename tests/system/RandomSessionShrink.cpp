/*
 * Shrinks a failing session greedily: each step edits a copy of the best session so far and
 * replays it, and the copy replaces the best only if the same kind of fault recurs, perhaps at
 * another sample. The steps share one budget of plays, and each starts from what the last one
 * kept.
 */
#include "RandomSessionPlayer.h"

#include <algorithm>

namespace randomsession
{
Session shrink (const Session& failing, const Outcome& failure, Outcome::Fault kind, int maxRuns)
{
    int runs = 0;
    Session best = failing;

    auto keepIfFails = [&] (const Session& candidate)
    {
        // Once the budget is spent every candidate is refused unplayed, so the loops below just
        // step to their ends.
        if (runs >= maxRuns)
            return false;
        ++runs;
        if (! play (candidate).failed (kind))
            return false;
        best = candidate;
        return true;
    };

    // End the session right after the fault.
    const auto faultSample = failure.firsts[(size_t) kind].sample;
    // A fault noted during the drain lies at or past the length, so there is nothing to cut. A
    // fault at sample 1000 gives length 1001.
    if (faultSample >= 0 && faultSample + 1 < best.length)
    {
        auto cut = best;
        cut.length = faultSample + 1;
        cut.actions.erase (std::remove_if (cut.actions.begin(), cut.actions.end(),
                                           [&cut] (const Action& a) { return a.at >= cut.length; }),
                           cut.actions.end());
        keepIfFails (cut);
    }

    // A fixed block size reads more easily than a drawn one.
    if (best.blockSize == 0)
        for (int size : { 512, 64, 4096, 1 })
        {
            auto fixed = best;
            fixed.blockSize = size;
            if (keepIfFails (fixed))
                break;
        }

    // Remove actions in chunks, halving the chunk each round.
    for (size_t chunk = juce::jmax ((size_t) 1, best.actions.size() / 2); chunk >= 1; chunk /= 2)
    {
        for (size_t i = 0; i < best.actions.size();)
        {
            auto fewer = best;
            fewer.actions.erase (fewer.actions.begin() + (long) i,
                                 fewer.actions.begin() + (long) juce::jmin (i + chunk, fewer.actions.size()));
            // After a removal i stays, because the following actions have moved down to it: with
            // 10 actions and chunk 5, dropping 0 to 4 leaves the other five to try at 0.
            if (! keepIfFails (fewer))
                i += chunk;
        }
        if (chunk == 1)
            break;
    }

    // Fewer effects in the rack.
    for (size_t i = 0; i < best.actions.size(); ++i)
        for (int k = 0; best.actions[i].verb == "rack" && k < best.actions[i].args.size();)
        {
            auto fewer = best;
            fewer.actions[i].args.remove (k);
            // Likewise k advances only past an effect the fault needs.
            if (! keepIfFails (fewer))
                ++k;
        }

    return best;
}
} // namespace randomsession
