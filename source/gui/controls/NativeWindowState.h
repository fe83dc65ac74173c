#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the window system itself knows of a component's window, where JUCE
// does not ask it: whether the window can be seen (a host hides or minimises
// the window an editor is embedded in without telling the plug-in). Elsewhere
// than on X11 a window counts as seen. Message thread only.
namespace NativeWindowState
{
// False while the component's window or one of its ancestors is unmapped
// (hidden, or minimised by the window manager). Asked of the display server
// at most every few frames per window: frame timers ask it on every frame.
bool isViewable (const juce::Component& component);
} // namespace NativeWindowState
