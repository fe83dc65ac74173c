/*
 * Shows the sixteen Dark steps as two halves and moves the playing light across them. The page
 * passes parameters, colours, note names and the snap setting to both halves, which hand them on
 * to their step units. The shared step value reaches valueChanged, which leads to showPlayingStep
 * and from there to a unit's light. Requests to randomise come the other way, up from a half's
 * strip through the page to the processor.
 */
#include "gui/sequencers/DarkPanel.h"

#include "core/PluginProcessor.h"
#include "gui/controls/ShownInWindow.h"
#include "gui/editor/PluginEditor.h"
#include "gui/sequencers/RowRandomiseButton.h"
#include "gui/sequencers/StepLedPanels.h"

DarkSeq_UpperBottomPanel::DarkSeq_UpperBottomPanel (bool upper) : isUpper (upper), rndPanel (upper)
{
    for (auto& unit : stepUnits)
        addAndMakeVisible (unit);
    addAndMakeVisible (rndPanel);
}

void DarkSeq_UpperBottomPanel::assignStepNumbers (bool upper)
{
    // Units count from 0 within a half, while steps count from 0 to 15 over the page: unit 2 of
    // the lower half is step index 10.
    for (int i = 0; i < 8; ++i)
        stepUnits[(size_t) i].setStepIndex (upper ? i : i + 8);
}

void DarkSeq_UpperBottomPanel::attachParameters (juce::AudioProcessorValueTreeState& state, bool upper)
{
    rndPanel.attachParameters (state);
    for (int i = 0; i < 8; ++i)
        stepUnits[(size_t) i].attachParameters (state, upper ? i : i + 8);
}

void DarkSeq_UpperBottomPanel::setStepLed (int index, bool on)
{
    // An index of 8 or more matches neither branch and changes nothing. For a negative index the
    // on argument is ignored, and units already dark are left alone.
    if (juce::isPositiveAndBelow (index, 8))
    {
        stepUnits[(size_t) index].setLed (on);
        return;
    }

    if (index < 0)
        for (auto& unit : stepUnits)
            if (unit.isLedLit())
                unit.setLed (false);
}

void DarkSeq_UpperBottomPanel::updatePitchNoteNames()
{
    for (auto& unit : stepUnits)
        unit.showNoteName();
}

void DarkSeq_UpperBottomPanel::setPitchSnap (bool on)
{
    for (auto& unit : stepUnits)
        unit.setPitchSnap (on);
}

void DarkSeq_UpperBottomPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void DarkSeq_UpperBottomPanel::resized()
{
    layoutArea = getLocalBounds();
    const int W = getWidth(), H = getHeight();
    const int mx = (int) (0.008f * (float) W), my = (int) (0.041f * (float) H);
    const int Wi = juce::jmax (0, W - 2 * mx), Hi = juce::jmax (0, H - 2 * my);

    const int r = juce::jmin (Wi, (int) (0.07f * (float) Wi));
    rndPanel.setBounds (mx, my, r, Hi);

    const int gap = juce::jmin (1, Wi - r);
    const int d = Wi - r - gap;
    const int g = (int) (0.013f * (float) d);
    const int u = juce::jmax (0, (int) (0.111f * (float) d));
    // Centres the eight units in the space right of the strip. At 1000 by 200, mx is 8, r 68, gap
    // 1, d 915, g 11 and u 101; the 30 pixels left over are halved, so the first unit starts at 92
    // and the others follow every 112.
    const int first = mx + r + gap + (int) ((float) (d - 8 * u - 7 * g) * 0.5f);

    for (int i = 0; i < 8; ++i)
        stepUnits[(size_t) i].setBounds (first + i * (u + g), my, u, Hi);
}

void DarkSeq_UpperBottomPanel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (auto& unit : stepUnits)
    {
        unit.colourMode = colourMode;
        unit.updateColourMode();
    }
    rndPanel.colourMode = colourMode;
    rndPanel.updateColourMode();
    repaint();
}

//==============================================================================
ZelQuin2_DarkPanel::ZelQuin2_DarkPanel (juce::Value& step)
{
    setName ("Dark");
    addAndMakeVisible (outlineShape);
    outlineShape.toBack();
    addAndMakeVisible (upperHalf);
    addAndMakeVisible (lowerHalf);

    // Makes currentStep share the caller's value, so that changes made elsewhere arrive in
    // valueChanged.
    currentStep.referTo (step);
    currentStep.addListener (this);

    upperHalf.assignStepNumbers (true);
    lowerHalf.assignStepNumbers (false);

    // A new range renames the pitches and resizes the wheel steps.
    knobRangeSlider.setRange (0.0, 4.0, 1.0);
    knobRangeSlider.onValueChange = [this]
    {
        updatePitchNoteNames();
        // Passes each half its own present setting, read from its first unit. Snap stays on or off
        // as it was, while the units get to work out their wheel step for the new range.
        for (auto* half : { &upperHalf, &lowerHalf })
            half->setPitchSnap (half->isPitchSnapOn());
    };
}

