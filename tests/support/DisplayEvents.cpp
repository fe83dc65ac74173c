// Reaches JUCE's X11 display: compiled on its own, without the shared
// precompiled header.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "DisplayEvents.h"

#include <cstdlib>

#if JUCE_LINUX || JUCE_BSD
 #include <X11/Xlibint.h>
 #include <dlfcn.h>
#endif

namespace zqtest::display
{
bool available()
{
   #if JUCE_LINUX || JUCE_BSD
    // Both variables must exist; their values don't matter, so even an empty one counts.
    return std::getenv ("ZQ_TEST_DISPLAY") != nullptr && std::getenv ("DISPLAY") != nullptr;
   #else
    return false;
   #endif
}

#if JUCE_LINUX || JUCE_BSD
namespace
{
::Display* theDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

// XTest's pointer: the server takes its events as real ones, so the button
// state that pointer queries read agrees with the events. Loaded at run time:
// xdotool brings the library, not its headers.
struct FakeInput
{
    FakeInput()
    {
        // Without the library the three pointers stay null, which send and key assert against. The
        // handle is never closed, as the pointers are good only while the library stays loaded.
        if (auto* library = dlopen ("libXtst.so.6", RTLD_NOW))
        {
            motion = (MotionFn) dlsym (library, "XTestFakeMotionEvent");
            button = (ButtonFn) dlsym (library, "XTestFakeButtonEvent");
            key = (KeyFn) dlsym (library, "XTestFakeKeyEvent");
        }
    }

    using MotionFn = int (*) (::Display*, int screen, int x, int y, unsigned long delay);
    using ButtonFn = int (*) (::Display*, unsigned int button, int isPress, unsigned long delay);
    using KeyFn = int (*) (::Display*, unsigned int keycode, int isPress, unsigned long delay);
    MotionFn motion = nullptr;
    ButtonFn button = nullptr;
    KeyFn key = nullptr;
};

const FakeInput& fakeInput()
{
    // Loaded on the first call and kept, so later events reuse the same pointers.
    static const FakeInput fake;
    return fake;
}
} // namespace

void send (juce::Component& window, Pointer what, juce::Point<int> at, int button)
{
    const auto& fake = fakeInput();
    jassert (fake.motion != nullptr && fake.button != nullptr);

    auto* peer = window.getPeer();
    jassert (peer != nullptr);
    // The server wants physical pixels, so the scale comes after the move to screen coordinates:
    // point (10, 10) in a peer at (100, 50) with scale 1.5 gives (165, 90).
    const auto screen = (peer->localToGlobal (at.toFloat()).toDouble() * peer->getPlatformScaleFactor()).roundToInt();

    auto* display = theDisplay();
    auto& x11 = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // Motion goes first, so that the button event happens at the new place; screen -1 means the
    // one the pointer is on.
    fake.motion (display, -1, screen.x, screen.y, 0);

    if (what != Pointer::move)
        fake.button (display, (unsigned int) button, what == Pointer::press ? True : False, 0);

    // Pushes the requests out without waiting for the display to act on them; roundTrip does the
    // waiting.
    x11.xFlush (display);
}

void key (unsigned long keysym)
{
    const auto& fake = fakeInput();
    jassert (fake.key != nullptr);

    auto* display = theDisplay();
    auto& x11 = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // XTest takes keycodes, not keysyms. No modifier is pressed, so a keysym that needs Shift
    // would arrive as its key's unshifted one.
    const auto code = x11.xKeysymToKeycode (display, (KeySym) keysym);
    fake.key (display, code, True, 0);
    fake.key (display, code, False, 0);
    x11.xFlush (display);
}

void setMapped (juce::Component& window, bool mapped)
{
    auto* peer = window.getPeer();
    jassert (peer != nullptr);
    const auto handle = (::Window) peer->getNativeHandle();
    auto& x11 = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    if (mapped)
        x11.xMapWindow (theDisplay(), handle);
    else
        x11.xUnmapWindow (theDisplay(), handle);

    // False keeps the events that arrive during the wait; True would discard them, and JUCE would
    // never see the map or unmap notice.
    x11.xSync (theDisplay(), False);
}

void resize (juce::Component& window, int width, int height)
{
    auto* peer = window.getPeer();
    jassert (peer != nullptr);
    const auto handle = (::Window) peer->getNativeHandle();
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x11 = *juce::X11Symbols::getInstance();
    // X rejects a window of zero width or height, hence the minimum of 1. The size goes out as
    // given, without the scale factor that send applies.
    x11.xResizeWindow (theDisplay(), handle, (unsigned int) juce::jmax (1, width), (unsigned int) juce::jmax (1, height));
    x11.xSync (theDisplay(), False);
}

void roundTrip()
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xSync (theDisplay(), False);
}

int queuedEvents()
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // QueuedAlready neither flushes nor reads the connection, so asking doesn't change the count.
    return juce::X11Symbols::getInstance()->xEventsQueued (theDisplay(), QueuedAlready);
}

unsigned long requestsSent()
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    // Serial numbers start at 1 and NextRequest gives the one to be used next: after three
    // requests it is 4, so 3 were sent. Reading it sends nothing.
    return NextRequest (theDisplay()) - 1;
}

int unsentBytes()
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* display = theDisplay();
    // bufptr is where the next request will be written, so the difference is 0 straight after a
    // flush.
    return (int) (display->bufptr - display->buffer);
}
#else
// Elsewhere available() is false, so these only need to link.
void send (juce::Component&, Pointer, juce::Point<int>, int) {}
void key (unsigned long) {}
void setMapped (juce::Component&, bool) {}
void resize (juce::Component&, int, int) {}
void roundTrip() {}
int queuedEvents() { return 0; }
unsigned long requestsSent() { return 0; }
int unsentBytes() { return 0; }
#endif
} // namespace zqtest::display
