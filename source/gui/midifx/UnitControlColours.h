#pragma once

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/midifx/UnitColours.h"

// The colours the units with labelled number boxes (Velocity, Note Chance)
// give their labels and boxes. The grey modes show light grey text and
// outlines, which read better on their dark bodies.
namespace UnitControlColours
{
inline bool isGreyMode (int m) noexcept { return m == 5 || m == 8 || m == 9 || m == 10; }

inline void colourLabel (juce::Label& label, const ColourTheme& theme, int m)
{
    label.setColour (juce::Label::backgroundColourId, theme.forMode (542, m));
    label.setColour (juce::Label::textColourId, isGreyMode (m) ? juce::Colour (0xffcccccc)
                                                               : UnitColours::lighten (theme.forMode (530, m), 0.43478262f));
}

inline void colourNumberBox (ZelModulatableNumbBox& box, const ColourTheme& theme, int m)
{
    const auto body = theme.forMode (530, m);
    box.setKnobColour (theme.forMode (542, m));
    box.valueBox.setColour (juce::Slider::backgroundColourId, theme.forMode (590, m));
    box.valueBox.setColour (juce::Slider::textBoxTextColourId, UnitColours::darken (body, 0.625f));
    box.valueBox.setColour (juce::Slider::textBoxOutlineColourId,
                            isGreyMode (m) ? juce::Colour (0xffcccccc) : UnitColours::lighten (body, 0.33333334f));

    for (auto& slot : box.slots)
        slot.setDepthOutlineColour (theme.forMode (638, m));
}
} // namespace UnitControlColours
