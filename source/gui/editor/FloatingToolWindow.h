#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A tool window that floats over the editor as one of its children (never on
// the desktop): dragged by its title bar, closed by its close button, in front
// of the editor's panels. It never takes the keys itself, so they stay with the
// host after a click in it, as after one anywhere in the editor: JUCE brings a
// window to the front on every click in it and as it is shown, and one that
// wants the keys takes them then. A text field inside takes them as it is
// clicked, as everywhere in the editor.
class FloatingToolWindow : public juce::DocumentWindow
{
public:
    FloatingToolWindow (const juce::String& title, juce::Colour background)
        : juce::DocumentWindow (title, background, juce::DocumentWindow::closeButton, false)
    {
        setWantsKeyboardFocus (false);
        setDropShadowEnabled (true);
        setDraggable (true);
        setUsingNativeTitleBar (false);
        setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);
        setAlwaysOnTop (true);
    }

    // JUCE enables a window's title-bar buttons only while it is the active
    // window, which one that takes no keys never is.
    void activeWindowStatusChanged() override
    {
        juce::DocumentWindow::activeWindowStatusChanged();

        if (auto* close = getCloseButton())
            close->setEnabled (true);
    }
};
