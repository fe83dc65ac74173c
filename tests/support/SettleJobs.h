#pragma once

#include "core/MessagePump.h"
#include "core/PluginProcessor.h"

namespace zqtest
{
// Whether a job of the message thread is armed (the values' publishing,
// which re-arms itself, aside).
inline bool jobsPending (ZelQuintara2AudioProcessor& p)
{
    for (int id = 0; id < DeferredJobs::maxJobs; ++id)
        if (id != ZelQuintara2AudioProcessor::publishValuesJob && p.getJobs().isPending (id))
            return true;
    return false;
}

// Runs every armed job now, and the asynchronous notifications they send
// (the rack order reaches the rack through a juce::Value), until none is left.
inline void settleJobs (ZelQuintara2AudioProcessor& p)
{
    for (int round = 0; round < 16; ++round)
    {
        bool ran = false;
        for (int id = 0; id < DeferredJobs::maxJobs; ++id)
            if (id != ZelQuintara2AudioProcessor::publishValuesJob && p.getJobs().isPending (id))
                ran = p.getJobs().runNow (id) || ran;

        for (int m = 0; m < 64 && juce::dispatchNextMessageOnSystemQueue (true); ++m)
        {
        }

        if (! ran)
            return;
    }
}
} // namespace zqtest
