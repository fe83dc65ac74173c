/*
 * Runs the panel of one LFO, from its controls to the drawing of the resulting shape. Controls
 * that alter the shape ask for a new drawing through a short timer on the panel, so a run of quick
 * changes ends in one render. A second timer, active while the panel is on show, polls the phase
 * the model publishes and moves the display's overlay. In the wave selector a slider holds the
 * parameter's value and eight buttons mirror it, each side updating the other.
 */
#include "gui/modulation/LfoUnitPanel.h"

#include "gui/controls/ShownInWindow.h"
#include "modulation/ModLfoData.h"
#include "parameters/ParameterText.h"

// The sync state travels with the value as 1 or 0, so the text can depend on it.
juce::String lfoRateText (double value, bool synced)
{
    return ParameterText::toText (ParameterText::Format::lfoRate, value, { synced ? 1.0 : 0.0 });
}

//==============================================================================
LFO_WaveformButton::LFO_WaveformButton (int unitIndex) : unit (unitIndex)
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    // The buttons stand in two rows of four, and each entry names the sides that touch a
    // neighbour. Button 5, the second of the lower row, joins on the left, on the right and at the
    // top.
    const int edges[8] = { Edge::ConnectedOnRight | Edge::ConnectedOnBottom,
                           Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnBottom,
                           Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnBottom,
                           Edge::ConnectedOnLeft | Edge::ConnectedOnBottom,
                           Edge::ConnectedOnRight | Edge::ConnectedOnTop,
                           Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop,
                           Edge::ConnectedOnLeft | Edge::ConnectedOnRight | Edge::ConnectedOnTop,
                           Edge::ConnectedOnLeft | Edge::ConnectedOnTop };

    for (int i = 0; i < 8; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.setButtonText (waveNames[i]);
        b.setLookAndFeel (&*waveLook);
        // A radio group works among the children of one parent, so the selectors of several units
        // can share the number. A click on the lit button leaves it lit.
        b.setRadioGroupId (1000);
        b.setClickingTogglesState (true);
        b.setConnectedEdges (edges[i]);
        b.setTooltip ("Waveform: Changes the LFO waveform");
        b.addListener (this);
        addAndMakeVisible (b);
    }

    waveSlider.setName ("Waveform");
    waveSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    waveSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    waveSlider.addListener (this);

    // Before a parameter is attached the slider has JUCE's default range of 0 to 10, wider than
    // the eight buttons, hence the limit.
    selectedIndex = juce::jlimit (0, 7, (int) waveSlider.getValue());
    buttons[(size_t) selectedIndex].setToggleState (true, juce::dontSendNotification);
}

LFO_WaveformButton::~LFO_WaveformButton()
{
    // The attachment refers to waveSlider, so it goes while the slider still exists.
    attachment.reset();
    for (auto& b : buttons)
    {
        b.removeListener (this);
        b.setLookAndFeel (nullptr);
    }
}

void LFO_WaveformButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old attachment is released before the new one is built; otherwise both would be bound to
    // the slider for a moment.
    attachment.reset();
    attachment = std::make_unique<PolledSliderAttachment> (state, parameterId, waveSlider);
    waveSlider.onValueChange = [this] { requestRender(); };
    for (auto& b : buttons)
        b.setComponentID (parameterId);
    // Called directly instead of waiting for the message loop, so the buttons and selectedIndex
    // match the parameter when this returns. The panel's attachParameters asks for a render soon
    // afterwards.
    handleAsyncUpdate();
}

void LFO_WaveformButton::requestRender()
{
    // The panel is looked up at each call, since the selector has no parent while it is being
    // constructed; without one the request is dropped. A further request within the 10 ms starts
    // the wait again.
    if (auto* panel = findParentComponentOfClass<LfoUnitPanel>())
        panel->startTimer (LfoUnitPanel::renderTimer, 10);
}

