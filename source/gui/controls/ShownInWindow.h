#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What juce::Component::isShowing answers, without a question to the window
// system for the editor's own window. isShowing asks whether the top-level
// window is minimised, and on X11 that is a round trip to the display server
// each time. Timers and listeners that run on every frame or step ask it
// often. An editor embedded in a host's window cannot be minimised on its
// own (the window system keeps no such state for it), so only a window of
// its own, such as a floating panel, is asked.
// (Header only: a new source file would regroup the library's unity batches.)
inline bool isShownInWindow (const juce::Component& component)
{
    const auto* top = &component;

    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        top = c;
    }

    auto* peer = top->getPeer();

    if (peer == nullptr)
        return false;

    return dynamic_cast<const juce::TopLevelWindow*> (top) == nullptr || ! peer->isMinimised();
}
