/*
 * Couples a transposition knob with a two-octave keyboard, a value label and a MIDI control
 * toggle. The knob holds the value: a clicked key sets it, and a knob change returns to the
 * keyboard through an async update, so a burst of changes lights the key of the latest value.
 * Separately, property changes in settingsTree rewrite the note range label. attachParameters()
 * binds the controls after construction, and the destructor removes the listeners before the
 * members go.
 */
#include "gui/midifx/TransposeUnitPanel.h"

#include "core/NumberText.h"
#include "gui/editor/HostNoteNames.h"
#include "gui/midifx/UnitColours.h"
#include "gui/midifx/UnitStateReading.h"
#include "midifx/MidiFxTranspData.h"

using UnitColours::lighten;

ZelMidiFX_Transp::ZelMidiFX_Transp (MidiFxTranspData& m, juce::ValueTree settings)
    : model (m), settingsTree (std::move (settings))
{
    dataModel = &model;
    unitType = 1;
    presetExtension = ".midifxtp";
    currentPresetPath = {};
    titleLabel.setText ("Transpose", juce::dontSendNotification);
    widthFactor = 1.1;

    transposeKnob.knob.setName ("TP");
    transposeKnob.setKnobTooltip ("Transposes the incoming midi notes");
    transposeKnob.knob.addListener (this);

    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setEditable (false);
    valueLabel.setLookAndFeel (&*valueLook);
    // The label's text and the knob share one Value, so the number follows the knob without a
    // callback here.
    valueLabel.getTextValue().referTo (transposeKnob.knob.getValueObject());

    midiCtrlButton.setLookAndFeel (&*midiCtrlLook);
    midiCtrlButton.setClickingTogglesState (true);
    midiCtrlButton.setTooltip ("If active, you can control transpose value by midi note input");
    midiCtrlButton.onClick = [this] { rangeLabel.setVisible (midiCtrlButton.getToggleState()); };

    rangeLabel.setJustificationType (juce::Justification::centredLeft);
    rangeLabel.setLookAndFeel (&*rangeLook);

    addAndMakeVisible (keyboard);
    addAndMakeVisible (transposeKnob);
    addAndMakeVisible (valueLabel);
    addAndMakeVisible (midiCtrlButton);
    addAndMakeVisible (rangeLabel);

    keyboard.setBackgroundColour (themeColour (530));
    midiCtrlButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    midiCtrlButton.setColour (juce::TextButton::buttonColourId, themeColour (542));
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, lighten (themeColour (542), 0.8f));
    midiCtrlButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
    applyLabelColours();

    // A ValueTree is a handle on shared data, so changes made through other handles to the same
    // tree arrive here too. The listener belongs to this handle, so it must be removed from
    // settingsTree itself. It reports changes only, hence the first fill of the label below.
    settingsTree.addListener (this);
    updateMidiMapLabel();
}

ZelMidiFX_Transp::~ZelMidiFX_Transp()
{
    settingsTree.removeListener (this);
    transposeKnob.knob.removeListener (this);
    midiCtrlAttachment.reset();

    for (auto* c : { static_cast<juce::Component*> (&valueLabel), static_cast<juce::Component*> (&midiCtrlButton),
                     static_cast<juce::Component*> (&rangeLabel) })
        c->setLookAndFeel (nullptr);
}

void ZelMidiFX_Transp::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_tp_onoff");
    transposeKnob.attachToParameter (state, "fx_tp");
    // Lights the key even if attaching left the knob's value unchanged. The update is delivered
    // from the message loop, after showPowerState() below. A click posted before that could be
    // lost, since a change of the keyboard's enablement clears the clicks on their way.
    triggerAsyncUpdate();
    showPowerState (isPowerOn());
    midiCtrlAttachment.reset();
    midiCtrlAttachment = std::make_unique<PolledButtonAttachment> (state, "fx_tp_midictrl",
                                                                                               midiCtrlButton);
    // Set directly, because a toggle that already matches the parameter does not change and so
    // sends no click.
    rangeLabel.setVisible (midiCtrlButton.getToggleState());
}

