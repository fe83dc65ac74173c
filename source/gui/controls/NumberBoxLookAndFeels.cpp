/*
 * Draws rotary sliders as flat boxes and bars, with no dial or pointer. The drawing methods ignore
 * the area, position and angles JUCE passes and ask the slider for its size, value, colours and
 * state on each call. Painting runs from back to front: the background fill first, then box, bar
 * or text, with a hover frame last where a look has one, so steps cannot be swapped freely.
 * Between calls only the step box's outline is kept, and it is refitted at each draw.
 */
#include "gui/controls/NumberBoxLookAndFeels.h"

#include "gui/controls/KnobDrawing.h"
#include "gui/controls/KnobIconPaths.h"
#include "gui/theme/LookAndFeelDrawing.h"
#include "parameters/ParameterText.h"

namespace
{
using LafDrawing::disabledTextAlpha;

const juce::PathStrokeType thinStroke (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
const juce::PathStrokeType hoverStroke (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

juce::String percentOf (float v)
{
    // Rounds down, not to nearest: 0.999 gives 99, and -0.005 gives -1.
    return juce::String ((int) std::floor (v * 100.0f));
}

// The look's own outline, thicker and brighter while hovered.
void strokeBoxOutline (juce::Graphics& g, const juce::Slider& s, const juce::Path& p, bool hovered)
{
    const auto outline = s.findColour (juce::Slider::textBoxOutlineColourId);
    g.setColour (hovered ? outline.brighter (0.8f) : outline);
    g.strokePath (p, hovered ? hoverStroke : thinStroke);
}

bool hoveredOf (const juce::Slider& s)
{
    // Counts a drag as hovering, so the highlight stays when the pointer leaves the box in
    // mid-drag.
    return s.isMouseOverOrDragging();
}
} // namespace

juce::String ZelCLAF_NumbBoxSliderNoLabel::valueText (juce::Slider& slider, float v)
{
    // The slider's name selects the format, so renaming a slider changes its text. A new name
    // usually needs a look at fontFactor as well, which tests names on its own.
    const auto name = slider.getName();

    // The sign is put in front by hand because the number is made from the absolute value; the
    // fraction is cut, so -3.7 reads "-3st".
    if (name == "PitchShift")
        return juce::String (v > 0.0f ? "+" : v < 0.0f ? "-" : "") + juce::String ((int) std::abs (v)) + "st";
    if (name == "VeloRatio")
        return "x" + percentOf (v);
    if (name == "Range")
        return percentOf (v);
    // The factor just under 128 gives the steps 0 to 127 nearly equal shares and keeps 1.0 at 127;
    // 0.5 reads 63.
    if (name == "Velo")
        return juce::String ((int) (v * 127.9999f));
    // Only the plus is added here, as a negative number brings its own sign: 2 reads "+2", -1
    // reads "-1".
    if (name == "Oct")
        return juce::String (v > 0.5f ? "+" : "") + juce::String ((int) v);
    // These take the slider's own wording, which an attached PolledSliderAttachment fetches from
    // the parameter. It is asked for the slider's current value, and v plays no part.
    if (name == "Clock" || name == "Chainer Size" || name == "Chainer StepInc" || name == "RecLeng")
        return slider.getTextFromValue (slider.getValue());
    return percentOf (v) + "%";
}

float ZelCLAF_NumbBoxSliderNoLabel::fontFactor (const juce::String& name)
{
    // The box look multiplies the factor by 1.08 before drawing, so 0.79 is used as about 0.853.
    if (name == "Oct")
        return 0.79f;
    if (name == "Velo" || name == "Gate" || name == "Clock" || name == "Chainer Size" || name == "Chainer StepInc"
        || name == "RecLeng")
        return 0.7f;
    return 0.6f;
}

void ZelCLAF_NumbBoxSliderNoLabel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                     juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    // At height 0 this is 0 and not 1, so the text area never gets a negative height.
    const int yTop = juce::jmin (h, 1);
    // One pixel is left free on each side; the clamp keeps tiny boxes from a negative size.
    const float wi = (float) juce::jmax (w - 2, 0), hi = (float) juce::jmax (h - 2, 0);
    const auto background = s.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);
    const bool enabled = s.isEnabled();

