#pragma once

#include "gui/theme/ZelCLAF_Base.h"

// The modulator panels' combo boxes (a flat box with a double arrow) and
// their popup menus, whose items use the "Medium" typeface.
class ZelMod2_CLAF_FlatMenu : public ZelCLAF_Base
{
public:
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColourToUse) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // The font of a popup item of height h.
    static juce::Font itemFont (int itemHeight);
};
