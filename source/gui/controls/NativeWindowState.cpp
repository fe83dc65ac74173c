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
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = component.getPeer();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr || peer == nullptr)
        return nullptr;

    window = (::Window) peer->getNativeHandle();
    return window != 0 ? windowSystem->getDisplay() : nullptr;
}

struct ViewableAnswer
{
    ::Window window = 0;
    juce::uint32 askedAt = 0;
    bool viewable = true;
};

// About three frames: a hidden window stops its frame work that soon.
constexpr juce::uint32 answerLifetimeMs = 50;
} // namespace

bool NativeWindowState::isViewable (const juce::Component& component)
{
    ::Window window = 0;
    auto* display = displayOf (component, window);

    if (display == nullptr)
        return true;

    // A few windows at once: editors side by side, their floating panels.
    static std::array<ViewableAnswer, 8> answers;
    static size_t next = 0;
    const auto now = juce::Time::getMillisecondCounter();

    for (auto& a : answers)
        if (a.window == window && now - a.askedAt < answerLifetimeMs)
            return a.viewable;

    XWindowAttributes attributes {};
    bool viewable = true;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0)
            viewable = attributes.map_state == IsViewable;
    }

    auto* slot = &answers[next];

    for (auto& a : answers)
        if (a.window == window)
            slot = &a;

    if (slot == &answers[next])
        next = (next + 1) % answers.size();

    *slot = { window, now, viewable };
    return viewable;
}

#else

bool NativeWindowState::isViewable (const juce::Component&) { return true; }

#endif