    // Disabled, the box is shaded and still shows its value, dimmed.
    if (! enabled)
    {
        g.setColour (KnobDrawing::hexProperty (s, "unenableboxcolor",
                                               juce::String::toHexString (background.darker (0.2f).getARGB())));
        g.fillRect (1.0f, 1.0f, wi, hi);
    }

    ZelCLAF_Base::drawFittedText (g, valueText (s, (float) s.getValue()), "SemiBold",
                                  { 0.0f, (float) yTop, (float) w, (float) (h - yTop) }, fontFactor (s.getName()) * 1.08f,
                                  s.findColour (juce::Slider::textBoxTextColourId).withMultipliedAlpha (enabled ? 1.0f : disabledTextAlpha),
                                  juce::Justification::centred);

    // The frame belongs to enabled boxes only, so a disabled one does not react to the pointer.
    if (enabled)
    {
        juce::Path box;
        box.addRectangle (1.0f, 1.0f, wi, hi);
        strokeBoxOutline (g, s, box, hoveredOf (s));
    }
}

void ZelCLAF_MinMaxNumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                    juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    const bool enabled = s.isEnabled();
    // Enablement is part of the test, so the hover shade and the disabled shade below never add
    // up.
    const bool hovered = hoveredOf (s) && enabled;

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));

    auto fill = s.findColour (juce::Slider::textBoxOutlineColourId);
    if (hovered)
        fill = fill.darker (0.15f);
    if (! enabled)
        fill = fill.darker (0.5f);
    // Inset by half a pixel: a slider 40 wide has its box from 0.5 to 39.5, which leaves room for
    // part of the hover frame's 1.5 stroke.
    const juce::Rectangle<float> box (0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0));
    g.setColour (fill);
    g.fillRoundedRectangle (box, 2.0f);

    LafDrawing::drawText (g, s.getTextFromValue (s.getValue()),
                          juce::Rectangle<float> (1.5f, 1.5f, (float) juce::jmax (w - 3, 0), (float) juce::jmax (h - 3, 0))
                              .toNearestInt(),
                          LafDrawing::keywordFontByPoints ("SemiBold", 0.65f * (float) h),
                          s.findColour (juce::Slider::textBoxTextColourId).withMultipliedAlpha (enabled ? 1.0f : disabledTextAlpha),
                          0.3f);

    // Drawn after the text, so the frame lies on top.
    if (hovered)
    {
        g.setColour (s.findColour (juce::Slider::backgroundColourId).darker (0.9f));
        g.drawRoundedRectangle (box, 2.0f, 1.5f);
    }
}

ZelCLAF_ChainerStepNumbBoxSliderl::ZelCLAF_ChainerStepNumbBoxSliderl()
    : outline (KnobIconPaths::polygon ({ { 0, 0 }, { 82, 0 }, { 100, 30 }, { 82, 60 }, { 0, 60 }, { 0, 0 } }))
{
}

juce::String ZelCLAF_ChainerStepNumbBoxSliderl::stepText (double value)
{
    // Values count from 0 and the text from 1: 0 reads "1", 11 reads "12", and anything larger
    // stays at "12".
    return juce::String (juce::jmin (12, (int) value + 1));
}

