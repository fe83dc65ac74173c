#pragma once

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
