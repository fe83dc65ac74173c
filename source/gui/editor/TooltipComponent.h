#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label that shows the tooltip of whatever the mouse is over, polled every
// 123 ms; it stays empty under touch or pen input, over a control without a
// tooltip and over controls that a modal window blocks.
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    TooltipComponent();
    ~TooltipComponent() override;

    // The tooltip of the component, or "" (also for null and for a component
    // that a modal component blocks).
    virtual juce::String getTipFor (juce::Component* component);

    static constexpr int pollMs = 123;

    // What the line shows with the mouse over the component: its tip, or ""
    // when it belongs to another instance's editor.
    juce::String getTipUnderMouse (juce::Component* under);

    // One poll, as the timer runs it.
    void refresh();

private:
    void timerCallback() override { refresh(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
