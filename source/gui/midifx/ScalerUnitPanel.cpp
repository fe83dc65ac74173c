/*
 * Builds and drives the rack unit that edits a scale map against a root note. Root knob changes,
 * the Shift toggle and power changes lead to mapEditor.publishScaleMap(), so the map goes out
 * through the grid. The knob first runs showRoot(), which copies the root into the label and the
 * grid. attachParameters() binds the controls to the parameter state after construction, and the
 * destructor releases the toggle's binding, the knob's callback and the looks. Layout and colours
 * are worked out afresh from bodyArea and colourMode on each call.
 */
#include "gui/midifx/ScalerUnitPanel.h"

#include "gui/controls/ColourChannels.h"
#include "gui/editor/MainPanel.h"
#include "midifx/MidiFxScaleData.h"

using ColourChannels::scaled;
using ColourChannels::towardWhite;

// mapEditor is declared before model and so is initialised first. It takes the address of the
// parameter m because the model reference is not bound yet at that point.
ZelMidiFX_Scaler::ZelMidiFX_Scaler (juce::ValueTree scaleTree, MidiFxScaleData& m)
    : mapEditor (std::move (scaleTree), &m), model (m)
{
    dataModel = &model;
    unitType = 3;
    presetExtension = ".midifxscale";
    titleLabel.setText ("Scale", juce::dontSendNotification);
    widthFactor = 1.539603;

    addAndMakeVisible (mapEditor);
    addAndMakeVisible (rootLabel);
    addAndMakeVisible (rootKnob);
    rootLabel.setLookAndFeel (&*rootLook);
    rootLabel.setText ("C", juce::dontSendNotification);
    rootLabel.setJustificationType (juce::Justification::centredRight);

    rootKnob.knob.setName ("Root");
    rootKnob.setKnobTooltip ("Sets the root key");
    // The order matters: showRoot() hands the new root to the grid before the grid publishes,
    // otherwise the map would go out with the previous root.
    rootKnob.knob.onValueChange = [this]
    {
        showRoot();
        mapEditor.publishScaleMap();
    };

    addAndMakeVisible (shiftButton);
    shiftButton.setButtonText ("Root\nShift");
    shiftButton.setLookAndFeel (&*shiftLook);
    shiftButton.setClickingTogglesState (true);
    shiftButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                                   | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    shiftButton.setTooltip ("Transpose the incoming notes with root value then applys the scale filter");
    // JUCE calls onClick after the toggle has flipped, so the new Shift state is in place when the
    // map is published.
    shiftButton.onClick = [this] { mapEditor.publishScaleMap(); };

    for (auto* arrow : { &previousButton, &nextButton })
    {
        addAndMakeVisible (*arrow);
        arrow->setLookAndFeel (&*arrowLook);
        arrow->setTooltip ("Cycle through scale preset files");
    }
    previousButton.onClick = [this] { stepPreset (false, titleLabel.getText()); };
    nextButton.onClick = [this] { stepPreset (true, titleLabel.getText()); };
}

ZelMidiFX_Scaler::~ZelMidiFX_Scaler()
{
    // The attachment refers to shiftButton and the knob's callback captures this, so both are
    // released before any member is destroyed.
    shiftAttachment.reset();
    rootKnob.knob.onValueChange = nullptr;
    // The components do not own their looks, so they let go of them here. The casts give the
    // braced list a single element type, as the four differ in class.
    for (auto* c : { static_cast<juce::Component*> (&previousButton), static_cast<juce::Component*> (&nextButton),
                     static_cast<juce::Component*> (&shiftButton), static_cast<juce::Component*> (&rootLabel) })
        c->setLookAndFeel (nullptr);
}

