#pragma once

#include "gui/controls/ModMenuLookAndFeel.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/WaveShapeLibrary.h"

// The step LFO panel's controls. The lock and on/off buttons and the rate
// menus share one outline, a tab whose bottom-right corner is cut off.
struct CutCornerTab
{
    CutCornerTab();
    // Rescales the tab to (0, 0, w, h); false (nothing changed) for an empty size.
    bool fitTo (int w, int h);
    juce::Path path;
};

// The rate-mode switch: one button, halves "1" and "2", the active one lit.
class ZelMod2_CLAF_StepRateModeButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING

    juce::Rectangle<int> segmentBounds[2];
};

// A wave button: its wave and a four-way arrow to drag it onto a step.
class ZelMod2_CLAF_SLfoButton2 : public ZelCLAF_Base
{
public:
    ZelMod2_CLAF_SLfoButton2();
    ZQ_TEXT_BUTTON_DRAWING

    // Where the wave of a w x h button with this text is drawn.
    static juce::Rectangle<int> waveArea (const juce::String& text, int w, int h);

private:
    juce::SharedResourcePointer<WaveShapeLibrary> shapes;
    juce::StringArray waveNames;
};

// A step's lock: a padlock, closed on a filled tab when on.
class ZelMod2_CLAF_StepLockButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING

private:
    CutCornerTab tab;
};

// A step's on/off switch: the tab, filled when on.
class ZelMod2_CLAF_StepOnOffButton : public ZelCLAF_Base
{
public:
    ZQ_TEXT_BUTTON_DRAWING

private:
    CutCornerTab tab;
};

// A step's rate menu: the tab filled, a centred text, no arrow.
class ZelMod2_CLAF_StepLfoFlatMenu : public ZelMod2_CLAF_FlatMenu
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    CutCornerTab tab;
};