void LFO_WaveformButton::buttonClicked (juce::Button*)
{
    // Looks for the lit button whichever one sent the click, so a call that finds none lit changes
    // nothing.
    for (int i = 0; i < 8; ++i)
        if (buttons[(size_t) i].getToggleState())
        {
            // The synchronous notification runs the slider's listeners before the next line. One
            // of them is this object, whose async update later sets the same button again without
            // effect.
            waveSlider.setValue (i, juce::sendNotificationSync);
            selectedIndex = i;
            requestRender();
            return;
        }
}

void LFO_WaveformButton::sliderValueChanged (juce::Slider*)
{
    // Several value changes before the message loop runs are merged into one update of the
    // buttons.
    triggerAsyncUpdate();
}

void LFO_WaveformButton::handleAsyncUpdate()
{
    const int index = (int) waveSlider.getValue();
    // Without notification, because a click message from here would lead back into buttonClicked
    // and set the slider again.
    for (int i = 0; i < 8; ++i)
        buttons[(size_t) i].setToggleState (i == index, juce::dontSendNotification);
    selectedIndex = index;
}

void LFO_WaveformButton::updateColours()
{
    const auto unitColour = (*theme)[ColourTheme::modUnitFirst + unit];
    for (auto& b : buttons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, mainColour);
        b.setColour (juce::TextButton::buttonColourId, backgroundColour);
        b.setColour (juce::TextButton::textColourOffId, unitColour);
        b.setColour (juce::TextButton::textColourOnId, backgroundColour);
    }
}

void LFO_WaveformButton::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void LFO_WaveformButton::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Sizes are cut to whole pixels and the rest is shared out by centring. At 210 by 60 a button
    // is 50 by 28, the block starts at x 5 and y 3, and button 6 (column 2, row 1) lands at x 105,
    // y 31.
    const int bw = (int) (0.245f * (w - 2.0f)), bh = (int) (0.49f * (h - 2.0f));
    const int x0 = (int) (0.5f * (w - 4.0f * (float) bw)), y0 = 1 + (int) (0.5f * (h - 2.0f * (float) bh));

    for (int i = 0; i < 8; ++i)
        buttons[(size_t) i].setBounds (x0 + (i % 4) * bw, y0 + (i / 4) * bh, juce::jmax (0, bw), juce::jmax (0, bh));

    // An async update may still be pending, so the index is read from the slider before the render
    // is requested.
    selectedIndex = (int) waveSlider.getValue();
    requestRender();
}

