/*
 * Builds, wires and lays out the controls of an LFO unit with random rate and phase: knobs,
 * toggles, a trace display, probability sliders, and two ranges with on/off switches. Construction
 * leaves the controls unbound; attachParameters then ties them to the unit's parameters and brings
 * the dependent looks up to date. Range moves, switch clicks and Sync changes lead to
 * updateRangeLabels, which keeps the bound texts in step. A group number selects the slider,
 * switch, title and pair of value labels that belong together.
 */
#include "gui/modulation/ProbLfoPanel.h"

#include "gui/modulation/ModPanelControls.h"
#include "modulation/ModProbLfoData.h"
#include "parameters/ParameterText.h"

// value is a bound of the range slider, from 0 to 1. Sync changes its meaning, so the same bound
// needs a different format in each mode.
juce::String probLfoRateRangeText (float value, bool synced)
{
    if (synced)
        return ParameterText::toText (ParameterText::Format::modRate, value, { 1.0 });
    return ParameterText::toText (ParameterText::Format::rangeRate, value);
}

juce::String probLfoPhaseRangeText (float value)
{
    return ParameterText::toText (ParameterText::Format::rangePhase, value);
}

//==============================================================================
ZelMod_ProbLfoPanel::ZelMod_ProbLfoPanel (ModProbLfoData& d, int unit)
    : display (d.publishedLevel.value),
      unitColour ((*theme)[ColourTheme::modUnitFirst + unit]),
      data (&d)
{
    using namespace ModPanelControls;
    unitIndex = unit;
    backgroundColour = (*theme)[ColourTheme::modPanelDark];
    // The qualified call runs the base's version directly, without going through an override.
    ZelQuintara2_GuiBase::setMainColour (unitColour);

    display.displayColour = unitColour.brighter (0.1f);
    addAndMakeVisible (display);
    probSliders = std::make_unique<ZelProbLFO_WaveProbSliderPanel> (unit);
    addAndMakeVisible (*probSliders);

    const std::pair<juce::Slider*, const char*> ranges[] = { { &rateRange, "range_rate" }, { &phaseRange, "range_phase" } };
    for (auto [slider, id] : ranges)
    {
        // sliderValueChanged tells the two sliders apart by this ID, so the strings must stay the
        // same in both places.
        slider->setComponentID (id);
        // A two-value slider has a low and a high thumb, read with getMinValue and getMaxValue,
        // and not a single value.
        slider->setSliderStyle (juce::Slider::TwoValueHorizontal);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider->setRange (0.0, 1.0, 0.001);
        slider->addListener (this);
        slider->setColour (juce::Slider::backgroundColourId, unitColour.darker (0.9f));
        slider->setColour (juce::Slider::trackColourId, unitColour.brighter (0.5f).withAlpha ((juce::uint8) 0x63));
        slider->setColour (juce::Slider::thumbColourId, unitColour.brighter (0.1f).withAlpha (1.0f));
        addAndMakeVisible (*slider);
    }

    const std::tuple<juce::TextButton*, const char*, const char*> switches[] = {
        { &rateRangeSwitch, "rate",
          "Prob > Rate  :  turn on this, the rate value of the lfo will be randomized whithin selected range, when new cycle period is triggered" },
        { &phaseRangeSwitch, "phase",
          "Prob > Phase  :  turn on this, the phase value of the lfo will be randomized whithin selected range, when new cycle period is triggered" },
    };
    for (auto [button, name, tooltip] : switches)
    {
        button->setButtonText ("P");
        button->setLookAndFeel (&*powerLook);
        // JUCE flips the state before it calls the listeners, so buttonClicked already reads the
        // new one.
        button->setClickingTogglesState (true);
        button->addListener (this);
        // buttonClicked compares this name, so it is a key as well as a label. Renaming one switch
        // here alone would stop its range from being enabled.
        button->setName (name);
        button->setTooltip (tooltip);
        button->setColour (juce::TextButton::buttonColourId, backgroundColour);
        button->setColour (juce::TextButton::buttonOnColourId, unitColour.brighter (0.2f));
        button->setColour (juce::TextButton::textColourOnId, unitColour.brighter (0.35f));
        button->setColour (juce::TextButton::textColourOffId, unitColour.darker (0.7f));
        addAndMakeVisible (*button);
    }

    setUpNumberBox (*this, rateKnob, *numberBoxLook, "LFO Rate", unitColour, backgroundColour);
    setUpNumberBox (*this, phaseKnob, *numberBoxLook, "Percent", unitColour, backgroundColour);

    const std::tuple<juce::TextButton*, const char*, const char*> toggles[] = {
        { &syncButton, "Sync", "" },
        { &phiButton, "Phi", "Phase Invert  :  inverts the waveform phase" },
        { &expButton, "Exp", "Square Mode  :  switches square mode on/off" },
        { &satButton, "Sat", "Saturetion  :  switches saturation on/off" },
    };
    for (auto [button, text, tooltip] : toggles)
    {
        setUpToggle (*this, *button, *toggleLook, text, unitColour, backgroundColour);
        button->setTooltip (tooltip);
    }
    // Sync needs a callback because the rate texts depend on it. The other three toggles change
    // nothing else in the panel.
    syncButton.onClick = [this] { syncChanged(); };

    // The order must match the controls array in layoutChildren, which places caption i above
    // control i. Swapping two entries in one list would mislabel both controls.
    const char* captionTexts[] = { "Rate", "Sync", "Phase", "Invert", "Square", "Saturate" };
    for (size_t i = 0; i < captions.size(); ++i)
        setUpCaption (*this, captions[i], *labelLook, captionTexts[i], juce::Justification::centredLeft, unitColour,
                      backgroundColour);
    setUpCaption (*this, titles[0], *labelLook, "Prob Rate Range", juce::Justification::centredLeft, unitColour,
                  backgroundColour);
    setUpCaption (*this, titles[1], *labelLook, "Prob Phase Range", juce::Justification::centredLeft, unitColour,
                  backgroundColour);
    for (auto& l : valueLabels)
        setUpCaption (*this, l, *labelLook, "---", juce::Justification::centred, unitColour, backgroundColour);

    // Puts sliders, titles and labels in the state of their switches from the start, so the panel
    // is consistent before parameters are attached.
    setRangeEnabled (rateGroup, rateRangeSwitch.getToggleState());
    setRangeEnabled (phaseGroup, phaseRangeSwitch.getToggleState());
}

