#pragma once

#include "gui/controls/NativeWindowState.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What juce::Component::isShowing answers, and whether the window itself can
// be seen. isShowing asks whether the top-level window is minimised, and on
// X11 that is a round trip to the display server each time; timers and
// listeners that run on every frame or step ask this often. A host hides or
// minimises the window an editor is embedded in without telling the editor
// (JUCE still counts it as showing): the window system's own answer, which
// it gives a few times a second at most, stops the frame work of an editor
// nobody can see.
// A paint need not ask the window system (the window is being drawn, and a
// question would send the frame early): askWindowSystem false leaves it out.
// (Header only: a new source file would regroup the library's unity batches.)
inline bool isShownInWindow (const juce::Component& component, bool askWindowSystem = true)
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

    if (dynamic_cast<const juce::TopLevelWindow*> (top) != nullptr && peer->isMinimised())
        return false;

    return ! askWindowSystem || NativeWindowState::isViewable (*top);
}
