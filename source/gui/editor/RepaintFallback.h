#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// On Windows, JUCE holds a window's repaints until the display's vertical
// blank, which it learns from DXGI. Where no DXGI output matches the window's
// monitor (a display with no adapter behind it, as under Wine on a virtual X
// server, or some remote sessions) no blank ever comes, and the windows keep
// their first picture. While no blank has come for a while this paints what
// is pending from a timer. Elsewhere it does nothing.
class RepaintFallback
{
public:
    explicit RepaintFallback (juce::Component& editor);
    ~RepaintFallback();

private:
    struct Watch;
    std::unique_ptr<Watch> watch;

    JUCE_DECLARE_NON_COPYABLE (RepaintFallback)
};
