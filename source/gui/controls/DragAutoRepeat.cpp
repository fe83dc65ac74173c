// Reaches JUCE's X11 display, so it is compiled on its own, without the
// shared precompiled header (which has JUCE's headers without X11's).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include "gui/controls/DragAutoRepeat.h"

namespace
{
// A stranded release waits at most this long: about a frame.
constexpr int watchIntervalMs = 10;

// Dispatches the events waiting in the display connection's own queue.
void dispatchStrandedWindowEvents()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    auto* display = windowSystem->getDisplay();
    auto& x11 = *juce::X11Symbols::getInstance();
    int queued = 0, connection = -1;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = x11.xEventsQueued (display, QueuedAlready);
        connection = x11.xConnectionNumber (display);
    }

    // The loop's own handler for the connection: it reads the queue dry.
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
   #endif
}
} // namespace

DragAutoRepeat::~DragAutoRepeat()
{
    stopTimer();
}

void DragAutoRepeat::begin (int intervalMs)
{
    juce::Desktop::getInstance().beginDragAutoRepeat (intervalMs);

    // Every drag event of a drag begins it again: a restarted timer would
    // never come round.
    if (intervalMs <= 0)
        stopTimer();
    else if (! isTimerRunning())
        startTimer (watchIntervalMs);
}

void DragAutoRepeat::end()
{
    begin (0);
}

void DragAutoRepeat::timerCallback()
{
    // Once no button is held any more, the last look hands on the release.
    const bool dragging = juce::Desktop::getInstance().getNumDraggingMouseSources() > 0;

    if (! dragging)
        stopTimer();

    // May dispatch the release, whose handler may delete this watch's owner.
    dispatchStrandedWindowEvents();
}