void ZelMidiFX_Scaler::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_scale_onoff");
    rootKnob.attachToParameter (state, "fx_scale_root");
    // The old attachment goes first. Assigning directly would construct the new one while the old
    // was still bound to the same button.
    shiftAttachment.reset();
    shiftAttachment = std::make_unique<PolledButtonAttachment> (state, "fx_scale_rootshft", shiftButton);
    shiftButton.setParameterId ("fx_scale_rootshft");
    // Called directly because a knob that already stands at the parameter's value does not change
    // and so fires no callback. showPowerState() comes after it and publishes the map with this
    // root.
    showRoot();
    showPowerState (isPowerOn());
}

void ZelMidiFX_Scaler::showRoot()
{
    // rootKey() truncates and limits the knob's value to 0 to 11, which keeps the index inside
    // keyNames: 3.7 gives 3, "D#". Nothing is published here; that is left to the callers.
    const int key = rootKey();
    rootLabel.setText (keyNames[key], juce::dontSendNotification);
    mapEditor.setRoot (key);
}

void ZelMidiFX_Scaler::resetToDefaults()
{
    resetTitleState();
    setTitleText ("Scale");
    rootKnob.setValueAndClearMods (0.0);
    // If Shift was on, the synchronous notification runs onClick, so the map is published once
    // before resetMap() clears it.
    shiftButton.setToggleState (false, juce::sendNotificationSync);
    mapEditor.resetMap();

    // The title already reads "Scale" here, so the rack label gets the reset name. A unit that has
    // no main panel above it skips this.
    if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
        setMidiFxScaleLabel (mainPanel->getRackPanel(), titleLabel.getText());
}

void ZelMidiFX_Scaler::restoreState (const juce::ValueTree& tree)
{
    // Only the map: root and Shift stay as the user set them.
    restoreCommonState (tree);
    // A tree without the property keeps the current map; reading it regardless would hand the
    // parser the text of an absent value.
    if (tree.hasProperty ("fx_scale_table"))
        mapEditor.parseScaleMap (tree["fx_scale_table"].toString());
}

void ZelMidiFX_Scaler::showPowerState (bool on)
{
    mapEditor.setEnabled (on);
    mapEditor.repaint();
    rootKnob.setEnabled (on);
    rootLabel.setVisible (on);
    shiftButton.setEnabled (on);
    // Published when switching off as well as on, and last, so that the grid already has its new
    // enabled state.
    mapEditor.publishScaleMap();
}

