#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

// Keys reach only what the user gave them to, such as a text field he typed
// into. A click on a panel's empty area hands the focus to a text field there
// or to nothing: JUCE would give it to the first control that takes keys, a
// button, where Return or Space would press it (a unit's Power, say).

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
