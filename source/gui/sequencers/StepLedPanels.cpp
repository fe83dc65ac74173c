/*
 * Draws a band of step numbers and moves one light along it as a shared juce::Value changes.
 * resized() turns columnRects, which the owner fills, into ledRects, builds the frames and digits
 * as one path and then reads the step again. valueChanged() decodes the value with lightIndexOf()
 * and passes the index to showStep(), which replaces just the light's path. A change that arrives
 * while the band is hidden is only noted, and the step is read afresh when it shows again.
 */
#include "gui/sequencers/StepLedPanels.h"

#include "core/NumberText.h"
#include "gui/controls/ShownInWindow.h"

#include <cmath>

#include "gui/theme/EmbeddedFonts.h"

StepLedPanelBase::StepLedPanelBase (juce::Value& currentStepToFollow)
{
    addAndMakeVisible (stepNumberDrawable);
    stepNumberDrawable.toBack();
    // The numbers are many glyph outlines; every light change would fill
    // them all again. Kept as a picture at the density in use.
    stepNumberDrawable.setBufferedToImage (true);
    addAndMakeVisible (ledDrawable);
    ledDrawable.setFill (ledColour.withAlpha ((juce::uint8) 0xcc));

    // referTo() shares the source's value instead of copying it, so later changes made through the
    // source reach this listener.
    currentStep.referTo (currentStepToFollow);
    currentStep.addListener (this);
}

StepLedPanelBase::~StepLedPanelBase()
{
    currentStep.removeListener (this);
}

std::optional<int> StepLedPanelBase::lightIndexOf (const juce::var& value)
{
    int step = 0;

    if (value.isInt() || value.isInt64() || value.isBool())
        step = (int) value;
    else if (value.isDouble())
    {
        // NaN and infinity have no integer form, and a double beyond int's range must not be cast,
        // so the limits are applied before the cast. The cast cuts towards zero: 3.9 gives 3, and
        // -0.5 gives 0, which is the first step and not "off".
        const auto d = (double) value;
        if (! std::isfinite (d))
            return std::nullopt;
        step = (int) juce::jlimit (-1.0, 15.0, d);
    }
    else if (value.isString())
    {
        // Only signs and digits pass, with at least one digit: " 7 " is accepted, while "7.5", "-"
        // and an empty text give no step.
        const auto text = value.toString().trim();
        if (text.isEmpty() || ! text.containsOnly ("+-0123456789") || ! text.containsAnyOf ("0123456789"))
            return std::nullopt;
        step = NumberText::leadingInt (text);
    }
    else
        return std::nullopt;

    return juce::jlimit (-1, 15, step);
}

void StepLedPanelBase::valueChanged (juce::Value&)
{
    if (! isShownInWindow (*this))
    {
        shownAgain.missedWhileHidden();
        return;
    }

    // A value that can't be read as a step leaves the light where it was.
    if (const auto step = lightIndexOf (currentStep.getValue()))
        showStep (*step);
}

void StepLedPanelBase::showStep (int step)
{
    // For -1 the path stays empty, which puts the light out; a step with no column yet gets an
    // empty rectangle.
    juce::Path light;

    if (step >= 0)
        light.addRectangle (juce::isPositiveAndBelow (step, ledRects.size()) ? ledRects.getReference (step)
                                                                               : juce::Rectangle<float>());

    ledDrawable.setPathRepaintingChange (light);
}

void StepLedPanelBase::resized()
{
    layoutArea = getLocalBounds();
    ledDrawable.setArea (layoutArea);
    ledRects.clear();
    const int bottom = layoutArea.getBottom();
    const auto width = columnRects.isEmpty() ? 0 : columnRects.getReference (0).getWidth();

    for (auto& column : columnRects)
        ledRects.add ({ (float) column.getX(), (float) juce::jmin (2, bottom), (float) width,
                        (float) juce::jmax (0, bottom - 2) });

    juce::Path frames;
    // operator[] returns an empty rectangle for an index past the end, so missing columns are
    // tolerated here.
    for (int i : { 0, 4, 8, 12 })
    {
        const auto r = ledRects[i];
        // The inset keeps the 0.5 wide stroke, which is centred on the outline, inside the
        // rectangle: 30 by 18 is framed at 29 by 17.
        frames.addRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                             juce::jmax (0.0f, r.getHeight() - 1.0f));
    }

    stepNumberPath.clear();
    // The stroke replaces whatever the path holds, while the glyph outlines below are added to it,
    // so the frames have to come first.
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stepNumberPath, frames);

    const auto font = juce::Font (EmbeddedFonts::typefaceForName ("SemiBold")).withHeight (0.83f * ledRects[0].getHeight());

    for (int n = 1; n <= 16; ++n)
    {
        const auto r = ledRects[n - 1];
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, juce::String (n), r.getX(), r.getY(), r.getWidth(), r.getHeight(),
                              juce::Justification::centred, 1, 1.0f);
        glyphs.createPath (stepNumberPath);
    }

    showStepNumbers();
    // The rectangles have moved though the step hasn't changed, so the light is placed again.
    valueChanged (currentStep);
}

void StepLedPanelBase::showStepNumbers()
{
    // Colours can be set before the first layout, when there is no path to show yet.
    if (stepNumberPath.isEmpty())
        return;

    stepNumberDrawable.setFill (themeColour (229));
    stepNumberDrawable.setPath (stepNumberPath);
}

void StepLedPanelBase::updateColourMode()
{
    backgroundColour = themeColour (25);
    ledColour = colourMode == 3 ? juce::Colour (0xffd88b3f) : colourMode == 4 ? juce::Colour (0xffedbd67) : themeColour (37);
    // The drawable keeps its own copy of the fill, so it must be set again after ledColour
    // changes. Alpha 0xcc is 204 of 255, or 80 percent, which lets the number show through.
    ledDrawable.setFill (ledColour.withAlpha ((juce::uint8) 0xcc));
    showStepNumbers();
    repaint();
}
