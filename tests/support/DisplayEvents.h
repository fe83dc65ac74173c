#pragma once

// Pointer events sent through the X display the editor's windows live on,
// for the tests that run on a display (under the window checks' Xvfb).

#include <juce_gui_basics/juce_gui_basics.h>

namespace zqtest::display
{
// True when this process may open windows: the window checks' display runner
// says so (a developer's own desktop is left alone).
bool available();

enum class Pointer
{
    press,
    move,
    release
};

// Moves the display's own pointer to a point of the window's top-level
// component and, for a press or release, works its button there (1 the
// left, 3 the right).
void send (juce::Component& window, Pointer what, juce::Point<int> at, int button = 1);

// Presses and releases a key of the display's keyboard (an X keysym such as
// XK_Escape or XK_Return), wherever the display's focus is.
void key (unsigned long keysym);

// Unmaps or maps the window's top-level window, as a host hides or shows
// the window an editor lives in, and waits for the display to have done it.
void setMapped (juce::Component& window, bool mapped);

// Resizes the window's top-level window from outside, as a window manager
// or a host does, and waits for the display to have done it.
void resize (juce::Component& window, int width, int height);

// Waits until the display has answered everything sent so far. Events that
// arrive meanwhile land in the client library's queue, as a pointer query's
// do: there the event loop, which waits on the connection, no longer sees them.
void roundTrip();

// Events read from the display but not yet dispatched.
int queuedEvents();

// How many requests this process has sent the display: a question that
// waits for the display's answer is one of them.
unsigned long requestsSent();

// Bytes of requests waiting in the client library's output buffer, which the
// display has not seen yet.
int unsentBytes();
} // namespace zqtest::display
