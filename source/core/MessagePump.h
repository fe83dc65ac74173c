#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
// The platform's message pump, one message a call: JUCE's plug-in client runs
// its message thread on it, but no JUCE header declares it.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Runs this (message) thread's messages for a while, so timers and what a
// plug-in started on it get their turn, where modal loops are compiled out.
inline void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
