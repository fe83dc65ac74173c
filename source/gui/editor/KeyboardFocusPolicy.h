#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

// Keys reach only what the user gave them to, such as a text field he typed
// into. A click never leaves the focus on a button, where Return would press
// it again (a unit's Power, say), and a click on a panel's empty area hands
// the focus to a text field there, else to the nearest holder above it (the
// rack's scrolling view, the editor itself): JUCE would give it to the first
// control that takes keys. Some component of the editor keeps the focus after
// a click, which JUCE's pop-up menus need to stay open.

// Hears the pointer enter every component in the editor. JUCE hands a clicked
// component the focus before any mouse listener hears the press, so a button
// is told, as the pointer reaches it, that it takes no keys: its click then
// hands the focus on as a click on empty space does (a dialog's text field
// keeps it while the dialog's buttons are clicked). Tabs keep JUCE's way: a
// key that presses one again leaves it as it is, and their look shows focus.
class ClickFocusGuard : public juce::MouseListener
{
public:
    explicit ClickFocusGuard (juce::Component& editorToGuard) : editor (editorToGuard) {}

    void mouseEnter (const juce::MouseEvent& e) override
    {
        // The button itself or one it lies in (a picture inside a button, say).
        for (auto* c = e.originalComponent; c != nullptr && c != &editor; c = c->getParentComponent())
            if (dynamic_cast<juce::Button*> (c) != nullptr && dynamic_cast<juce::TabBarButton*> (c) == nullptr)
                c->setWantsKeyboardFocus (false);
    }

private:
    juce::Component& editor;
};

// The editor's keyboard focus traverser: the default component is a text
// field (a dialog's file name, say) or nothing, and Tab moves among the
// components that take keys except buttons.
class TypingFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        for (auto* c : getAllComponents (parent))
            if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
                return c;
        return nullptr;
    }

    juce::Component* getNextComponent (juce::Component* current) override
    {
        auto* next = juce::KeyboardFocusTraverser::getNextComponent (current);
        while (next != nullptr && isButton (next))
            next = juce::KeyboardFocusTraverser::getNextComponent (next);
        return next;
    }

    juce::Component* getPreviousComponent (juce::Component* current) override
    {
        auto* previous = juce::KeyboardFocusTraverser::getPreviousComponent (current);
        while (previous != nullptr && isButton (previous))
            previous = juce::KeyboardFocusTraverser::getPreviousComponent (previous);
        return previous;
    }

    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
    {
        auto all = juce::KeyboardFocusTraverser::getAllComponents (parent);
        all.erase (std::remove_if (all.begin(), all.end(), isButton), all.end());
        return all;
    }

private:
    static bool isButton (const juce::Component* c) { return dynamic_cast<const juce::Button*> (c) != nullptr; }
};
