#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ZelParamBase;

// For a page's randomise or initialise: the processor of the editor above
// the component, after beginning a new undo transaction so the action is one
// undo step; null (and no transaction) outside an editor.
ZelParamBase* beginPatternAction (const juce::Component& page);

// A row's "R" button on the sequencer pages' randomise strips. It acts on the
// press: the left button randomises the row, the right button opens a menu
// that learns or unlearns a controller for the button's learn ID or
// initialises the row. The button never shows a press.
class RowRandomiseButton : public juce::TextButton
{
public:
    RowRandomiseButton();

    void mouseDown (const juce::MouseEvent&) override;

    // 1 learns, 2 unlearns the learn ID, 5 initialises; anything else does nothing.
    void onMenuResult (int result);

    enum MenuItem
    {
        initialiseItem = 5
    };

    int row = 0;
    juce::String learnId;
    // A strip button's colours: lit parts in `on`, the rest on the strip's
    // background with its text in textOff.
    static void setStripColours (juce::Button& button, juce::Colour on, juce::Colour background, juce::Colour textOff);

    // Called with mode 0 (randomise) or 1 (initialise); the strip points it at its page.
    std::function<void (int mode)> onRequest;
};
