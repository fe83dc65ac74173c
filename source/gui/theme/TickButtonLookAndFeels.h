#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// Check-box style buttons: a rounded tick box, a check mark when on and the
// text to the right. One shared instance each.

#define ZQ_TICK_BOX_DRAWING                                                                                           \
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;              \
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;                                            \
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,            \
                      bool enabled, bool highlighted, bool down) override;

// For juce::ToggleButton ("Start Sync").
class ZelCLAF_TickButton : public ZelCLAF_Base
{
public:
    ZQ_TICK_BOX_DRAWING
};

// The same look on a toggling juce::TextButton ("Sync to host pos").
class ZelCLAF_TickButton2 : public ZelCLAF_Base
{
public:
    ZQ_TICK_BOX_DRAWING
    ZQ_TEXT_BUTTON_DRAWING
};

#undef ZQ_TICK_BOX_DRAWING
