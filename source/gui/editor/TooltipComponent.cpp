#include "gui/editor/TooltipComponent.h"

TooltipComponent::TooltipComponent() : juce::Label ("tooltip", {})
{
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

void TooltipComponent::refresh()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto* under = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    setText (getTipFor (under), juce::dontSendNotification);
}
