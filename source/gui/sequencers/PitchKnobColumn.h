#pragma once

#include "gui/controls/ColourChannels.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/theme/ColourTheme.h"

#include <optional>

// A step's pitch knob with the label of its note name below it, as the Acid
// and M5816 pitch strips set them up and colour them.
namespace PitchKnobColumn
{
    inline void setUp (ZelModulatableKnob& knob, juce::Label& label, juce::LookAndFeel& knobLook,
                       juce::LookAndFeel& labelLook, const juce::String& tooltip)
    {
        knob.knob.setName ("Pitch");
        knob.useStepLayout();
        knob.layoutChildren();
        knob.knob.setLookAndFeel (&knobLook);
        knob.setKnobTooltip (tooltip);

        label.setText ("C", juce::dontSendNotification);
        label.setLookAndFeel (&labelLook);
        label.setJustificationType (juce::Justification::centred);
    }

    // Theme colours of the mode over the strip's background; the label's
    // background is the background darkened by 0.1 in mode 11. The thumb
    // background is left as it is when none is given.
    inline void colour (ZelModulatableKnob& knob, juce::Label& label, const ColourTheme& theme, int mode,
                        juce::Colour background, std::optional<juce::Colour> thumbBackground)
    {
        knob.setKnobColour (background);
        knob.knob.setColour (juce::Slider::thumbColourId, theme.forMode (109, mode));
        knob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, theme.forMode (121, mode));
        knob.setModDepthOutlineColour (theme.forMode (145, mode));

        label.setColour (juce::Label::backgroundColourId,
                         mode == 11 ? ColourChannels::scaled (background, 0.9090909f) : theme.forMode (205, mode));
        label.setColour (juce::Label::textColourId, theme.forMode (217, mode));

        if (thumbBackground.has_value())
            knob.setThumbBgColour (*thumbBackground);
    }
} // namespace PitchKnobColumn
