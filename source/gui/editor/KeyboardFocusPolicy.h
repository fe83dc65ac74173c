#pragma once

#include "gui/controls/NativeWindowState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>

// The keys belong to the host (its transport on Space, its shortcuts) unless
// a text field or a dialog of the editor needs them. JUCE moves the window
// system's keyboard focus to the editor's window whenever a component takes
// its keyboard focus, and hands the keys it does not use to no one: so a click
// takes the focus only on a text field (a button would also be pressed again
// by Return, a unit's Power say), and once no part of the editor holds it the
// window system's focus goes back to the window that had it before.

// Hears the pointer enter every component in the editor, every press in it
// and every focus change. JUCE hands a clicked component the focus before any
// mouse listener hears the press, so a component is told, as the pointer
// reaches it, that a click on it takes no focus. A press outside the part that
// has the focus ends its editing, as JUCE's own focus change would, unless
// both lie in one dialog (its text field keeps the keys while it is clicked).
class ClickFocusGuard : public juce::MouseListener, private juce::FocusChangeListener
{
public:
    explicit ClickFocusGuard (juce::Component& editorToGuard) : editor (editorToGuard)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
    }

    ~ClickFocusGuard() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);
        // Closed while a text field had the keys: they go back before the
        // window that holds them goes.
        giveKeysBackUnlessNeeded (nullptr);
    }

    void mouseEnter (const juce::MouseEvent& e) override
    {
        // Where the keys are as the pointer comes in: where they go back to.
        if (const auto holder = NativeWindowState::keyboardHolderOutside(); holder != 0)
            keysCameFrom = holder;

        noteTyping (juce::Component::getCurrentlyFocusedComponent());
        auto* entered = e.originalComponent;

        if (entered == nullptr || isInTextField (entered))
            return;

        entered->setMouseClickGrabsKeyboardFocus (false);

        // Tab moves among what takes keys, never to a button. Tabs keep
        // JUCE's way: a key that presses one again leaves it as it is.
        for (auto* c = entered; c != nullptr && c != &editor; c = c->getParentComponent())
            if (dynamic_cast<juce::Button*> (c) != nullptr && dynamic_cast<juce::TabBarButton*> (c) == nullptr)
                c->setWantsKeyboardFocus (false);
    }

    void mouseDown (const juce::MouseEvent& e) override
    {
        auto* pressed = e.originalComponent;

        // A dialog brought to the front by the press takes the focus itself:
        // its text field, which had it, gets it back.
        if (typing != nullptr && ! typing->hasKeyboardFocus (false) && insideDialogOf (typing, pressed))
        {
            typing->grabKeyboardFocus();
            return;
        }

        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (focused == nullptr || ! editor.isParentOf (focused) || focused == pressed || focused->isParentOf (pressed)
            || insideDialogOf (focused, pressed))
            return;

        focused->giveAwayKeyboardFocus();
    }

    static bool isInTextField (const juce::Component* c)
    {
        for (; c != nullptr; c = c->getParentComponent())
            if (dynamic_cast<const juce::TextEditor*> (c) != nullptr)
                return true;

        return false;
    }

private:
    void globalFocusChanged (juce::Component* focused) override
    {
        noteTyping (focused);
        giveKeysBackUnlessNeeded (focused);
    }

    void noteTyping (juce::Component* focused)
    {
        if (focused != nullptr && editor.isParentOf (focused) && isInTextField (focused))
            typing = focused;
    }

    // Both lie in one window or call-out box inside the editor.
    bool insideDialogOf (const juce::Component* focused, const juce::Component* pressed) const
    {
        auto* dialog = dialogAround (focused);
        return dialog != nullptr && (dialog == pressed || dialog->isParentOf (pressed));
    }

    // The window or call-out box inside the editor that holds the component.
    const juce::Component* dialogAround (const juce::Component* c) const
    {
        for (; c != nullptr && c != &editor; c = c->getParentComponent())
            if (dynamic_cast<const juce::TopLevelWindow*> (c) != nullptr || dynamic_cast<const juce::CallOutBox*> (c) != nullptr)
                return c;

        return nullptr;
    }

    void giveKeysBackUnlessNeeded (const juce::Component* focused)
    {
        const bool needed = focused != nullptr && (focused == &editor || editor.isParentOf (focused));

        // Also when a window of the plug-in's own that JUCE gave them (a
        // question a dialog's text field opened) has gone with them.
        if (! needed && (NativeWindowState::hasKeyboard (editor)
                         || (focused == nullptr && NativeWindowState::keyboardHolderOutside() == NativeWindowState::keysFollowPointer)))
            NativeWindowState::giveKeyboardTo (keysCameFrom);
    }

    juce::Component& editor;
    // The text field that last had the keys.
    juce::Component::SafePointer<juce::Component> typing;
    // The window that held the keys before the editor took them.
    unsigned long keysCameFrom = 0;
};

// Escape cancels a file chooser of the editor wherever in it the keys are.
// JUCE's chooser gives Escape to its Cancel button, but its text fields (the
// file name, a path being typed in the path box) consume Escape before the
// button hears it. So while such a field has the keys, Escape presses Cancel
// as a click would; every other key (Return included) keeps JUCE's meaning.
class ChooserEscapeKey : private juce::FocusChangeListener, private juce::KeyListener
{
public:
    explicit ChooserEscapeKey (juce::Component& editorToServe) : editor (editorToServe)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
    }

    ~ChooserEscapeKey() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);
        listenTo (nullptr);
    }

private:
    // The button of the chooser around the component that Escape presses, or null.
    static juce::Button* cancelButtonFor (juce::Component* inside)
    {
        for (auto* c = inside; c != nullptr; c = c->getParentComponent())
            if (auto* chooser = dynamic_cast<juce::FileChooserDialogBox*> (c))
                return escapeButtonIn (*chooser);

        return nullptr;
    }

    static juce::Button* escapeButtonIn (juce::Component& root)
    {
        for (auto* child : root.getChildren())
        {
            if (auto* button = dynamic_cast<juce::Button*> (child);
                button != nullptr && button->isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey)))
                return button;

            if (auto* inside = escapeButtonIn (*child))
                return inside;
        }

        return nullptr;
    }

    void globalFocusChanged (juce::Component* focused) override
    {
        const bool chooserField = focused != nullptr && editor.isParentOf (focused)
                                  && dynamic_cast<juce::TextEditor*> (focused) != nullptr
                                  && cancelButtonFor (focused) != nullptr;
        listenTo (chooserField ? focused : nullptr);
    }

    void listenTo (juce::Component* field)
    {
        if (field == heard.getComponent())
            return;

        if (auto* previous = heard.getComponent())
            previous->removeKeyListener (this);

        heard = field;

        if (field != nullptr)
            field->addKeyListener (this);
    }

    // Heard before the field itself.
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override
    {
        if (key != juce::KeyPress (juce::KeyPress::escapeKey))
            return false;

        auto* cancel = cancelButtonFor (origin);

        if (cancel == nullptr || ! cancel->isEnabled())
            return false;

        cancel->triggerClick();
        return true;
    }

    juce::Component& editor;
    // The chooser's field that has the keys.
    juce::Component::SafePointer<juce::Component> heard;
};

// The editor's keyboard focus traverser: the default component inside a
// panel or dialog is a text field (a dialog's file name, say) or nothing, and
// the editor as a whole has none; Tab moves among the components that take
// keys except buttons.
class TypingFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        if (dynamic_cast<juce::AudioProcessorEditor*> (parent) != nullptr)
            return nullptr;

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