void ZelMidiFX_Transp::updateMidiMapLabel()
{
    // The upper note lies 24 semitones above the base, the distance between the first and last of
    // the keyboard's 25 keys, and stops at 127: base 48 ends at 72, base 110 at 127. Without the
    // property, 129 is used as the base.
    const int base = settingsTree.hasProperty ("midimap_tp") ? NumberText::intOf (settingsTree["midimap_tp"]) : 129;
    rangeLabel.setText (midiNoteNameForHost (base) + " to " + midiNoteNameForHost (juce::jlimit (0, 127, base + 24)),
                        juce::dontSendNotification);
}

void ZelMidiFX_Transp::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    // Neither the tree nor the property is checked; any change reads "midimap_tp" again, at worst
    // setting the same text.
    updateMidiMapLabel();
}

void ZelMidiFX_Transp::sliderValueChanged (juce::Slider* slider)
{
    if (slider == &transposeKnob.knob)
        triggerAsyncUpdate();
}

void ZelMidiFX_Transp::handleAsyncUpdate()
{
    // Adding 12 turns the range -12 to 12 into semitones 0 to 24: a value of -5 lights key 7. If
    // the value came from a click on that key, the key is already on and the call returns at once,
    // which ends the round trip between knob and keyboard.
    keyboard.clickKeyForSemitone ((int) transposeKnob.knob.getValue() + 12);
}

//==============================================================================
void ZelMidiFX_Transp::resetToDefaults()
{
    resetTitleState();
    // The keyboard is not touched here; it follows the knob through sliderValueChanged().
    transposeKnob.setValueAndClearMods (0.0);
}

void ZelMidiFX_Transp::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);
    UnitStateReading::restoreModulated (transposeKnob, tree, "fx_tp");
}

void ZelMidiFX_Transp::showPowerState (bool on)
{
    transposeKnob.setEnabled (on);
    // Switching off also drops the clicks on their way to the keys. The keyboard still follows the
    // knob while disabled, because clickKeyForSemitone() then lights the key at once instead of
    // posting a click.
    keyboard.setEnabled (on);
    valueLabel.setVisible (on);
    keyboard.setAlpha (on ? 1.0f : 0.35f);
}

