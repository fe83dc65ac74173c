#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"

// A panel whose controls are still to come: it draws only its caption in its
// top-left corner, over whatever its parent paints behind it.
class PlaceholderPanel : public ZelQuintara2_GuiBase
{
public:
    explicit PlaceholderPanel (const juce::String& caption);

    void paint (juce::Graphics&) override;
    void updateColourMode() override { repaint(); }

    // Refreshes since construction, for the panels that count them.
    int refreshCount = 0;

protected:
    // The caption's row; the rest of the panel is free for a subclass.
    juce::Rectangle<int> captionArea() const;

    // Room kept free left of the caption.
    int captionIndent = 0;

private:
    juce::String caption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlaceholderPanel)
};

// A control, or a row of step controls, that shows only whether it is enabled.
class ControlPlaceholder : public juce::Component
{
public:
    ControlPlaceholder (const juce::String& name, int numCells);

    void paint (juce::Graphics&) override;
    void enablementChanged() override { repaint(); }

private:
    int numCells;
};