ZelQuin2_DarkPanel::~ZelQuin2_DarkPanel()
{
    // Ends the callbacks and releases the slider's attachment while the members they use still
    // exist.
    currentStep.removeListener (this);
    knobRangeAttachment.reset();
}

void ZelQuin2_DarkPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    upperHalf.attachParameters (state, true);
    lowerHalf.attachParameters (state, false);

    knobRangeAttachment.reset();
    if (auto* range = state.getParameter ("darkseq_knobrng"))
        knobRangeAttachment = std::make_unique<PolledSliderParameterAttachment> (*range, knobRangeSlider, state.undoManager);

    // The slider may already hold the parameter's value, in which case onValueChange does not run,
    // so the names are refreshed here.
    updatePitchNoteNames();
}

void ZelQuin2_DarkPanel::updatePitchNoteNames()
{
    upperHalf.updatePitchNoteNames();
    lowerHalf.updatePitchNoteNames();
}

void ZelQuin2_DarkPanel::setPitchSnap (bool on)
{
    upperHalf.setPitchSnap (on);
    lowerHalf.setPitchSnap (on);
}

void ZelQuin2_DarkPanel::requestRandomise (int row, int mode, bool upper)
{
    if (auto* processor = beginPatternAction (*this))
        processor->darkPatternAction (row, mode, upper);
}

void ZelQuin2_DarkPanel::valueChanged (juce::Value&)
{
    if (! isShownInWindow (*this))
    {
        // Only notes that a change was missed and leaves lastStep matching the lights. When the
        // page shows again, the gate calls this method with the latest value.
        shownAgain.missedWhileHidden();
        return;
    }

    // A value that gives no light index leaves the lights as they are.
    if (const auto step = StepLedPanelBase::lightIndexOf (currentStep.getValue()))
        showPlayingStep (*step);
}

void ZelQuin2_DarkPanel::showPlayingStep (int step)
{
    // Clamping comes before the comparison, so 20 counts as 15 and -5 as -1. lastStep must match
    // the lit unit, or the early return would leave a wrong light on.
    const int s = juce::jlimit (-1, 15, step);
    if (s == lastStep)
        return;

    // Maps a page step to its half and unit. Going from 7 to 8 lights unit 0 of the lower half,
    // then puts out unit 7 of the upper half.
    auto light = [this] (int index, bool on) { (index < 8 ? upperHalf : lowerHalf).setStepLed (index % 8, on); };

    if (s < 0)
    {
        upperHalf.setStepLed (-1);
        lowerHalf.setStepLed (-1);
    }
    else
    {
        light (s, true);
        if (lastStep >= 0)
            light (lastStep, false);
    }

    lastStep = s;
}

void ZelQuin2_DarkPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void ZelQuin2_DarkPanel::resized()
{
    layoutArea = getLocalBounds();
    const double W = getWidth(), H = getHeight();
    // Each outline keeps its margin inside its own half of the height. At 1000 by 400 both margins
    // are 5, so the outlines are 990 by 190 and start at 5 and 205, with 10 pixels between them.
    const double mx = juce::jmax (1.0, 0.005 * W), my = juce::jmax (1.0, 0.025 * H / 2.0);
    const juce::Rectangle<double> upperOutline (mx, my, W - 2 * mx, H / 2 - 2 * my);
    const juce::Rectangle<double> lowerOutline (mx, H / 2 + my, W - 2 * mx, H / 2 - 2 * my);

    auto inner = [] (juce::Rectangle<double> r)
    {
        // The stroke reaches 0.75 pixels inside its line, so an inset of 2 keeps the half's
        // background off it.
        return juce::Rectangle<int> (juce::roundToInt (r.getX() + 2), juce::roundToInt (r.getY() + 2),
                                     juce::jmax (0, juce::roundToInt (r.getWidth() - 4)),
                                     juce::jmax (0, juce::roundToInt (r.getHeight() - 4)));
    };
    upperHalf.setBounds (inner (upperOutline));
    lowerHalf.setBounds (inner (lowerOutline));

    juce::Path outlines;
    for (auto r : { upperOutline, lowerOutline })
        outlines.addRoundedRectangle (r.toFloat(), 2.0f);

    outlinePath.clear();
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outlinePath, outlines);
    outlineShape.setPath (outlinePath);
    outlineShape.setFill (themeColour (277));
}

void ZelQuin2_DarkPanel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (auto* half : { &upperHalf, &lowerHalf })
    {
        // Each half looks up theme colours by its own colourMode, so this must be set before the
        // update.
        half->colourMode = colourMode;
        half->updateColourMode();
    }

    outlineShape.setFill (themeColour (277));
    repaint();
}
