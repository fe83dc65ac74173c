/*
 * Draws a small rotary knob in one of two states, chosen by the slider's text-value suffix. With a
 * suffix and an enabled slider, it paints a round box, a ring segment for the distance from the
 * middle position and the suffix as text. Otherwise it paints the plus icon, which is built once
 * in the constructor and fitted to the knob at each drawing. Hover brackets go on last, over
 * either state.
 */
#include "gui/controls/ModDepthKnobLookAndFeel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/controls/KnobDrawing.h"
#include "gui/theme/LookAndFeelDrawing.h"

namespace
{
// A disc 1200 across with a plus-shaped hole, arms 191.6 wide from 261.84 to 938.16.
juce::Path makeAddIcon()
{
    // The arm edges a and b are 504.2 and 695.8, so the twelve corners trace the plus in one
    // closed outline.
    const float a = 600.0f - 95.8f, b = 600.0f + 95.8f, lo = 261.84f, hi = 938.16f;
    auto p = KnobIconPaths::polygon ({ { a, lo }, { b, lo }, { b, a }, { hi, a }, { hi, b }, { b, b },
                                       { b, hi }, { a, hi }, { a, b }, { lo, b }, { lo, a }, { a, a } });
    // The plus lies wholly inside the ellipse. Under even-odd filling the doubly covered area
    // stays empty, which makes the hole; non-zero winding could fill it.
    p.addEllipse (0.0f, 0.0f, 1200.0f, 1200.0f);
    p.setUsingNonZeroWinding (false);
    return p;
}
} // namespace

ZelCLAF_ModKnob3::ZelCLAF_ModKnob3() : addIcon (makeAddIcon())
{
}

void ZelCLAF_ModKnob3::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                         float startAngle, float endAngle, juce::Slider& slider)
{
    const bool active = slider.isEnabled();
    const bool hovered = slider.isMouseOverOrDragging() && active;
    // A disabled slider counts as unassigned even with a suffix, so it gets the faint plus.
    const bool assigned = slider.getTextValueSuffix().isNotEmpty() && active;

    const float s = (float) juce::jmin (width, height);
    const auto square = juce::Rectangle<float> (s, s).withCentre (
        { (float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f });
    const auto inner = square.reduced (juce::jmax (1.0f, 0.02f * s));
    const float r = 0.49f * s;
    const auto centre = square.getCentre();
    const float lw = juce::jmax (1.0f, 0.08f * (float) width);
    const auto T = ColourChannels::towardWhite (slider.findColour (juce::Slider::trackColourId), 0.952381f);

    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    if (assigned)
    {
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
        g.fillEllipse (inner);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
        g.drawEllipse (inner, 0.8f);

        if (sliderPos != 0.5f)
        {
            // Angles run clockwise from the top, whatever startAngle is. Over a range of 5
            // radians, position 0.75 gives a segment from 0.1 to 1.25; position 0.25 mirrors it to
            // the left.
            const float from = sliderPos < 0.5f ? -0.1f : 0.1f;
            const float to = (endAngle - startAngle) * (sliderPos - 0.5f);
            juce::Path pie;
            pie.addPieSegment (centre.x - 0.77f * r, centre.y - 0.77f * r, 1.54f * r, 1.54f * r, from, to,
                               pieInnerProportion);
            g.setColour (ColourChannels::towardWhite (T, 0.7692308f).withAlpha ((juce::uint8) 0xe6));
            g.fillPath (pie);
        }

        const auto textArea = slider.getLocalBounds().reduced ((int) (0.25f * (float) width));
        LafDrawing::drawText (g, slider.getTextValueSuffix(), textArea,
                              LafDrawing::keywordFontByPoints ("Numb", 0.955f * (float) textArea.getHeight()),
                              slider.findColour (juce::Slider::textBoxTextColourId), 0.3f);
    }
    else
    {
        g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId)
                         .withAlpha ((juce::uint8) (active ? 0xff : 0x59)));
        g.fillPath (KnobIconPaths::fitted (addIcon, inner.reduced (1.0f)));
    }

    if (hovered)
        KnobDrawing::strokeFitted (g, icons.longCornerBrackets, slider.getLocalBounds().toFloat(), lw,
                                   ColourChannels::scaled (slider.findColour (juce::Slider::textBoxOutlineColourId),
                                                           0.7692308f));
}
