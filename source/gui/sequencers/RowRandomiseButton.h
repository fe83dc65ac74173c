#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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
    // Called with mode 0 (randomise) or 1 (initialise); the strip points it at its page.
    std::function<void (int mode)> onRequest;
};
