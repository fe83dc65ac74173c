/*
 * Shows the MIDI learn menu of a control and passes the choice on to the processor. Opening the
 * menu finds the editor above the control, reads the assigned controller text once, then builds
 * the menu and gives it a callback. The callback finds the editor again and either arms learning
 * or forgets a controller. No state is kept here between these steps.
 */
#include "gui/controls/MidiLearn.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ControlMenus.h"
#include "gui/editor/PluginEditor.h"

void getAssignedCcText (const ZelQuintara2AudioProcessor& processor, const juce::String& parameterId,
                        juce::String& text)
{
    text = processor.getAssignedCcText (parameterId);
}

void startMidiLearn (ZelQuintara2AudioProcessorEditor& editor, const juce::String& parameterId)
{
    editor.getProcessor().midiLearnParameter (parameterId);
}

void clearMidiLearn (ZelQuintara2AudioProcessorEditor& editor, const juce::String& parameterId)
{
    editor.getProcessor().midiUnlearnParameter (parameterId);
}

juce::PopupMenu MidiLearnMenu::build (const juce::String& ccText)
{
    juce::PopupMenu menu;
    menu.addItem (learnItem, "Midi Learn", true, false);
    menu.addItem (unlearnItem, "Midi UnLearn", true, false);
    menu.addSeparator();
    menu.addItem (assignedItem, "Assigned CC: " + ccText, false, false);
    return menu;
}

juce::PopupMenu::Options MidiLearnMenu::options (const juce::Component& editor, juce::Component& target,
                                                 juce::Point<int> where)
{
    // Sizes scale with the editor: a width of 1200 gives items 31 high in a menu at least 90 wide.
    const auto width = ControlMenus::editorWidthFor (editor, target);
    return ControlMenus::atPoint (juce::PopupMenu::Options()
                                      .withMinimumWidth ((int) (width * 0.075f))
                                      .withStandardItemHeight ((int) (width * 0.026f))
                                      .withTargetComponent (&target),
                                  where);
}

void MidiLearnMenu::show (juce::Component& control, const juce::String& parameterId, juce::Point<int> where)
{
    auto* editor = findParentEditor (&control);
    if (editor == nullptr)
        return;

    juce::String ccText;
    getAssignedCcText (editor->getProcessor(), parameterId, ccText);

    // The callback may run after the control is deleted; the SafePointer then yields null, which
    // handleResult ignores. The ID is captured as a copy.
    ControlMenus::show (build (ccText), options (*editor, control, where),
                        [safe = juce::Component::SafePointer<juce::Component> (&control), parameterId] (int result)
                        { handleResult (safe.getComponent(), parameterId, result); });
}

void MidiLearnMenu::handleResult (juce::Component* control, const juce::String& parameterId, int result)
{
    // Result 0, JUCE's value for a menu dismissed without a choice, ends here too.
    if (control == nullptr || (result != learnItem && result != unlearnItem))
        return;

    auto* editor = findParentEditor (control);
    if (editor == nullptr)
        return;

    if (result == learnItem)
        startMidiLearn (*editor, parameterId);
    else
        clearMidiLearn (*editor, parameterId);
}
