#pragma once

#include <juce_events/juce_events.h>

#include <optional>

// Keeps JUCE's message thread parked, between two of its messages, while a
// host thread works on what the message thread also touches: the parameter
// state tree and its undo history (JUCE's value-tree timer writes both), the
// UI-state trees, the deferred jobs and the editor. On Linux the host may make
// or delete the plug-in on a thread of its own while JUCE runs a message
// thread inside the plug-in. (Saves and loads never take it: the host's main
// thread may be that message thread, waiting for the saving thread.)
//
// On the message thread, or on a thread that already holds it, it costs
// nothing. Never use it on the audio thread: it waits for the message thread.
class MessageThreadExclusion
{
public:
    // An exclusion made with false holds nothing until acquire() is called.
    explicit MessageThreadExclusion (bool acquireNow = true)
    {
        if (acquireNow)
            acquire();
    }

    // Parks the message thread from now until this object is destroyed; does
    // nothing when already held.
    void acquire()
    {
        if (lock.has_value() || ! isNeeded())
            return;

        lock.emplace();
    }

    // Whether the calling thread must park the message thread before touching
    // what that thread touches.
    static bool isNeeded() noexcept
    {
        return juce::MessageManager::getInstanceWithoutCreating() != nullptr
            && ! juce::MessageManager::existsAndIsLockedByCurrentThread();
    }

private:
    std::optional<juce::MessageManagerLock> lock;

    JUCE_DECLARE_NON_COPYABLE (MessageThreadExclusion)
};
