#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A dialog, call-out or menu makes JUCE drop the pointer's exits from what it
// blocks: a control painted under the pointer as the dialog came (the target
// of a drop, the button that asked) keeps that picture on the screen after
// the pointer has gone, and a control that reads its hover at paint time
// still shows it once the dialog is gone. So the controls of the editor the
// pointer is over while a dialog is open (and the one it was over just
// before) are painted again when the last dialog closes. Sampled on the
// editor's display frames; message thread only.
class HoverUnderDialogs
{
public:
    explicit HoverUnderDialogs (juce::Component& editorToWatch) : editor (editorToWatch) {}

    void onFrame()
    {
        auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
        if (under != nullptr && ! editor.isParentOf (under))
            under = nullptr;

        if (juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0)
        {
            if (dialogOpen)
                repaintWhatThePointerLeft (under);
            dialogOpen = false;
            beforeDialog = under;
            return;
        }

        if (! dialogOpen)
        {
            dialogOpen = true;
            remember (beforeDialog.get());
        }

        // Not a part of the dialog itself, which gets its exits.
        if (under != nullptr && ! under->isCurrentlyBlockedByAnotherModalComponent())
            under = nullptr;
        remember (under);
    }

private:
    void remember (juce::Component* c)
    {
        if (c == nullptr)
            return;

        for (auto& held : heldOver)
            if (held == c)
                return;

        // The oldest gives way: a pointer that crosses more leaves them to
        // the paint that follows its next move over them.
        heldOver[next] = c;
        next = (next + 1) % heldOver.size();
    }

    void repaintWhatThePointerLeft (juce::Component* under)
    {
        for (auto& held : heldOver)
        {
            if (auto* c = held.get(); c != nullptr && c != under)
                c->repaint();
            held = nullptr;
        }
        next = 0;
    }

    juce::Component& editor;
    bool dialogOpen = false;
    juce::WeakReference<juce::Component> beforeDialog;
    std::array<juce::WeakReference<juce::Component>, 8> heldOver;
    size_t next = 0;
};
