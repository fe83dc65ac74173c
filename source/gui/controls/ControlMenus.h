#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// How the controls open their popup menus: asynchronously, at the pointer.
// A test may take the place of JUCE's popup window to see which menu a
// control opens and to answer it.
namespace ControlMenus
{
    using ResultHandler = std::function<void (int)>;
    using Presenter = std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, ResultHandler)>;

    // Shows menu with options; onResult gets the chosen item's ID, 0 when dismissed.
    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, ResultHandler onResult);

    // An empty presenter restores JUCE's own popup window.
    void setPresenter (Presenter presenter);

    // Where the pointer is on the screen; the origin when there is no display.
    juce::Point<int> pointerPosition();

    // The editor's width as the menus size themselves from it, in the target's
    // own units: JUCE scales a menu with its target, so a control inside the
    // scaled main panel counts the width before that scaling (the menu then
    // grows with the window once, not twice).
    float editorWidthFor (const juce::Component& editor, const juce::Component& target);

    // A 0 x 0 target area at `where`, so the menu opens there.
    juce::PopupMenu::Options atPoint (juce::PopupMenu::Options options, juce::Point<int> where);
} // namespace ControlMenus