ZelMod_ProbLfoPanel::~ZelMod_ProbLfoPanel()
{
    // The attachments refer to controls of this panel, so they go first, while those controls and
    // their listeners are still in place.
    buttonAttachments.clear();
    rangeAttachments.clear();
    sliderAttachments.clear();
    // Stops the trace before teardown goes on, as the panel may be destroyed while it is shown.
    display.stopTimer (ZelProbLFO_WaveDispPanel::traceTimer);

    for (auto* s : { &rateRange, &phaseRange })
        s->removeListener (this);
    for (auto* b : { &rateRangeSwitch, &phaseRangeSwitch })
        b->removeListener (this);
    ModPanelControls::releaseLooks (rateKnob, phaseKnob, rateRangeSwitch, phaseRangeSwitch, syncButton, phiButton, expButton,
                                    satButton, captions, titles, valueLabels);
}

void ZelMod_ProbLfoPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int unit)
{
    using SliderAttachment = PolledSliderAttachment;
    using ButtonAttachment = PolledButtonAttachment;
    const auto prefix = ModPanelControls::parameterPrefix (unit, "plfo");

    // Clearing first lets the method be called again, for another unit or state: the old
    // attachments are deleted, so no control stays bound to two parameters.
    sliderAttachments.clear();
    rangeAttachments.clear();
    buttonAttachments.clear();

    sliderAttachments.add (new SliderAttachment (state, prefix + "rate", rateKnob));
    sliderAttachments.add (new SliderAttachment (state, prefix + "ph", phaseKnob));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "sync", syncButton));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "raterngonoff", rateRangeSwitch));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "phrngonoff", phaseRangeSwitch));
    // Each range slider is driven by two parameters, one per thumb, so it needs its own kind of
    // attachment and its own array.
    rangeAttachments.add (new TwoValueSliderAttachment (state, prefix + "raterngmin", prefix + "raterngmax", rateRange));
    rangeAttachments.add (new TwoValueSliderAttachment (state, prefix + "phrngmin", prefix + "phrngmax", phaseRange));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "phinv", phiButton));
    buttonAttachments.add (new ButtonAttachment (state, prefix + "sat", satButton));
    // The member is expButton and its own text is "Exp", but its caption reads "Square" and its
    // parameter ends in "squ".
    buttonAttachments.add (new ButtonAttachment (state, prefix + "squ", expButton));
    probSliders->attachParameters (state, unit);

    // Attaching may have changed the switches and Sync, so the looks that depend on them are
    // worked out again. This has to follow the attachments; before them it would use the old
    // states.
    setRangeEnabled (rateGroup, rateRangeSwitch.getToggleState());
    setRangeEnabled (phaseGroup, phaseRangeSwitch.getToggleState());
    syncChanged();
}