void ZelMidiFX_Scaler::layoutBody()
{
    // Cleared before the early return, so a minimised unit keeps no frame from its full size.
    framePath.clear();
    if (isMinimised())
        return;

    const int W = getWidth(), H = getHeight();
    const auto A = bodyArea;
    // The grid's area is as wide as the shorter side of the body but keeps the full height. For a
    // body of 300 by 200, s is 200, the margin f is 7 and the shift g is 3, so the grid is 186
    // wide and ends 196 from the body's left.
    const int s = juce::jmin (A.getWidth(), A.getHeight());
    const juce::Rectangle<int> L (A.getX(), A.getY(), s, A.getHeight());
    const int f = juce::jmax ((int) (A.getHeight() * 0.038), 2);
    const auto R = L.reduced (f);
    const int g = juce::jmax ((int) (R.getWidth() * 0.02), 1);
    mapEditor.setBounds (R.translated (g, 0));

    // The column for the other controls takes what is left of the grid. The limit keeps its width
    // from going negative.
    const int left = juce::jmin (mapEditor.getRight(), A.getRight());
    auto C = juce::Rectangle<int> (left, A.getY(), A.getRight() - left, A.getHeight());
    C = C.reduced ((int) (0.1 * C.getWidth()), (int) (0.03 * A.getHeight()));

    const int E = (int) (0.18 * C.getHeight());
    const int w = C.getWidth() - (int) (0.05 * C.getWidth());
    const int lw = (int) (0.6 * w);

    const auto region = juce::Rectangle<int> (C.getX(), C.getY(), lw, E).reduced ((int) (0.1 * lw), (int) (0.15 * E));
    const int G = region.getWidth();
    // Each arrow takes 45 percent of the region and the rest is the gap: a region 40 wide gives
    // two arrows of 18 with 4 between them.
    const int arrowW = (int) (0.45 * G);
    previousButton.setBounds (region.getX(), region.getY(), arrowW, region.getHeight());
    const int nextW = juce::jmin (G - arrowW, arrowW);
    nextButton.setBounds (region.getRight() - nextW, region.getY(), nextW, region.getHeight());

    const int E2 = E - (int) (0.1 * E);
    rootLabel.setBounds (C.getX() + lw - 1, C.getY(), juce::jmax (0, w - lw), E2);

    // The knob's size follows the body height alone, so a narrower column moves the knob but does
    // not shrink it.
    const int K = (int) (A.getHeight() * 0.515);
    const int kw = (int) (K * 0.69);
    const juce::Rectangle<int> knob (C.getX() + C.getWidth() / 2 - kw / 2, C.getY() + E2 + (int) (0.07 * E2), kw, K);
    rootKnob.setBounds (knob);

    // Shift gets the space left below the knob; the zero limits here and below keep its size valid
    // when the knob reaches past the body.
    const int U = juce::jmax (0, A.getBottom() - knob.getBottom());
    const int V = U - 2 * (int) (0.15 * U);
    shiftButton.setBounds (knob.getX() + 2, juce::jmin (A.getBottom(), knob.getBottom()) + (int) (0.15 * U),
                           juce::jmax (0, kw - 4), juce::jmax (0, V - (int) (0.15 * V)));

    // The frame spans the whole component height and runs to its right edge, not just the body,
    // starting where the grid ends.
    const int stripLeft = juce::jmin (mapEditor.getRight(), W);
    const auto strip = juce::Rectangle<float> ((float) stripLeft, 0.0f, (float) (W - stripLeft), (float) H);
    framePath.addRoundedRectangle (strip.reduced (0.07f * strip.getWidth(), 0.025f * (float) H), 2.0f);
}

void ZelMidiFX_Scaler::updateColourMode()
{
    const bool first = colourMode == 0;
    const auto panel = themeColour (542), accent = themeColour (530);
    const auto lightText = towardWhite (panel, first ? 0.37037036f : 0.4761905f);

    titleLabel.setColour (juce::Label::backgroundColourId, panel);
    titleLabel.setColour (juce::Label::textColourId, towardWhite (accent, 0.4347826f));
    rootLabel.setColour (juce::Label::backgroundColourId, panel);
    rootLabel.setColour (juce::Label::textColourId, lightText);

    rootKnob.setKnobColour (panel);
    rootKnob.knob.setColour (juce::Slider::rotarySliderOutlineColourId, themeColour (626));
    rootKnob.knob.setColour (juce::Slider::thumbColourId, themeColour (614));
    rootKnob.knob.setColour (juce::Slider::textBoxTextColourId, lightText);
    rootKnob.setModDepthOutlineColour (themeColour (638));

    shiftButton.setColour (juce::TextButton::buttonOnColourId, lightText);
    shiftButton.setColour (juce::TextButton::buttonColourId, first ? scaled (panel, 0.5555556f) : juce::Colour (0xff101010));
    shiftButton.setColour (juce::TextButton::textColourOnId, scaled (accent, 0.6666667f));
    shiftButton.setColour (juce::TextButton::textColourOffId, juce::Colour (first ? 0xff888888 : 0xff707070));

    for (auto* arrow : { &previousButton, &nextButton })
    {
        arrow->setColour (juce::TextButton::buttonOnColourId, towardWhite (accent, 0.58823526f));
        arrow->setColour (juce::TextButton::buttonColourId, panel);
        arrow->setColour (juce::TextButton::textColourOnId, scaled (accent, 0.5f));
        arrow->setColour (juce::TextButton::textColourOffId, lightText);
    }

    // The grid holds its own colourMode, which has to be set before refreshLayers() redraws with
    // it.
    mapEditor.colourMode = colourMode;
    mapEditor.refreshLayers();
    finishColourUpdate();
}