void ZelCLAF_ChainerStepNumbBoxSliderl::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                          juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    const auto background = s.findColour (juce::Slider::backgroundColourId);

    g.fillAll (background);
    // This must come before the scaling below: a fit to zero size would flatten the stored
    // outline, and later draws start from that stored shape.
    if (w - 2 <= 0 || h - 2 <= 0)
        return;

    // Fits the outline from whatever size the last draw left it at, so boxes of different sizes
    // can share one look. Width and height scale separately, without keeping the proportions.
    outline.applyTransform (outline.getTransformToScaleToFit (1.0f, 1.0f, (float) (w - 2), (float) (h - 2), false));

    const int yTop = juce::jmin (h, 1);
    const bool enabled = s.isEnabled();
    // The right 17% is left to the arrow's tip so the number sits centred in the body: at width
    // 60, 10 pixels go and 50 remain.
    LafDrawing::drawText (g, stepText (s.getValue()),
                          { 0, yTop, juce::jmax (w - (int) std::floor (0.17f * (float) w), 0), h - yTop },
                          LafDrawing::keywordFontByPoints ("SemiBold", 0.65f * (float) (h - yTop)),
                          s.findColour (juce::Slider::textBoxTextColourId).withMultipliedAlpha (enabled ? 1.0f : disabledTextAlpha),
                          0.3f);

    // Returns early with a thin darker outline, so the hover stroke is never reached while
    // disabled.
    if (! enabled)
    {
        g.setColour (background.darker (0.2f));
        g.strokePath (outline, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        return;
    }

    strokeBoxOutline (g, s, outline, hoveredOf (s));
}

void ZelCLAF_NoteEchoNumbBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    const bool enabled = s.isEnabled();

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    // withAlpha replaces the colour's own alpha where the other boxes multiply it: a translucent
    // text colour is drawn solid here while enabled.
    LafDrawing::drawText (g, s.getTextFromValue (s.getValue()), { 0, 0, w, h },
                          LafDrawing::keywordFontByPoints ("SemiBold", 0.7f * (float) h),
                          s.findColour (juce::Slider::textBoxTextColourId).withAlpha (enabled ? 1.0f : disabledTextAlpha), 0.3f);

    // The box has no frame at rest; this one appears only under the pointer.
    if (hoveredOf (s) && enabled)
    {
        g.setColour (s.findColour (juce::Slider::rotarySliderOutlineColourId));
        g.drawRect (0, 0, w, h, 1);
    }
}

void ZelCLAF_ProbSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    const bool hovered = hoveredOf (s);
    const auto background = s.findColour (juce::Slider::backgroundColourId);

    g.fillAll (hovered ? background.brighter (0.05f) : background);
    // Disabled, only the background is left, and it still brightens under the pointer.
    if (! s.isEnabled())
        return;

    const auto track = s.findColour (juce::Slider::trackColourId);
    g.setColour (hovered ? track.brighter (0.2f) : track);
    // The value is used as a fraction of the inner width: at width 102, 0.25 gives a bar of 25
    // pixels. A negative value gives an empty bar.
    g.fillRect (1.0f, 1.0f, juce::jmax ((float) juce::jmax (w - 2, 0) * (float) s.getValue(), 0.0f),
                (float) juce::jmax (h - 2, 0));
}

juce::String ZelCLAF_SmthSlider::valueText (double value)
{
    // The wording comes from the shared parameter text, so a change to the smoothing format there
    // changes this box too.
    return ParameterText::toText (ParameterText::Format::smoothing, value);
}

void ZelCLAF_SmthSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& s)
{
    const int w = s.getWidth(), h = s.getHeight();
    // The label gets what the value leaves, so the two parts fill the height exactly: of 40, the
    // value takes 22 and the label 18.
    const int valueH = juce::jmin (h, (int) std::floor (0.57f * (float) h));
    const auto text = s.findColour (juce::Slider::textBoxTextColourId);

    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    // The tint goes under the text, which keeps its full contrast. Enablement is not asked in this
    // look.
    if (hoveredOf (s))
    {
        g.setColour (text.brighter (0.5f).withAlpha (0.15f));
        g.fillRect (0, 0, w, h);
    }

    LafDrawing::drawText (g, "Smooth :", { 0, 0, w, h - valueH },
                          LafDrawing::keywordFontByPoints ("SemiBold", 0.75f * (float) (h - valueH)), text.darker (0.35f),
                          0.3f, 1, juce::Justification::topLeft);
    LafDrawing::drawText (g, valueText (s.getValue()), { 0, h - valueH, w, valueH },
                          LafDrawing::keywordFontByPoints ("SemiBold", 0.8f * (float) valueH), text.brighter (0.2f), 0.3f,
                          1, juce::Justification::centredBottom);
}
