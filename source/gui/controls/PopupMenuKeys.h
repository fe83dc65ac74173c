#pragma once

#include "gui/controls/NativeWindowState.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An open pop-up menu takes the keys (the arrows move its highlight, Return
// chooses, Escape closes it) and gives them back as it closes. A click in the
// editor leaves the keyboard with the host, so a menu it opens would hear no
// key; JUCE hands every key that reaches one of the plug-in's windows to the
// open menu, so the menu's own window takes them only from another
// application, and gives them back unless another application has taken them
// meanwhile. Message thread only.
class PopupMenuKeys : private juce::ComponentListener
{
public:
    // For each menu window as it is made; the follower goes with the window.
    static void follow (juce::Component& menuWindow) { new PopupMenuKeys (menuWindow); }

private:
    explicit PopupMenuKeys (juce::Component& menuWindow) : menu (menuWindow)
    {
        menu.addComponentListener (this);
    }

    ~PopupMenuKeys() override { menu.removeComponentListener (this); }

    void componentVisibilityChanged (juce::Component&) override
    {
        if (! menu.isVisible())
        {
            giveBack();
            return;
        }

        // Told before the window is on the screen: the keys go to it once it is.
        juce::Component::SafePointer<juce::Component> shown (&menu);
        juce::MessageManager::callAsync ([this, shown]
        {
            if (shown == nullptr || ! shown->isShowing() || keysCameFrom != 0)
                return;

            // Keys that follow the pointer reach the menu under it, or the
            // plug-in's window that hands them to the menu.
            const auto holder = NativeWindowState::keyboardHolderOutside();

            if (holder != 0 && holder != NativeWindowState::keysFollowPointer)
            {
                keysCameFrom = holder;
                NativeWindowState::giveKeyboardTo (menu);
            }
        });
    }

    // A submenu goes while it is still shown.
    void componentBeingDeleted (juce::Component&) override
    {
        giveBack();
        delete this;
    }

    void giveBack()
    {
        const auto holder = keysCameFrom != 0 ? NativeWindowState::keyboardHolderOutside() : 0;

        if (keysCameFrom != 0 && (holder == 0 || holder == NativeWindowState::keysFollowPointer))
            NativeWindowState::giveKeyboardTo (keysCameFrom);

        keysCameFrom = 0;
    }

    juce::Component& menu;
    // The other application's window that held the keys as the menu opened.
    unsigned long keysCameFrom = 0;
};
