#pragma once

#include <juce_graphics/juce_graphics.h>

// Sends a window's freshly painted frame to the display as soon as the paint
// that is under way has been handed on.
//
// On X11 JUCE puts a painted frame into the display connection's output
// buffer and leaves it there until its next frame tick looks at the
// connection, so every frame reached the screen a tick late: an uncovered
// editor showed after two ticks instead of one. Called as a window's paint
// begins, this flushes the connection once the paint's message is done.
// Elsewhere it does nothing.
void flushPaintedFrameSoon();

// Whether a frame over that area is sent at once: a large one (an uncovered
// or resized window, another page) takes most of a tick to paint, so the next
// tick would about double its wait. A small one (a moving light, a level)
// paints in a fraction of a tick and goes with the next, which spares the
// display's answer to each a wake-up of its own.
bool isLargeFrame (const juce::RectangleList<int>& paintedArea);

// Device pixels from which a frame is large: about a fifth of the editor at
// 100 %.
constexpr juce::int64 largeFramePixels = 160000;
