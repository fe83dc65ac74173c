#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The rotary-slider drawing operation, declared in a look-and-feel class.
#define ZQ_ROTARY_SLIDER_DRAWING                                                                                     \
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,                     \
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

// Drawing steps the knob looks share.
namespace KnobDrawing
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // A component property read through its text form as a double; 0 when missing.
    double numberProperty (const juce::Component& c, const juce::Identifier& key);

    // A property holding hexadecimal ARGB text, or fallbackText when missing.
    juce::Colour hexProperty (const juce::Component& c, const juce::Identifier& key, const juce::String& fallbackText);

    // An arc of radius r around centre from one angle to the other, stroked
    // into a ring of the given thickness (mitered, butt ends) and filled.
    void fillArcRing (juce::Graphics& g, juce::Point<float> centre, float r, double fromAngle, double toAngle,
                      float thickness, juce::Colour colour);

    // A pointer bar from radius start x R inwards, length x R long and width x R
    // wide, turned to angle about the centre; corners rounded.
    juce::Path pointer (juce::Point<float> centre, float radius, float width, float start, float length,
                        float angle, float cornerRadius);

    // Strokes a copy of the icon fitted into area (proportions kept, centred).
    void strokeFitted (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, float thickness,
                       juce::Colour colour);

    // Calls draw (slot, depth, colour) for each of the slider's two modulation
    // slots with a depth ("Mod1"/"Mod2") other than 0; slot 0's colour is
    // textBoxHighlightColourId, slot 1's trackColourId.
    template <typename Draw>
    void forEachModDepth (const juce::Slider& slider, Draw&& draw)
    {
        const int colourIds[] = { juce::Slider::textBoxHighlightColourId, juce::Slider::trackColourId };
        for (int slot = 0; slot < 2; ++slot)
            if (const double d = numberProperty (slider, slot == 0 ? "Mod1" : "Mod2"); d != 0.0)
                draw (slot, d, slider.findColour (colourIds[slot]));
    }

    // The pointer angle of a rotary drawing.
    inline float angleOf (float sliderPos, float start, float end) { return start + sliderPos * (end - start); }
} // namespace KnobDrawing
