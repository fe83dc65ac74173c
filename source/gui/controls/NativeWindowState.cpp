// Reaches JUCE's X11 display, so it is compiled on its own, without the
// shared precompiled header (which has JUCE's headers without X11's).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/controls/NativeWindowState.h"

#include <array>

#if JUCE_LINUX || JUCE_BSD

namespace
{
::Display* displayOf (const juce::Component& component, ::Window& window)
{
    // A mere question must not open JUCE's display connection, so a window system not yet made
    // counts as no display.
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = component.getPeer();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr || peer == nullptr)
        return nullptr;

    // window is written only on this path: callers test the returned display before they use it. A
    // zero handle gives null too.
    window = (::Window) peer->getNativeHandle();
    return window != 0 ? windowSystem->getDisplay() : nullptr;
}

// Another client's window may go at any moment: an X error about one is
// ignored here rather than left to the default handler, which ends the
// process (a host's own handler may do the same). The requests in between
// are waited for, so their errors come while this is in place.
class IgnoredXErrors
{
public:
    explicit IgnoredXErrors (::Display* d) : display (d)
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // Errors of requests sent earlier still reach the handler they belong to.
        juce::X11Symbols::getInstance()->xSync (display, False);
        // Xlib has one error handler for the whole process, so the one found here is kept and put
        // back by the destructor.
        previous = juce::X11Symbols::getInstance()->xSetErrorHandler (ignore);
    }

    ~IgnoredXErrors()
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xSync (display, False);
        juce::X11Symbols::getInstance()->xSetErrorHandler (previous);
    }

    // A copy would put the handler back twice.
    IgnoredXErrors (const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator= (const IgnoredXErrors&) = delete;

private:
    // Xlib takes no notice of the value an error handler returns.
    static int ignore (::Display*, XErrorEvent*) { return 0; }

    ::Display* display;
    XErrorHandler previous = nullptr;
};

::Window focusedWindow (::Display* display)
{
    juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window focused = None;
    int revertTo = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (display, &focused, &revertTo);
    return focused;
}

// The focus is on the window or one inside it.
bool isWithin (::Window window, ::Window focused)
{
    // None and PointerRoot are not windows, so they are ruled out before the window tree is
    // searched.
    return focused != None && focused != PointerRoot
        && juce::XWindowSystem::getInstance()->isParentWindowOf (window, focused);
}

// One remembered answer. Window 0 marks an unused entry: displayOf never lets a zero window
// through, so it matches no question.
struct ViewableAnswer
{
    ::Window window = 0;
    juce::uint32 askedAt = 0;
    bool viewable = true;
};

// The header spells the value out as 1 because it does not include X11's headers; this keeps the
// two equal.
static_assert (NativeWindowState::keysFollowPointer == PointerRoot);

// About three frames: a hidden window stops its frame work that soon.
constexpr juce::uint32 answerLifetimeMs = 50;
} // namespace

bool NativeWindowState::isViewable (const juce::Component& component)
{
    ::Window window = 0;
    auto* display = displayOf (component, window);

    // With nothing to ask, the window counts as seen, so frame work is not stopped by mistake.
    if (display == nullptr)
        return true;

    // A few windows at once: editors side by side, their floating panels.
    static std::array<ViewableAnswer, 8> answers;
    // The entry to overwrite next. Neither static is locked, which is why calls belong on the
    // message thread.
    static size_t next = 0;
    const auto now = juce::Time::getMillisecondCounter();

    // Asked at 1000, an answer serves up to 1049. The unsigned difference holds when the counter
    // wraps: 10 less 4294967290 is 16.
    for (auto& a : answers)
        if (a.window == window && now - a.askedAt < answerLifetimeMs)
            return a.viewable;

    XWindowAttributes attributes {};
    bool viewable = true;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // A result of 0 means the request failed, and viewable stays true. IsViewable needs every
        // ancestor mapped too, so a host hiding its outer window is noticed.
        if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0)
            viewable = attributes.map_state == IsViewable;
    }

    auto* slot = &answers[next];

    // A window already known is refreshed in place, so it never fills two entries.
    for (auto& a : answers)
        if (a.window == window)
            slot = &a;

    // Moves on also when a refresh hit this very entry, so the answer just written is not the next
    // to be overwritten.
    if (slot == &answers[next])
        next = (next + 1) % answers.size();

    *slot = { window, now, viewable };
    return viewable;
}

unsigned long NativeWindowState::keyboardHolderOutside()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return 0;

    const IgnoredXErrors ignored (display);
    const auto focused = focusedWindow (display);

    // Tested before the peers, as none of these three is a window of the plug-in's or of another
    // application.
    if (focused == None || focused == PointerRoot || focused == juce::X11Symbols::getInstance()->xDefaultRootWindow (display))
        return keysFollowPointer;

    // The focus may sit on a child of a peer's window, so the search is by ancestry and not by
    // equal handles.
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (isWithin ((::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle(), focused))
            return 0;

    return focused;
}

// The focus as X reports it, unsorted: None comes back as 0 and PointerRoot as 1, so not every
// result is a window.
unsigned long NativeWindowState::keyboardHolder()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return 0;

    const IgnoredXErrors ignored (display);
    return focusedWindow (display);
}

bool NativeWindowState::hasKeyboard (const juce::Component& component)
{
    ::Window window = 0;
    auto* display = displayOf (component, window);

    if (display == nullptr)
        return false;

    const IgnoredXErrors ignored (display);
    return isWithin (window, focusedWindow (display));
}

void NativeWindowState::giveKeyboardTo (unsigned long holder)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    // A holder of 0 means nobody to give the keys to, and the focus stays where it is.
    if (display == nullptr || holder == 0)
        return;

    const IgnoredXErrors ignored (display);
    juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x11 = *juce::X11Symbols::getInstance();

    if (holder != PointerRoot)
    {
        XWindowAttributes attributes {};

        // X refuses the focus to a window that is not viewable, so the keys are left to follow the
        // pointer instead. Should the window go after this test, the error is swallowed by
        // ignored.
        if (x11.xGetWindowAttributes (display, (::Window) holder, &attributes) == 0 || attributes.map_state != IsViewable)
            holder = PointerRoot;
    }

    // CurrentTime keeps the request from being dropped as older than the last focus change. If the
    // window later stops being viewable, the focus reverts to PointerRoot.
    x11.xSetInputFocus (display, (::Window) holder, RevertToPointerRoot, CurrentTime);
    x11.xFlush (display);
}

void NativeWindowState::giveKeyboardTo (const juce::Component& component)
{
    ::Window window = 0;

    // An unmapped window would make the keys follow the pointer, which is why OwnWindowKeys waits
    // for isViewable first.
    if (displayOf (component, window) != nullptr)
        giveKeyboardTo ((unsigned long) window);
}

#else

bool NativeWindowState::isViewable (const juce::Component&) { return true; }
// With 0 here, OwnWindowKeys neither takes the keys nor has any to give back.
unsigned long NativeWindowState::keyboardHolderOutside() { return 0; }
unsigned long NativeWindowState::keyboardHolder() { return 0; }
bool NativeWindowState::hasKeyboard (const juce::Component&) { return false; }
void NativeWindowState::giveKeyboardTo (unsigned long) {}
void NativeWindowState::giveKeyboardTo (const juce::Component&) {}

#endif
