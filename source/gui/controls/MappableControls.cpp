/*
 * Routes mouse presses on buttons and sliders either to normal operation or, with the right button
 * held, to a MIDI mapping menu for the control's paramId. The momentary button adds a menu that
 * switches between momentary and toggle behaviour. It handles its own presses and releases,
 * flipping its state with synchronous notifications, and passes a changed mode to a
 * ButtonModeStore found among its parents.
 */
#include "gui/controls/MappableControls.h"

#include "gui/controls/ControlMenus.h"
#include "gui/controls/MidiLearn.h"
#include "gui/editor/PluginEditor.h"

namespace
{
// The right-click paths read the buttons held now, not those of the event.
bool rightButtonHeld()
{
    return juce::ModifierKeys::currentModifiers.isRightButtonDown();
}
} // namespace

void MappableButton::mouseDown (const juce::MouseEvent& e)
{
    // A right press returns without reaching the base class, so opening the menu neither clicks
    // the button nor starts a drag.
    if (! rightButtonHeld())
    {
        juce::Button::mouseDown (e);
        return;
    }
    MidiLearnMenu::show (*this, paramId, e.getScreenPosition());
}

void MappableSlider::mouseDown (const juce::MouseEvent& e)
{
    if (! rightButtonHeld())
    {
        juce::Slider::mouseDown (e);
        return;
    }
    MidiLearnMenu::show (*this, paramId, e.getScreenPosition());
}

MomentaryButton::MomentaryButton (int buttonIndex) : index (buttonIndex)
{
}

juce::PopupMenu MomentaryButton::buildModeMenu() const
{
    juce::PopupMenu menu;
    menu.addItem (MidiLearnMenu::learnItem, "Midi Learn", true, false);
    menu.addItem (MidiLearnMenu::unlearnItem, "Midi UnLearn", true, false);
    menu.addSeparator();
    menu.addItem (MidiLearnMenu::fixedAssignedItem, "Assigned CC:  --", false, false);
    menu.addSeparator();
    menu.addItem (MidiLearnMenu::momentaryItem, "Momentary", true, isMomentary);
    menu.addItem (MidiLearnMenu::toggleItem, "Toggle", true, ! isMomentary);
    return menu;
}

void MomentaryButton::handleModeMenuResult (int result)
{
    if (result == MidiLearnMenu::learnItem || result == MidiLearnMenu::unlearnItem)
    {
        MidiLearnMenu::handleResult (this, paramId, result);
        return;
    }

    // Any other result, such as 0 from a dismissed menu, leaves the mode unchanged.
    if (result != MidiLearnMenu::momentaryItem && result != MidiLearnMenu::toggleItem)
        return;

    isMomentary = result == MidiLearnMenu::momentaryItem;

    // Without such a parent the new mode lives only in this button.
    if (auto* store = findParentComponentOfClass<ButtonModeStore>())
        store->storeButtonMode (index, isMomentary);

    // A button that was toggled on would otherwise stay on after becoming momentary, until some
    // later release.
    if (isMomentary && getToggleState())
        setToggleState (false, juce::sendNotificationSync);
}

void MomentaryButton::mouseDown (const juce::MouseEvent& e)
{
    if (rightButtonHeld())
    {
        if (! showModeMenu)
        {
            MidiLearnMenu::show (*this, paramId, e.getScreenPosition());
            return;
        }

        auto* editor = findParentEditor (this);
        if (editor == nullptr)
            return;

        // The result arrives through a callback, by which time the button may be deleted; the
        // SafePointer then yields null and the result is dropped.
        ControlMenus::show (buildModeMenu(), MidiLearnMenu::options (*editor, *this, e.getScreenPosition()),
                            [safe = juce::Component::SafePointer<MomentaryButton> (this)] (int result)
                            {
                                if (auto* b = safe.getComponent())
                                    b->handleModeMenuResult (result);
                            });
        return;
    }

    // Flipped at the press, so the parameter changes at once in both modes.
    setToggleState (! getToggleState(), juce::sendNotificationSync);
}

void MomentaryButton::mouseUp (const juce::MouseEvent&)
{
    // In toggle mode the release changes nothing, so the state set by the press stays.
    if (isMomentary && getToggleState())
        setToggleState (false, juce::sendNotificationSync);
    repaint();
}