//==============================================================================
LfoUnitPanel::LfoUnitPanel (ModLfoData& d, int unitIndex)
    : waveSelector (unitIndex),
      display (*this, (*theme)[ColourTheme::modUnitFirst + unitIndex]),
      unitColour ((*theme)[ColourTheme::modUnitFirst + unitIndex]),
      unit (unitIndex),
      data (&d)
{
    backgroundColour = (*theme)[ColourTheme::modPanelDark];
    // The parameter hides the member of the same name, so this-> is needed.
    this->unitIndex = unitIndex;

    struct KnobSpec { FxKnob* knob; const char* name; const char* tooltip; };
    const KnobSpec knobs[] = {
        { &rateKnob, "Rate", "Rate: Sets the lfo speed" },
        { &phaseKnob, "Phase", "Phase: Controls the waveform start phase position" },
        { &offsetKnob, "Offset", "Offset: Adds the offset to the LFO signal" },
        { &jitterKnob, "Jitter", "Jitte: Adds some randomness to the LFO signal" },
        { &smoothKnob, "smooth", "Smooth: Smooths the LFO signal" },
    };
    for (const auto& k : knobs)
    {
        setupKnob (*k.knob, &*knobLook, k.name, k.tooltip);
        k.knob->setColour (juce::Slider::rotarySliderOutlineColourId, unitColour);
        k.knob->setColour (juce::Slider::trackColourId, unitColour);
        k.knob->setColour (juce::Slider::textBoxTextColourId, unitColour);
        k.knob->setColour (juce::Slider::backgroundColourId, backgroundColour);
    }
    // After the loop, which has given all five knobs the common look.
    smoothKnob.setLookAndFeel (&*smoothLook);

    struct ButtonSpec { juce::TextButton* button; const char* text; const char* tooltip; };
    const ButtonSpec toggles[] = {
        { &syncButton, "Sync", "Rate Sync: LFO speed will sync to the host bpm speed" },
        { &invertButton, "Phi", "Invert: inverts the LFO signal" },
        { &squareButton, "Exp", "Square Root: Squares the LFO signal" },
        { &saturateButton, "Sat", "Saturat: Saturates the LFO signal" },
    };
    for (const auto& t : toggles)
    {
        t.button->setButtonText (t.text);
        t.button->setTooltip (t.tooltip);
        t.button->setLookAndFeel (&*buttonLook);
        t.button->setClickingTogglesState (true);
        t.button->setColour (juce::TextButton::buttonOnColourId, unitColour);
        t.button->setColour (juce::TextButton::textColourOffId, unitColour);
        t.button->setColour (juce::TextButton::buttonColourId, backgroundColour);
        t.button->setColour (juce::TextButton::textColourOnId, backgroundColour);
        addAndMakeVisible (*t.button);
    }

    widthSlider.setName ("Width");
    widthSlider.setTooltip ("Width: Controls the amp width of the LFO signal");
    widthSlider.setLookAndFeel (&*widthLook);
    widthSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    widthSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    widthSlider.setColour (juce::Slider::backgroundColourId, backgroundColour);
    widthSlider.setColour (juce::Slider::rotarySliderOutlineColourId, unitColour.withAlpha ((juce::uint8) 0x4c));
    widthSlider.setColour (juce::Slider::trackColourId, unitColour);
    widthSlider.setColour (juce::Slider::thumbColourId, unitColour);
    addAndMakeVisible (widthSlider);

    widthLabel.setText ("Width", juce::dontSendNotification);
    widthLabel.setEditable (false);
    widthLabel.setLookAndFeel (&*labelLook);
    widthLabel.setJustificationType (juce::Justification::centred);
    widthLabel.setColour (juce::Label::textColourId, unitColour);
    widthLabel.setColour (juce::Label::backgroundColourId, backgroundColour);
    addAndMakeVisible (widthLabel);

    // Only the controls the shape depends on redraw it.
    for (auto* s : { &phaseKnob, &offsetKnob, &widthSlider })
        s->onValueChange = [this] { startRender(); };
    for (auto* b : { &invertButton, &squareButton, &saturateButton })
        b->onClick = [this] { startRender(); };

    waveSelector.backgroundColour = backgroundColour;
    waveSelector.setMainColour (unitColour);
    addAndMakeVisible (waveSelector);
    display.backgroundColour = backgroundColour;
    display.setMainColour (unitColour);
    addAndMakeVisible (display);

    // phaseValue now shares the model's value source, so the phase timer reads what the model
    // publishes without a call into it.
    phaseValue.referTo (data->publishedPhase.value);
}

LfoUnitPanel::~LfoUnitPanel()
{
    // The timers stop first, because their callbacks use the display and phaseValue.
    stopTimer (renderTimer);
    stopTimer (phaseTimer);
    phaseValue.referTo (juce::Value());
    // The attachments refer to the controls, so they are released before the controls are taken
    // apart.
    sliderAttachments.clear();
    buttonAttachments.clear();

    for (auto* s : { &rateKnob, &phaseKnob, &offsetKnob, &jitterKnob, &widthSlider, &smoothKnob })
        s->setLookAndFeel (nullptr);
    for (auto* b : { &syncButton, &invertButton, &squareButton, &saturateButton })
        b->setLookAndFeel (nullptr);
    widthLabel.setLookAndFeel (nullptr);
}

void LfoUnitPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndexToBind)
{
    // The IDs count units from 1: index 0 with the suffix rate gives mod1_lfo_rate.
    const auto prefix = "mod" + juce::String (unitIndexToBind + 1) + "_lfo_";
    waveSelector.attachParameter (state, prefix + "wave");

    // When the panel is bound again, the old attachments go first, so that no control is driven by
    // two parameters.
    sliderAttachments.clear();
    buttonAttachments.clear();
    const std::pair<FxKnob*, const char*> sliders[] = { { &rateKnob, "rate" },   { &phaseKnob, "ph" },
                                                        { &offsetKnob, "offst" }, { &jitterKnob, "jit" },
                                                        { &widthSlider, "wid" },  { &smoothKnob, "smth" } };
    for (auto [slider, suffix] : sliders)
    {
        sliderAttachments.add (new PolledSliderAttachment (state, prefix + suffix, *slider));
        slider->setParameterId (prefix + suffix);
    }

    const std::pair<juce::TextButton*, const char*> toggles[] = {
        { &syncButton, "sync" }, { &invertButton, "inv" }, { &squareButton, "squ" }, { &saturateButton, "sat" }
    };
    for (auto [button, suffix] : toggles)
        buttonAttachments.add (new PolledButtonAttachment (state, prefix + suffix, *button));

    // After the attachment, which installs its own.
    rateKnob.textFromValueFunction = [this] (double v) { return lfoRateText (v, syncButton.getToggleState()); };
    rateKnob.setColour (juce::TooltipWindow::textColourId, themeColour (13));
    startRender();
}

LfoShapeSettings LfoUnitPanel::shapeSettings() const
{
    // The shape is read from the controls, not from the parameters. Rate, Sync, Jitter and Smooth
    // have no part in it, which is why changing them requests no new drawing.
    LfoShapeSettings s;
    s.wave = waveSelector.selectedIndex;
    s.phase = (float) phaseKnob.getValue();
    s.offset = (float) offsetKnob.getValue();
    s.width = (float) widthSlider.getValue();
    s.invert = invertButton.getToggleState();
    s.square = squareButton.getToggleState();
    s.saturate = saturateButton.getToggleState();
    return s;
}

void LfoUnitPanel::visibilityChanged()
{
    // Applies the last known flag again, since the phase timer needs both the flag and the panel's
    // own visibility.
    setOnScreen (onScreen);
}

void LfoUnitPanel::setOnScreen (bool shown)
{
    onScreen = shown;

    if (onScreen && isVisible())
    {
        // A timer that already runs is left alone, so repeated calls neither draw the shape again
        // nor delay the next poll. On a fresh start the shape is drawn at once, to catch up with
        // changes made while hidden.
        if (! isTimerRunning (phaseTimer))
        {
            display.renderPath();
            startTimer (phaseTimer, 60);
        }
    }
    else
    {
        stopTimer (phaseTimer);
    }
}

void LfoUnitPanel::timerCallback (int timerId)
{
    if (timerId == renderTimer)
    {
        // Stopped before drawing, which makes this timer fire once per request.
        stopTimer (renderTimer);
        display.renderPath();
        return;
    }

    // isVisible in setOnScreen covers this component's own flag and not its parents, so each tick
    // checks that the panel is really shown in a window.
    if (timerId == phaseTimer && isShownInWindow (*this))
    {
        const auto phase = (float) (double) phaseValue.getValue();
        // The overlay is told about real changes only, so an LFO at rest causes no work there.
        if (phase != lastPhase)
        {
            lastPhase = phase;
            display.overlay.setPhase (phase);
        }
    }
}

void LfoUnitPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void LfoUnitPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const float W = (float) getWidth(), H = (float) getHeight();
    auto toInt = [] (juce::Rectangle<float> r)
    {
        // Cuts to whole pixels and turns negative sizes into 0, so a very small panel still gives
        // valid bounds.
        return juce::Rectangle<int> ((int) r.getX(), (int) r.getY(), juce::jmax (0, (int) r.getWidth()), juce::jmax (0, (int) r.getHeight()));
    };

    // The insets grow with the width within limits: W 400 gives b 2 and c 3. The frame and inner
    // rectangles serve just to find the lower limit of the wave buttons.
    const float b = juce::jlimit (1.0f, 3.0f, 0.005f * W), c = juce::jlimit (1.0f, 3.5f, 1.5f * b);
    const auto frame = getLocalBounds().toFloat().reduced (b, c);
    const auto inner = frame.reduced (juce::jlimit (1.3f, 3.5f, 0.002f * frame.getWidth()));

    // L is the left column with the display and the wave buttons; C is the right block with the
    // toggles and knobs.
    const juce::Rectangle<float> L (0.035f * W, 0.1f * H, 0.365f * W, 0.8f * H);
    const auto C = juce::Rectangle<float>::leftTopRightBottom (L.getRight() + 0.1f * L.getWidth(), 0.07f * H, 0.97f * W, 0.96f * H);

    // Four cells of 0.2 and three gaps of 0.06 take 0.98 of the width of C, so centring leaves
    // 0.01 on either side.
    const float cw = 0.2f * C.getWidth(), ch = 0.2f * C.getHeight(), g = 0.3f * cw;
    const float cellX = C.getX() + 0.5f * (C.getWidth() - 3.0f * g - 4.0f * cw);
    juce::TextButton* toggles[] = { &syncButton, &invertButton, &squareButton, &saturateButton };
    // Paired with the toggles by index, each knob centred under its toggle: Rate under Sync,
    // Offset under Phi, Phase under Exp and Jitter under Sat. This order differs from the one in
    // the constructor.
    FxKnob* knobs[] = { &rateKnob, &offsetKnob, &phaseKnob, &jitterKnob };
    const float kw = 0.18f * C.getWidth(), kh = 0.44f * C.getHeight(), knobTop = C.getY() + ch + 0.5f * ch;

    for (int i = 0; i < 4; ++i)
    {
        const juce::Rectangle<float> cell (cellX + (float) i * (cw + g), C.getY(), cw, ch);
        toggles[i]->setBounds (toInt (cell));
        knobs[i]->setBounds (toInt ({ cell.getCentreX() - 0.5f * kw, knobTop, kw, kh }));
    }

    auto R = juce::Rectangle<float>::leftTopRightBottom (L.getRight() + 0.1f * cw, knobTop + kh + 0.35f * ch,
                                                         L.getRight() + 0.1f * cw + 0.78f * C.getWidth(), 0.963f * H);
    // Taken from R before the next lines shrink, shift and divide it, so it must stay ahead of
    // them.
    auto smooth = juce::Rectangle<float>::leftTopRightBottom (R.getRight() + 0.08f * R.getWidth(), R.getY(), 0.968f * W, R.getBottom());
    R = R.reduced (0.0f, 1.0f);
    R = R.translated (0.0f, -0.07f * R.getHeight());
    R.removeFromBottom (1.0f);
    // Each cut is a share of what is left at that point: a row 200 wide gives the label 50, the
    // gap 10.5 and the slider 139.5.
    auto labelArea = R.removeFromLeft (0.25f * R.getWidth());
    R.removeFromLeft (0.07f * R.getWidth());
    widthSlider.setBounds (toInt (R));
    labelArea = labelArea.reduced (0.0f, 0.26f * labelArea.getHeight());
    labelArea.removeFromLeft (0.3f * labelArea.getWidth());
    widthLabel.setBounds (toInt (labelArea));
    // The knob keeps its horizontal place but is centred on the height of the label, which has
    // moved up with the row.
    smoothKnob.setBounds (toInt (smooth.withCentre ({ smooth.getCentreX(), labelArea.getCentreY() })));

    auto left = L;
    const auto displayArea = left.removeFromTop (0.65f * L.getHeight());
    left.removeFromTop (0.07f * displayArea.getHeight());
    // The lower limit comes from the inner frame and not from L, so the buttons can reach below
    // the end of L at 0.9 H. The height on the right is the one before this change.
    left.setBottom (inner.getBottom() - 0.1f * left.getHeight());
    display.setBounds (toInt (displayArea));
    waveSelector.setBounds (toInt (left));
}
