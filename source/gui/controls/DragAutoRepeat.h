#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

// The desktop's drag auto-repeat, and the events its pointer polls strand.
//
// While the auto-repeat runs, JUCE asks the display for the pointer every few
// milliseconds. On X11 each such round trip moves whatever the display has
// sent meanwhile into the client library's queue, where the event loop, which
// waits on the connection, no longer sees it: a button release read that way
// would wait for the next pointer move, and the dragged unit would hang under
// a pointer that let go of it. While a drag lasts, a watch hands such events
// on. Elsewhere the watch has nothing to do.
class DragAutoRepeat : private juce::Timer
{
public:
    ~DragAutoRepeat() override;

    void begin (int intervalMs);
    void end();

private:
    void timerCallback() override;
};