// Disabling stops the mouse from moving the thumbs, while the alpha and the darker title show that
// the range is off. The bounds themselves are kept and reappear when it is switched on again.
void ZelMod_ProbLfoPanel::setRangeEnabled (int group, bool on)
{
    auto& slider = rangeSlider (group);
    slider.setEnabled (on);
    slider.setAlpha (on ? 1.0f : 0.38f);
    titles[(size_t) group].setColour (juce::Label::textColourId, on ? unitColour.brighter (0.2f) : unitColour.darker (0.5f));
    updateRangeLabels (group, on);
}

void ZelMod_ProbLfoPanel::updateRangeLabels (int group, bool on)
{
    auto& slider = rangeSlider (group);
    // Labels are stored in pairs, low before high: group 0 uses 0 and 1, group 1 uses 2 and 3.
    // layoutChildren places them by the same formula.
    auto& low = valueLabels[(size_t) (2 * group)];
    auto& high = valueLabels[(size_t) (2 * group + 1)];
    const auto lowValue = (float) slider.getMinValue(), highValue = (float) slider.getMaxValue();

    if (group == rateGroup)
    {
        // What the bounds mean now, whatever they read before: a window opened
        // later shows the same.
        const bool synced = syncButton.getToggleState();
        low.setText (on ? probLfoRateRangeText (lowValue, synced) : "---", juce::dontSendNotification);
        high.setText (on ? probLfoRateRangeText (highValue, synced) : "---", juce::dontSendNotification);
    }
    else
    {
        low.setText (on ? probLfoPhaseRangeText (lowValue) : "---", juce::dontSendNotification);
        high.setText (on ? probLfoPhaseRangeText (highValue) : "---", juce::dontSendNotification);
    }

    const auto colour = on ? unitColour.brighter (0.2f) : unitColour.darker (0.5f);
    low.setColour (juce::Label::textColourId, colour);
    high.setColour (juce::Label::textColourId, colour);
}

void ZelMod_ProbLfoPanel::syncChanged()
{
    // The Sync state is stored in the knob's text suffix as one of two words, and the repaint
    // redraws the knob with it.
    rateKnob.setTextValueSuffix (syncButton.getToggleState() ? "sync" : "nosync");
    rateKnob.repaint();
    // The bounds have not moved, but their text depends on Sync, so the rate group is refreshed.
    // The phase texts do not depend on it and are left alone.
    setRangeEnabled (rateGroup, rateRangeSwitch.getToggleState());
}

