#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The narrow insert slot of the rack, before, between and after the units: a
// plus sign that lights under the pointer; a click opens the menu of the
// unit types, those already in the rack greyed out, and the chosen one is
// inserted at this slot's place.
class AddComp : public ZelQuintara2_GuiBase,
                public juce::SettableTooltipClient
{
public:
    // Menu items are firstTypeItem + unit type.
    static constexpr int firstTypeItem = 1000;

    explicit AddComp (int slotIndex);

    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void updateColourMode() override { repaint(); }

    void showInsertMenu();
    void addTypeItems (juce::PopupMenu& menu) const;

    // The plus sign on its 1100 by 1100 square.
    static juce::Path plusIcon();

    juce::Path iconPath;
    bool isHovered = false;
    const int slotIndex;
    std::array<bool, 10> presentTypes {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AddComp)
};
