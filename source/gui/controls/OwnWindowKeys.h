#pragma once

#include "gui/controls/NativeWindowState.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A window of the plug-in's own on the desktop takes the keys while it is
// open and gives them back as it closes: a pop-up menu (the arrows move its
// highlight, Return chooses, Escape closes it) or a question (Return and
// Escape answer it). A click in the editor leaves the keyboard with the host,
// so such a window would hear no key; JUCE hands every key that reaches one of
// the plug-in's windows to an open menu, so the window takes them only from
// another application, and gives them back unless another application has
// taken them meanwhile. Message thread only.
class OwnWindowKeys : private juce::ComponentListener
{
public:
    // For each such window as it is made; the follower goes with the window.
    static void follow (juce::Component& ownWindow) { new OwnWindowKeys (ownWindow); }

private:
    explicit OwnWindowKeys (juce::Component& ownWindow) : window (ownWindow)
    {
        window.addComponentListener (this);
    }

    ~OwnWindowKeys() override { window.removeComponentListener (this); }

    void componentVisibilityChanged (juce::Component&) override
    {
        if (! window.isVisible())
        {
            giveBack();
            return;
        }

        // Told before the window is on the screen: the keys go to it once it is.
        takeKeysWhenShown (juce::Component::SafePointer<juce::Component> (&window), askings);
    }

    // While one of the plug-in's windows still has the keys, asked again a
    // little later: a dialog's text field that opened a question gives them
    // back to the host only once JUCE has told it of the focus change. So
    // while the window is not yet mapped: X would give the keys to no window.
    // On a busy machine either can take several frames.
    void takeKeysWhenShown (juce::Component::SafePointer<juce::Component> shown, int triesLeft)
    {
        juce::Timer::callAfterDelay (triesLeft == askings ? 0 : 40, [this, shown, triesLeft]
        {
            if (shown == nullptr || ! shown->isShowing() || keysCameFrom != 0)
                return;

            // Keys that follow the pointer reach the window under it, or the
            // plug-in's window that hands them to an open menu.
            const auto holder = NativeWindowState::keyboardHolderOutside();
            const bool mapped = NativeWindowState::isViewable (*shown);

            if (holder == 0)
                ownHolder = NativeWindowState::keyboardHolder();

            if ((holder == 0 || ! mapped) && triesLeft > 0)
                takeKeysWhenShown (shown, triesLeft - 1);
            else if (mapped && holder != 0 && holder != NativeWindowState::keysFollowPointer)
            {
                keysCameFrom = holder;
                NativeWindowState::giveKeyboardTo (window);
            }
        });
    }

    // A submenu (or a question) goes while it is still shown.
    void componentBeingDeleted (juce::Component&) override
    {
        giveBack();
        delete this;
    }

    void giveBack()
    {
        const auto holder = keysCameFrom != 0 ? NativeWindowState::keyboardHolderOutside() : 0;

        // Not from another of the plug-in's windows that JUCE gave them
        // meanwhile (a question opened from the menu).
        if (keysCameFrom != 0 && ((holder == 0 && NativeWindowState::hasKeyboard (window))
                                  || holder == NativeWindowState::keysFollowPointer))
            NativeWindowState::giveKeyboardTo (keysCameFrom);
        // JUCE gave them to the window itself, from another of the plug-in's
        // (a dialog's text field): back there, or X would leave them to none.
        else if (keysCameFrom == 0 && ownHolder != 0 && NativeWindowState::hasKeyboard (window))
            NativeWindowState::giveKeyboardTo (ownHolder);

        keysCameFrom = 0;
        ownHolder = 0;
    }

    juce::Component& window;
    // A second at 40 ms.
    static constexpr int askings = 25;
    // The other application's window that held the keys as the window opened.
    unsigned long keysCameFrom = 0;
    // The plug-in's window that held them while it waited, if one did.
    unsigned long ownHolder = 0;
};