void ZelMod_ProbLfoPanel::sliderValueChanged (juce::Slider* s)
{
    // The switch state is passed along so that a bound moved while its range is off, by a
    // parameter for instance, still shows "---".
    if (s->getComponentID() == "range_rate")
        updateRangeLabels (rateGroup, rateRangeSwitch.getToggleState());
    else if (s->getComponentID() == "range_phase")
        updateRangeLabels (phaseGroup, phaseRangeSwitch.getToggleState());
}

void ZelMod_ProbLfoPanel::buttonClicked (juce::Button* b)
{
    if (b->getName() == "rate")
        setRangeEnabled (rateGroup, b->getToggleState());
    else if (b->getName() == "phase")
        setRangeEnabled (phaseGroup, b->getToggleState());
}

void ZelMod_ProbLfoPanel::visibilityChanged()
{
    // Ties the display's trace timer to this panel's visible flag, so a hidden panel does not keep
    // the trace going.
    ModPanelControls::runTraceWhileShown (display, ZelProbLFO_WaveDispPanel::traceTimer, isVisible());
}

void ZelMod_ProbLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    const float dash = 0.04f * (float) getHeight();
    // A panel without height would give dashes of length zero, with which the stroke could not
    // advance. The path is also empty until the first layout. At a height of 310 the dashes and
    // gaps are 12.4 each.
    if (dash > 0.0f && ! separator.isEmpty())
    {
        const float dashes[] = { dash, dash };
        juce::Path dashed;
        juce::PathStrokeType (1.0f).createDashedStroke (dashed, separator, dashes, 2);
        g.setColour (unitColour.darker (0.5f));
        // createDashedStroke returns the outline of the dashes, so the result is filled, not
        // stroked again.
        g.fillPath (dashed);
    }
}

