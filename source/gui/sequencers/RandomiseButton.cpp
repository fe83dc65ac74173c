/*
 * Routes presses on a page's randomise button to its onRequest callback or to the learn menu, and
 * wraps pattern changes in an undo transaction. The button changes no pattern itself: the receiver
 * of onRequest does the work, for which runPatternAction supplies the processor.
 */
#include "gui/sequencers/RandomiseButton.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/controls/MidiLearn.h"
#include "gui/editor/PluginEditor.h"

ZelQuintara2AudioProcessor* beginPatternAction (const juce::Component& page)
{
    auto* editor = findParentEditor (&page);
    if (editor == nullptr)
        return nullptr;

    // Reached only once an editor is found, so a failed lookup leaves the undo history untouched.
    auto& processor = editor->getProcessor();
    processor.beginUndoTransaction();
    return &processor;
}

SeqRandomiseButton::SeqRandomiseButton()
{
    setButtonText ("R");
    setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
}

juce::PopupMenu SeqRandomiseButton::buildMenu (const juce::String& ccText)
{
    auto menu = MidiLearnMenu::build (ccText);
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize Step Params", true, false);
    return menu;
}

void SeqRandomiseButton::handleMenuResult (int result)
{
    // The item added here is handled first; other results, including 0 for a dismissed menu, go on
    // to the learn handler.
    if (result == initialiseItem)
    {
        if (onRequest)
            onRequest (initialise);
        return;
    }
    MidiLearnMenu::handleResult (this, learnId, result);
}

void SeqRandomiseButton::mouseDown (const juce::MouseEvent& e)
{
    if (! juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        if (onRequest)
            onRequest (randomise);
        return;
    }

    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    juce::String ccText;
    // Fills ccText, which buildMenu needs, so this comes before the menu is built.
    getAssignedCcText (editor->getProcessor(), learnId, ccText);
    ControlMenus::show (buildMenu (ccText), MidiLearnMenu::options (*editor, *this, e.getScreenPosition()),
                        [safe = juce::Component::SafePointer<SeqRandomiseButton> (this)] (int result)
                        {
                            // The result arrives after this method has returned, when the button
                            // may already be deleted; the safe pointer is then null and the choice
                            // is dropped.
                            if (auto* b = safe.getComponent())
                                b->handleMenuResult (result);
                        });
}

void SeqRandomiseButton::runPatternAction (juce::Component* page,
                                           const std::function<void (ZelQuintara2AudioProcessor&)>& action)
{
    if (page != nullptr)
        if (auto* processor = beginPatternAction (*page))
            action (*processor);
}
