#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ZelQuintara2AudioProcessor;

// For a page's randomise or initialise: the processor of the editor above the
// component, after beginning a new undo transaction so the action is one undo
// step; null (and no transaction) outside an editor.
ZelQuintara2AudioProcessor* beginPatternAction (const juce::Component& page);

// The "R" button of a sequencer page: a left press randomises at once; a
// right press opens the learn menu of its learn ID with "Initialize Step
// Params" added, which initialises. It never shows a pressed state and sends
// no click: the press itself is the action.
class SeqRandomiseButton : public juce::TextButton
{
public:
    enum Mode { randomise = 0, initialise = 1 };
    static constexpr int initialiseItem = 5;

    SeqRandomiseButton();

    void setLearnId (const juce::String& id) { learnId = id; }
    const juce::String& getLearnId() const noexcept { return learnId; }

    void mouseDown (const juce::MouseEvent&) override;

    // The right-click menu for the controller text ccText ("--" for none).
    static juce::PopupMenu buildMenu (const juce::String& ccText);
    // 1 and 2 learn and unlearn the learn ID, 5 initialises, others do nothing.
    void handleMenuResult (int result);

    // Called with randomise or initialise.
    std::function<void (int)> onRequest;

    // Runs a pattern action on the processor of the editor above `page`, as
    // one undo step; without a page or an editor nothing happens.
    static void runPatternAction (juce::Component* page, const std::function<void (ZelQuintara2AudioProcessor&)>& action);

private:
    juce::String learnId;
};