void ZelMod_ProbLfoPanel::layoutChildren()
{
    // Local bounds ignore the position, so moving the panel or repeating the call costs nothing. A
    // change that should alter the layout at the same size must reset laidOutFor first.
    if (getLocalBounds() == laidOutFor)
        return;

    laidOutFor = getLocalBounds();
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    // Sizes are shares of a length, cut down to whole pixels. Where a cut could leave no gap at
    // all, the code below uses jmax to keep at least one.
    auto part = [] (double share, int length) { return (int) (share * (double) length); };

    // A is the left 62 percent, with the probability sliders above and the two range groups below.
    // At 610 by 310 it is 378 wide, and the sliders run from 10 to 368 across and from 1 to 201
    // down.
    const juce::Rectangle<int> A (0, 0, part (0.62, W), H);
    const int inset = part (0.018, W);
    const auto sliderArea = juce::Rectangle<int>::leftTopRightBottom (A.getX() + inset, 1, A.getRight() - inset, part (0.65, H));
    probSliders->setBounds (sliderArea);

    const auto C = juce::Rectangle<int>::leftTopRightBottom (sliderArea.getX(),
                                                             sliderArea.getBottom() + juce::jmax (3, part (0.04, H)),
                                                             sliderArea.getRight(), part (0.97, H));
    const int half = part (0.5, C.getWidth());
    const juce::Rectangle<int> groups[] = { { C.getX(), C.getY(), C.getWidth() - half, C.getHeight() },
                                            { C.getX() + half, C.getY(), C.getWidth() - half, C.getHeight() } };

    for (int group = 0; group < 2; ++group)
    {
        const auto& D = groups[group];
        const int side = part (0.1, D.getWidth());
        // A group stacks three strips: E with switch and title, then the range slider, then the
        // row of value labels. The side margins keep the two groups apart.
        const juce::Rectangle<int> E (D.getX() + side, D.getY(), D.getWidth() - 2 * side, part (0.23, D.getHeight()));
        const juce::Rectangle<int> slider (E.getX(), E.getBottom() + juce::jmax (1, part (0.085, D.getHeight())),
                                           E.getWidth(), part (0.36, D.getHeight()));
        // The bottom edge is a share of the whole panel, unlike the group shares above it. The
        // jmax stops it from rising above the row's own top in a low panel.
        const auto row = juce::Rectangle<int>::leftTopRightBottom (
            slider.getX(), slider.getBottom() + juce::jmax (1, part (0.1, D.getHeight())), slider.getRight(),
            juce::jmax (slider.getBottom() + juce::jmax (1, part (0.1, D.getHeight())), part (0.953, H)));
        const juce::Rectangle<int> switchArea (E.getX() + part (0.055, E.getWidth()), E.getY(), E.getHeight(), E.getHeight());

        rangeSlider (group).setBounds (slider);
        rangeSwitch (group).setBounds (switchArea);
        titles[(size_t) group].setBounds (E.withLeft (juce::jmin (E.getRight(), switchArea.getRight() + juce::jmax (1, part (0.05, E.getWidth())))));
        // Both labels get the same width with a gap between them. In a row 101 wide split is 60,
        // so the low label covers 0 to 41 and the high one 60 to 101.
        const int split = part (0.6, row.getWidth());
        valueLabels[(size_t) (2 * group)].setBounds (row.withWidth (row.getWidth() - split));
        valueLabels[(size_t) (2 * group + 1)].setBounds (row.withLeft (row.getX() + split));
    }

    // Cleared first, since the path would otherwise gain another line with each resize.
    separator.clear();
    separator.startNewSubPath ((float) A.getRight(), 0.0f);
    separator.lineTo ((float) A.getRight(), (float) H);

    // R is what lies right of the separator, with the trace display S at the top and the control
    // grid in T beneath it.
    const auto R = juce::Rectangle<int>::leftTopRightBottom (A.getRight() + juce::jmax (1, part (0.02, A.getWidth())), 0, W, H);
    const int sx = part (0.05, R.getWidth());
    const juce::Rectangle<int> S (R.getX() + sx, part (0.05, H), R.getWidth() - 2 * sx, part (0.33, H));
    display.setBounds (S);

    const auto T = juce::Rectangle<int>::leftTopRightBottom (R.getX(), S.getBottom() + juce::jmax (1, part (0.048, H)),
                                                             R.getRight(), juce::jmax (S.getBottom(), part (0.95, H)));
    const int r = part (0.31, T.getHeight()), c = part (0.37, S.getWidth());
    const int columnGap = part (0.39, c), rowGap = part (0.19, r);
    // Two columns and their gap are centred under the display. At 610 by 310 the display starts at
    // 396 and is 203 wide, a column is 75 and the gap 29, which leaves 24 over, so x0 is 396 + 12
    // = 408.
    const int x0 = S.getX() + part (0.5, S.getWidth() - 2 * c - columnGap);
    const int y0 = T.getY() + part (0.5, T.getHeight() - 3 * r - 2 * rowGap);

    juce::Component* controls[] = { &rateKnob, &syncButton, &phaseKnob, &phiButton, &expButton, &satButton };
    // The areas are refilled on each layout, and without the clearing they would grow by six
    // entries every time.
    captionAreas.clearQuick();
    controlAreas.clearQuick();
    for (int i = 0; i < 6; ++i)
    {
        // The grid fills row by row: i % 2 is the column and i / 2 the row, so i = 3 puts Invert
        // in the second row, under Sync. A cell is split into caption, gap and control; with r at
        // 50 these are 16, 6 and 27 high.
        const juce::Rectangle<int> caption (x0 + (i % 2) * (c + columnGap), y0 + (i / 2) * (r + rowGap), c, part (0.33, r));
        const juce::Rectangle<int> control (caption.getX(), caption.getBottom() + part (0.13, r), c, part (0.54, r));
        captionAreas.add (caption);
        controlAreas.add (control);
        captions[(size_t) i].setBounds (caption);
        controls[i]->setBounds (control);
    }
}
