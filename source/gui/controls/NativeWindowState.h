#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the window system itself knows of a component's window, where JUCE
// does not ask it: whether the window can be seen (a host hides or minimises
// the window an editor is embedded in without telling the plug-in), and which
// window holds the keyboard. Elsewhere than on X11 a window counts as seen
// and the keyboard is left alone. Message thread only.
namespace NativeWindowState
{
// False while the component's window or one of its ancestors is unmapped
// (hidden, or minimised by the window manager). Asked of the display server
// at most every few frames per window: frame timers ask it on every frame.
bool isViewable (const juce::Component& component);

// The window that holds the keyboard while none of this plug-in's windows
// does (the host's, say); keysFollowPointer while no window in particular
// has it (none, or the screen's own: where X puts the keys when the window
// that had them goes); 0 while one of the plug-in's windows has it, or where
// the window system is not asked.
unsigned long keyboardHolderOutside();
constexpr unsigned long keysFollowPointer = 1; // X's PointerRoot

// The window that holds the keyboard, whoever's it is; 0 where the window
// system is not asked.
unsigned long keyboardHolder();

// True while the keyboard is on the component's window or one inside it.
bool hasKeyboard (const juce::Component& component);

// Hands the keyboard to a window keyboardHolderOutside named (one that has
// gone since leaves the keys following the pointer).
void giveKeyboardTo (unsigned long holder);

// Hands the keyboard to the component's window.
void giveKeyboardTo (const juce::Component& component);
} // namespace NativeWindowState
