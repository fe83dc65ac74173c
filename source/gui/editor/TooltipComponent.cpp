/*
 * Shows the tooltip under the mouse as label text. Each timer tick runs refresh, which finds the
 * hovered component, drops it if it sits in another editor, and otherwise asks it for its tip.
 */
#include "gui/editor/TooltipComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
    // Without a pointer that can hover no timer starts, and the text changes only if refresh is
    // called directly.
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (pollMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        if (! component->isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}

juce::String TooltipComponent::getTipUnderMouse (juce::Component* under)
{
    // The mouse is the process's: with several instances open, a control of
    // another instance's editor is not this line's to describe.
    if (under != nullptr)
        if (auto* owner = under->findParentComponentOfClass<juce::AudioProcessorEditor>())
            if (owner != findParentComponentOfClass<juce::AudioProcessorEditor>())
                return {};

    // A component with no editor above it, such as a menu window on the desktop, passes the check
    // and can still show its tip.
    return getTipFor (under);
}

void TooltipComponent::refresh()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto* under = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    setText (getTipUnderMouse (under), juce::dontSendNotification);
}
