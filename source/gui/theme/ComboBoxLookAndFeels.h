#pragma once

#include "gui/theme/ZelCLAF_Base.h"

#define ZQ_COMBO_BOX_DRAWING                                                                                         \
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,           \
                       int buttonW, int buttonH, juce::ComboBox&) override;                                          \
    juce::Font getComboBoxFont (juce::ComboBox&) override;                                                           \
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

// The combo boxes: the box, its up-and-down arrow mark and the place and font
// of its text. The popup list is the base look. One shared instance each.

// A row of the Midi CC unit: flat box, wide arrow mark, no outline.
class ZelCLAF_CcMenu : public ZelCLAF_Base
{
public:
    ZQ_COMBO_BOX_DRAWING
};

// Flat box with a one-pixel outline.
class ZelCLAF_SeqStepMenu : public ZelCLAF_Base
{
public:
    ZQ_COMBO_BOX_DRAWING
};

// Colour, font, arrow width and square corners from the box's properties.
class ZelCLAF_CornerFlatMenu : public ZelCLAF_Base
{
public:
    ZQ_COMBO_BOX_DRAWING
};

#undef ZQ_COMBO_BOX_DRAWING
