// Reaches JUCE's X11 display, so it is compiled on its own, without the
// shared precompiled header (which has JUCE's headers without X11's).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "gui/theme/PaintedFrameFlush.h"

#if JUCE_LINUX || JUCE_BSD
namespace
{
// Message thread only: every window painted in one message shares a flush.
bool flushPosted = false;

::Display* windowDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}
} // namespace
#endif

void flushPaintedFrameSoon()
{
   #if JUCE_LINUX || JUCE_BSD
    if (flushPosted || windowDisplay() == nullptr)
        return;

    // Posted now, handled once the paint and the frame's hand-over that
    // follow it in this message are done.
    flushPosted = juce::MessageManager::callAsync ([]
    {
        flushPosted = false;

        if (auto* display = windowDisplay())
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xFlush (display);
        }
    });
   #endif
}

bool isLargeFrame (const juce::RectangleList<int>& paintedArea)
{
    juce::int64 pixels = 0;

    for (const auto& r : paintedArea)
        pixels += (juce::int64) r.getWidth() * r.getHeight();

    return pixels >= largeFramePixels;
}
