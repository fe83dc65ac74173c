#include "gui/sequencers/RowRandomiseButton.h"

#include "gui/controls/ControlMenus.h"
#include "gui/controls/MidiLearn.h"
#include "core/PluginProcessor.h"
#include "gui/editor/PluginEditor.h"

ZelParamBase* beginPatternAction (const juce::Component& page)
{
    auto* editor = findParentEditor (&page);
    if (editor == nullptr)
        return nullptr;

    auto& processor = editor->getProcessor();
    processor.getUndoManager().beginNewTransaction();
    return &processor;
}

RowRandomiseButton::RowRandomiseButton()
{
    setButtonText ("R");
    setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
}

void RowRandomiseButton::mouseDown (const juce::MouseEvent& e)
{
    if (! juce::ModifierKeys::currentModifiers.isRightButtonDown())
    {
        if (onRequest != nullptr)
            onRequest (0);
        return;
    }

    auto* editor = findParentEditor (this);
    if (editor == nullptr)
        return;

    juce::String ccText;
    getAssignedCcText (editor->getProcessor(), learnId, ccText);
    auto menu = MidiLearnMenu::build (ccText);
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize Step Params", true, false);

    ControlMenus::show (menu, MidiLearnMenu::options (*editor, *this, e.getScreenPosition()),
                        [safe = juce::Component::SafePointer<RowRandomiseButton> (this)] (int result)
                        {
                            if (auto* button = safe.getComponent())
                                button->onMenuResult (result);
                        });
}

void RowRandomiseButton::onMenuResult (int result)
{
    if (result == initialiseItem)
    {
        if (onRequest != nullptr)
            onRequest (1);
        return;
    }

    MidiLearnMenu::handleResult (this, learnId, result);
}

void RowRandomiseButton::setStripColours (juce::Button& b, juce::Colour on, juce::Colour background, juce::Colour textOff)
{
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::textColourOnId, on);
    b.setColour (juce::TextButton::buttonColourId, background);
    b.setColour (juce::TextButton::textColourOffId, textOff);
}
