#pragma once

#include "gui/theme/LookAndFeelDrawing.h"
#include "gui/theme/ZelCLAF_Base.h"

// The modulation window's modulator-type and unit buttons: a rounded outline
// in the on colour, filled while on or held; the unit buttons always carry a
// faint tint.
namespace ModOutlineButtonDrawing
{
    void background (juce::Graphics&, juce::Button&, bool highlighted, float onFillAlpha, bool tintWhenOff);
    void text (juce::Graphics&, juce::TextButton&);
} // namespace ModOutlineButtonDrawing

// One shared look per fill: the on fill's alpha in hundredths, and whether an off button is tinted.
template <int onAlphaPercent, bool tintWhenOff>
class ModOutlineButtonLook : public ZelCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool highlighted, bool) override
    {
        ModOutlineButtonDrawing::background (g, b, highlighted, (float) onAlphaPercent / 100.0f, tintWhenOff);
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool) override
    {
        ModOutlineButtonDrawing::text (g, b);
    }
};

using ZelCLAF_ModTypeButton = ModOutlineButtonLook<80, false>;
using ZelCLAF_ModUnitButton = ModOutlineButtonLook<90, true>;
