/*
 * Builds the Octave rack unit: one knob with a number readout below it, inside a rounded frame.
 * The readout shares the knob's value object and so follows it without a callback. Apart from the
 * common title and power state, attaching, resetting and restoring therefore deal with the knob
 * alone.
 */
#include "gui/midifx/OctaveUnitPanel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/midifx/UnitStateReading.h"
#include "midifx/MidiFxOctData.h"

using ColourChannels::towardWhite;

ZelMidiFX_Oct::ZelMidiFX_Oct (MidiFxOctData& m) : model (m)
{
    dataModel = &model;
    unitType = 0;
    presetExtension = ".midifxoct";
    titleLabel.setText ("Octave", juce::dontSendNotification);
    widthFactor = 0.6237623;

    addAndMakeVisible (knob);
    knob.knob.setName ("Oct");
    knob.setKnobTooltip ("Shift the octave of incoming midi notes +/- 2.");

    addAndMakeVisible (readout);
    readout.setLookAndFeel (&*readoutLook);
    readout.setJustificationType (juce::Justification::centred);
    readout.setEditable (false, false);
    // Sharing a value works both ways, but with editing switched off above, the user cannot type
    // into the readout and so change the knob.
    readout.getTextValue().referTo (knob.knob.getValueObject());
}

ZelMidiFX_Oct::~ZelMidiFX_Oct()
{
    readout.setLookAndFeel (nullptr);
}

void ZelMidiFX_Oct::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_oct_onoff");
    knob.attachToParameter (state, "fx_oct");
    // Matches the knob and readout to the power button as it stands after attaching.
    showPowerState (isPowerOn());
}

void ZelMidiFX_Oct::resetToDefaults()
{
    resetTitleState();
    knob.setValueAndClearMods (0.0);
}

void ZelMidiFX_Oct::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);
    UnitStateReading::restoreModulated (knob, tree, "fx_oct");
}

void ZelMidiFX_Oct::showPowerState (bool on)
{
    // With the power off, the knob stays in view but disabled, while the readout disappears.
    knob.setEnabled (on);
    readout.setVisible (on);
}

void ZelMidiFX_Oct::layoutBody()
{
    framePath.clear();
    if (isMinimised())
        return;

    const int W = getWidth(), H = getHeight();
    const auto A = bodyArea;
    const int m = juce::jmax (1, (int) (W * 0.09));
    const int kw = juce::jmax (A.getWidth() - 2 * m, 0);
    // The knob's height follows the body's width, not its height. If W and the body width are both
    // 110, m is 9, kw is 92 and the height 126.
    const juce::Rectangle<int> knobBounds (A.getX() + A.getWidth() / 2 - kw / 2, (int) (H * 0.12), kw, (int) (A.getWidth() * 1.15));
    knob.setBounds (knobBounds);

    const auto frame = A.toFloat().reduced (0.06f * (float) A.getWidth(), 0.035f * (float) A.getHeight());
    framePath.addRoundedRectangle (frame, 2.0f);

    const int frameBottom = juce::roundToInt (frame.getBottom());
    // Should the knob reach below the frame, the strip shrinks to height 0 instead of turning
    // negative.
    const int top = juce::jmin (knobBounds.getBottom(), frameBottom);
    const auto strip = juce::Rectangle<int> (knobBounds.getX(), top, knobBounds.getWidth(), frameBottom - top);
    readout.setBounds (strip.reduced (1, (int) (0.15 * strip.getHeight())));
}

void ZelMidiFX_Oct::updateColourMode()
{
    const auto panel = themeColour (542);
    const auto titleText = towardWhite (themeColour (530), 0.4347826f);
    // The cast gives both entries the same pointer type, which the braced list needs.
    for (juce::Label* label : { static_cast<juce::Label*> (&titleLabel), &readout })
    {
        label->setColour (juce::Label::backgroundColourId, panel);
        label->setColour (juce::Label::textColourId, titleText);
    }

    knob.setKnobColour (panel);
    knob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (626));
    knob.knob.setColour (juce::Slider::thumbColourId, themeColour (614));
    knob.setModDepthOutlineColour (themeColour (638));

    const bool firstMode = colourMode == 0;
    // This replaces the text colour the loop above gave the readout, so it has to come after it.
    readout.setColour (juce::Label::textColourId, towardWhite (panel, firstMode ? 0.35714287f : 0.4761905f));
    knob.knob.setColour (juce::Slider::textBoxTextColourId, towardWhite (panel, firstMode ? 0.37037036f : 0.4761905f));

    finishColourUpdate();
}