void ZelMidiFX_Transp::layoutBody()
{
    // Cleared before the early return, so a minimised unit keeps no frame from its full size.
    framePath.clear();

    if (isMinimised())
        return;

    const int x0 = bodyArea.getX(), y0 = bodyArea.getY(), w = bodyArea.getWidth(), h = bodyArea.getHeight();
    // The body is split into a band S for the keyboard, 40 percent of the height, and the area U
    // above it for the knob.
    const int S = juce::jmin (h, (int) (0.4f * (float) h));
    const int U = h - S;

    // The keyboard along the bottom.
    const int f = juce::jmax (0, w - 2 * (int) (0.08f * (float) S));
    // Fifteen white keys, each at least 2 pixels wide, so the keyboard is never narrower than 31.
    // With f at 300, a key counts 19.23 and the width is 1 + 288 = 289.
    const int kw = 1 + (int) (15.0f * juce::jmax (2.0f, 0.0641f * (float) f));
    const int A = juce::jmax (0, S - 2 * (int) (0.1f * (float) S));
    const int kh = A - juce::jmin (A, (int) (0.12f * (float) A));
    const int ky = y0 + U + (int) (0.1f * (float) S) + (int) (0.07f * (float) kh);
    keyboard.setBounds (x0 + w / 2 - kw / 2, ky, kw, kh);

    // The frame around the knob area above it.
    const float F = (float) juce::jmax (0, ky - y0);
    const juce::Rectangle<float> frame ((float) x0 + 0.03f * (float) w, (float) y0 + 0.07f * F, 0.94f * (float) w,
                                        0.86f * F);
    framePath.addRoundedRectangle (frame, 2.0f);
    const juce::Rectangle<int> R (juce::roundToInt (frame.getX()), juce::roundToInt (frame.getY()),
                                  juce::roundToInt (frame.getWidth()), juce::roundToInt (frame.getHeight()));

    // The knob in its middle, the value to its right.
    const int v = U - (int) (0.09f * (float) U);
    const int d = (int) (0.735f * (float) U);
    const int a = (int) (0.105f * (float) d);
    // This rectangle gives the knob its width and top, and serves as the reference for the labels.
    // The knob itself is centred in the frame R, with its height t cut so that it ends above the
    // keyboard band.
    const juce::Rectangle<int> knobArea (x0 + w / 2 + a - d / 2, y0 + U / 2 + a - v / 2, d - 2 * a, v - 2 * a);
    const int t = juce::jmax (0, (y0 + U - 2) - knobArea.getY());
    transposeKnob.setBounds (R.getX() + R.getWidth() / 2 - knobArea.getWidth() / 2, R.getY() + R.getHeight() / 2 - t / 2,
                             knobArea.getWidth(), t);

    // The value label sits in the gap between knobArea and the frame's right edge, inset by 23
    // percent on both sides: a gap of 100 leaves a label 54 wide.
    const int X = juce::jmax (0, R.getRight() - knobArea.getRight());
    valueLabel.setBounds (juce::jmin (R.getRight(), knobArea.getRight()) + (int) (0.23f * (float) X),
                          juce::jmin (y0 + U - 2, knobArea.getY()) + (int) (0.3f * (float) t),
                          X - 2 * (int) (0.23f * (float) X), t - 2 * (int) (0.3f * (float) t));

    // The MIDI control toggle and its range at the left.
    const int q = juce::jmin (U, (int) (0.23f * (float) U));
    const int top = (int) (0.075f * (float) w);
    const int p = x0 + (int) (0.07f * (float) w);
    midiCtrlButton.setBounds (p, top, q, q);
    // The range label ends short of knobArea by 30 percent of the toggle's size. When that point
    // falls left of the toggle, the width becomes 0 rather than negative.
    const int r = knobArea.getX() - (int) (0.3f * (float) q);
    rangeLabel.setBounds (juce::jmin (r, p), top + q + (int) (0.5f * (float) q), juce::jmax (0, r - p),
                          (int) (0.8f * (float) q));
}

void ZelMidiFX_Transp::applyLabelColours()
{
    for (juce::Label* label : { static_cast<juce::Label*> (&titleLabel), &valueLabel, &rangeLabel })
    {
        label->setColour (juce::Label::backgroundColourId, themeColour (542));
        label->setColour (juce::Label::textColourId, lighten (themeColour (530), 0.43478262f));
    }
}

void ZelMidiFX_Transp::updateColourMode()
{
    const int m = colourMode;
    const auto panel = themeColour (542);
    // Has to run before the value label's text colour is set below, since it gives all three
    // labels the same one.
    applyLabelColours();

    midiCtrlButton.setColour (juce::TextButton::buttonColourId, panel);
    midiCtrlButton.setColour (juce::TextButton::textColourOffId, lighten (panel, 0.8f));

    transposeKnob.setKnobColour (panel);
    transposeKnob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (626));
    transposeKnob.setModDepthOutlineColour (themeColour (638));
    transposeKnob.knob.setColour (juce::Slider::thumbColourId, themeColour (614));

    keyboard.setBackgroundColour (themeColour (530));
    keyboard.updateKeyColours (m);

    // In mode 0 the label and the knob text are lightened by slightly different amounts; in the
    // other modes they share one colour.
    const auto valueText = m == 0 ? lighten ((*theme)[542], 0.35714287f) : lighten (panel, 0.4761905f);
    const auto knobText = m == 0 ? lighten ((*theme)[542], 0.37037036f) : valueText;
    valueLabel.setColour (juce::Label::textColourId, valueText);
    transposeKnob.knob.setColour (juce::Slider::textBoxTextColourId, knobText);

    finishColourUpdate();
}
