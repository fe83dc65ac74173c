/*
 * Paints the labels as flat blocks: each look fills the label with its background colour, then
 * adds text, a frame or a wave icon in the label's text colour. The text looks share
 * drawModTextLabel, while the step lamp needs only the common fill and a frame. The waveform look
 * treats the label's text as a key: iconIndexFor turns it into an index, the shared shape library
 * supplies that icon's path, and iconArea bounds it.
 */
#include "gui/controls/ModLabelLookAndFeels.h"

#include "gui/theme/LookAndFeelDrawing.h"

namespace
{
// Leaves the text colour set on the context; the step lamp's frame relies on that.
juce::Colour fillAndTextColour (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const auto text = label.findColour (juce::Label::textColourId);
    g.setColour (text);
    return text;
}
} // namespace

void drawModTextLabel (juce::Graphics& g, juce::Label& label, float heightFactor, bool withFrame)
{
    const auto text = fillAndTextColour (g, label);
    const int w = label.getWidth(), h = label.getHeight();
    LafDrawing::drawText (g, label.getText(), { 0, 0, w, h }, LafDrawing::keywordFont ("SemiBold", heightFactor * (float) h),
                          text, 0.5f, 1, label.getJustificationType());
    if (withFrame)
    {
        g.setColour (text.withAlpha (0.5f));
        g.drawRect (LafDrawing::boundsOf (label), 1.0f);
    }
}

void ZelMod2_CLAF_StepLedLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    fillAndTextColour (g, label);
    g.drawRect (LafDrawing::boundsOf (label), 1.0f);
}

ZelMod2_CLAF_WaveformLabel::ZelMod2_CLAF_WaveformLabel()
{
    // A name's position here is the index passed to getLfoWaveIcon, so reordering the list changes
    // which icon a text shows.
    for (const auto* name : { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" })
        waveNames.add (name);
}

juce::Rectangle<int> ZelMod2_CLAF_WaveformLabel::iconArea (int w, int h)
{
    // The margin is a fifth of the height on all sides: a 60 x 20 label gives m = 4 and a 52 x 12
    // area.
    const int m = (int) (0.2f * (float) h);
    return { m, m, juce::jmax (w - 2 * m, 0), juce::jmax (h - 2 * m, 0) };
}

int ZelMod2_CLAF_WaveformLabel::iconIndexFor (const juce::String& text) const
{
    return juce::jmax (0, waveNames.indexOf (text));
}

void ZelMod2_CLAF_WaveformLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const auto area = iconArea (label.getWidth(), label.getHeight()).toFloat();
    strokeWidth = juce::jmax (0.12f * area.getHeight(), 1.0f);

    auto icon = shapes->getLfoWaveIcon (iconIndexFor (label.getText()));
    const auto text = label.findColour (juce::Label::textColourId);
    g.setColour (text);
    // A label too small for its margins skips the icon but still gets its frame.
    if (! area.isEmpty())
    {
        icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
        g.strokePath (icon, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setColour (text.withAlpha (0.8f));
    g.drawRect (LafDrawing::boundsOf (label), 1.0f);
}
