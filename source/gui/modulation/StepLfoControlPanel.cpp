/*
 * Runs the step LFO's control strip: start, size, swing, speed and rate mode, the shift arrows,
 * the preset button and four randomise and clear pairs. Actions that concern the steps go to the
 * enclosing ZelMod_StepLfoPanel, which is looked up among the parents at the time of the action;
 * outside such a page they do nothing. Attachments link the value controls to parameters, and a
 * state tree can hold the same values for saving and restoring. In layout, layoutChildren computes
 * the rectangles, resized gives them to the components, and paint draws the texts in those left
 * over.
 */
#include "gui/modulation/StepLfoControlPanel.h"

#include "gui/modulation/StepLfoPanel.h"
#include "parameters/ParameterText.h"
#include "gui/theme/LookAndFeelDrawing.h"

namespace
{
void setFlatButtonColours (juce::TextButton& b, juce::Colour on, juce::Colour off, juce::Colour textOn, juce::Colour textOff)
{
    b.setColour (juce::TextButton::buttonOnColourId, on);
    b.setColour (juce::TextButton::buttonColourId, off);
    b.setColour (juce::TextButton::textColourOnId, textOn);
    b.setColour (juce::TextButton::textColourOffId, textOff);
}

// Each channel times f, truncated; alpha kept.
juce::Colour scaled (juce::Colour c, float f)
{
    return juce::Colour ((juce::uint8) (c.getRed() * f), (juce::uint8) (c.getGreen() * f), (juce::uint8) (c.getBlue() * f),
                         c.getAlpha());
}
} // namespace

ZelMod_RndRstButton::ZelMod_RndRstButton()
{
    randomiseButton.setTooltip ("Randomize: Randomizes target parameter velues");
    clearButton.setTooltip ("Clear: Clears target parameter values");

    for (auto* b : { &randomiseButton, &clearButton })
    {
        addAndMakeVisible (*b);
        b->setLookAndFeel (&*pushLook);
        b->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }

    randomiseButton.onClick = [this] { act (true); };
    // Both buttons share one handler, and the flag tells the page whether to randomise or to
    // clear.
    clearButton.onClick = [this] { act (false); };
}

ZelMod_RndRstButton::~ZelMod_RndRstButton()
{
    // The looks come off while the shared look still exists, so no button is left pointing at one
    // that has gone.
    randomiseButton.setLookAndFeel (nullptr);
    clearButton.setLookAndFeel (nullptr);
}

void ZelMod_RndRstButton::act (bool randomise)
{
    // The page is searched for at each click because this component is built before it has a
    // parent. The target index, set by the owner, tells the page which set of values to change.
    if (auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>())
        page->onRandomiseClear (target, randomise);
}

void ZelMod_RndRstButton::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int w = getWidth(), h = getHeight();
    // With w = 52, b is 24 and g is 2, so the left button runs from 1 to 25. The right one starts
    // at 27 and takes the rest up to the edge, which absorbs the pixels lost to truncation.
    const int b = (int) (0.48 * w);
    const int g = juce::jmax ((int) (0.05 * w), 1);
    randomiseBounds = { (w - 2 * b - g) / 2, 0, b, h };
    clearBounds = { randomiseBounds.getRight() + g, 0, w - (randomiseBounds.getRight() + g), h };
}

void ZelMod_RndRstButton::resized()
{
    layoutChildren();
    randomiseButton.setBounds (randomiseBounds);
    clearButton.setBounds (clearBounds);
}

void ZelMod_RndRstButton::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[ColourTheme::modPanelDark]);
}

void ZelMod_RndRstButton::updateColours()
{
    const auto dark = (*theme)[ColourTheme::modPanelDark];

    for (auto* b : { &randomiseButton, &clearButton })
        setFlatButtonColours (*b, dark, mainColour, mainColour, dark);

    repaint();
}

//==============================================================================
const juce::StringArray& ZelStepLfo_ControlPanel::speedItems()
{
    return ParameterText::namesOf (ParameterText::Format::stepLfoSpeed);
}

ZelStepLfo_ControlPanel::ZelStepLfo_ControlPanel()
{
    // The tree is valid from the start, so it can be read before anything has been written to it.
    createStateTree();

    setUpNumberBox (startSlider, "Start ", "stepstart", "Start: Sets the start position");
    setUpNumberBox (sizeSlider, "Size ", "stepsize", "Size: Sets the step size");
    setUpNumberBox (swingSlider, "Swing", "swing", "Swing: Sets the swing depth (-100 to +100 %)");
    startSlider.setRange (0.0, 15.0, 1.0);
    // The range has to come before the value: a JUCE slider starts with a range of 0 to 10, which
    // would cut the 15 down to 10.
    sizeSlider.setRange (0.0, 15.0, 1.0);
    sizeSlider.setValue (15.0, juce::dontSendNotification);
    swingSlider.setRange (0.0, 1.0);
    swingSlider.setValue (0.5, juce::dontSendNotification);
    // The dimming callbacks are set after the initial values; until the strip sits inside a page,
    // startDimming finds nothing to start.
    startSlider.onValueChange = [this] { startDimming(); };
    sizeSlider.onValueChange = [this] { startDimming(); };

    addAndMakeVisible (speedMenu);
    speedMenu.setName ("Loop Speed");
    speedMenu.setTooltip ("Speed: Sets the running speed of the step sequencer");
    speedMenu.setLookAndFeel (&*menuLook);
    speedMenu.setJustificationType (juce::Justification::centredLeft);
    speedMenu.setScrollWheelEnabled (true);
    // Ids run from 1, so an item's id is its index plus one; readStateTree depends on this.
    speedMenu.addItemList (speedItems(), 1);

    addAndMakeVisible (rateModeButton);
    rateModeButton.setComponentID ("stepratemode");
    rateModeButton.setTooltip (
        "Step Rate Mode: Mode1 = sync to master bpm,  Mode2 = relative to the step sequencer speed");
    rateModeButton.setLookAndFeel (&*rateModeLook);
    rateModeButton.setClickingTogglesState (true);
    rateModeButton.addListener (this);
    // The callback follows the toggle state, which the click has already changed by the time
    // onClick runs.
    rateModeButton.onClick = [this] { applyRateMode(); };

    for (auto* b : { &shiftLeftButton, &shiftRightButton })
    {
        addAndMakeVisible (*b);
        b->setName ("Arrow Button");
        b->setTooltip ("Shift Arrow: Shifts the step settings left/right");
        b->setLookAndFeel (&*pushLook);
    }

    // The page gets the direction as a number: 0 for the left arrow and 1 for the right one.
    shiftLeftButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>())
            page->onShiftArrow (0);
    };
    shiftRightButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>())
            page->onShiftArrow (1);
    };

    addAndMakeVisible (presetButton);
    presetButton.setName ("Menu Button");
    presetButton.setComponentID ("preset");
    presetButton.setTooltip ("Menu Button:");
    presetButton.setLookAndFeel (&*menuButtonLook);
    presetButton.onClick = [this]
    {
        if (auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>())
            page->showPresetMenu();

        // The button is set back to its normal state once the menu call has returned, so it is not
        // left drawn as pressed or hovered.
        presetButton.setState (juce::Button::buttonNormal);
    };

    for (int t = 0; t < 4; ++t)
    {
        // The loop index becomes the target number that act hands to the page, and the same index
        // picks the name and the rectangle of the pair.
        randomiseClear[(size_t) t].target = t;
        addAndMakeVisible (randomiseClear[(size_t) t]);
    }
}

ZelStepLfo_ControlPanel::~ZelStepLfo_ControlPanel()
{
    // Attachments and the listener are removed before the controls they refer to are destroyed.
    sliderAttachments.clear();
    speedAttachment.reset();
    rateModeAttachment.reset();
    rateModeButton.removeListener (this);

    // The looks are taken off here, so the order in which the members are destroyed does not
    // matter. The randomise and clear pairs are not in the list because their own destructors do
    // this.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &startSlider, &sizeSlider, &swingSlider, &speedMenu,
                                                                        &shiftLeftButton, &shiftRightButton,
                                                                        &rateModeButton, &presetButton })
        c->setLookAndFeel (nullptr);
}

void ZelStepLfo_ControlPanel::setUpNumberBox (juce::Slider& s, const juce::String& name, const juce::String& id,
                                              const juce::String& tooltip)
{
    addAndMakeVisible (s);
    s.setName (name);
    s.setComponentID (id);
    s.setTooltip (tooltip);
    // The text box goes first: a slider that has one builds its label again
    // at each change of look or style.
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    s.setLookAndFeel (&*numberBoxLook);
    s.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The angles run clockwise from the top, in radians: 1.3 pi is 234 degrees and 2.7 pi is 486,
    // a sweep of 252 degrees centred on the top. The last argument stops the drag at either end
    // instead of wrapping round.
    s.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
    s.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

void ZelStepLfo_ControlPanel::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& startId,
                                                const juce::String& sizeId, const juce::String& speedId,
                                                const juce::String& rateModeId, const juce::String& swingId)
{
    using SliderAttachment = PolledSliderAttachment;
    sliderAttachments.clear();
    sliderAttachments.add (new SliderAttachment (state, startId, startSlider));
    sliderAttachments.add (new SliderAttachment (state, sizeId, sizeSlider));
    sliderAttachments.add (new SliderAttachment (state, swingId, swingSlider));
    speedAttachment = std::make_unique<PolledComboBoxAttachment> (state, speedId, speedMenu);
    rateModeAttachment = std::make_unique<PolledButtonAttachment> (state, rateModeId,
                                                                                               rateModeButton);
    // From here on the component ids are the full parameter ids and replace the short ones set in
    // the constructor, so code that looks a control up by id must know whether parameters have
    // been attached.
    startSlider.setComponentID (startId);
    sizeSlider.setComponentID (sizeId);
    swingSlider.setComponentID (swingId);
    speedMenu.setComponentID (speedId);
    rateModeButton.setComponentID (rateModeId);
    // Both are called directly, so the page is brought up to date even if attaching changed no
    // value and set off no callback.
    applyRateMode();
    startDimming();
}

void ZelStepLfo_ControlPanel::startDimming()
{
    // Starting a JUCE timer that is already running begins its interval again, so during a run of
    // quick changes the tick comes 60 ms after the last one.
    if (auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>())
        page->startTimer (ZelMod_StepLfoPanel::dimTimer, 60);
}

void ZelStepLfo_ControlPanel::applyRateMode()
{
    auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>();

    if (page == nullptr)
        return;

    const int mode = rateModeButton.getToggleState() ? 1 : 0;

    // The rate panel is updated only when the mode really changes, so repeated calls cost nothing.
    // The toggle maps to mode 1 when on and to mode 0 when off.
    if (page->ratePanel.rateMode != mode)
    {
        page->ratePanel.rateMode = mode;
        page->ratePanel.updateModeVisibility();
    }
}

//==============================================================================
void ZelStepLfo_ControlPanel::createStateTree()
{
    // The type and property names are the saved format: writeStateTree and readStateTree use the
    // same property names, so a renamed one would no longer be found in older states. The null
    // argument means that no undo manager records the change.
    stateTree = juce::ValueTree ("numbsliders");
    stateTree.setProperty ("spd", 6, nullptr);
    stateTree.setProperty ("start", 0, nullptr);
    stateTree.setProperty ("size", 15, nullptr);
    stateTree.setProperty ("stepratemode", 0, nullptr);
    stateTree.setProperty ("swing", 0, nullptr);
}

void ZelStepLfo_ControlPanel::writeStateTree()
{
    // readStateTree stores the tree it is given even when that tree is invalid, so a usable one
    // may have to be made here first.
    if (! stateTree.isValid())
        createStateTree();

    // Speed is stored as the zero-based item index, not as the menu id.
    stateTree.setProperty ("spd", speedMenu.getSelectedItemIndex(), nullptr);
    stateTree.setProperty ("start", startSlider.getValue(), nullptr);
    stateTree.setProperty ("size", sizeSlider.getValue(), nullptr);
    stateTree.setProperty ("stepratemode", rateModeButton.getToggleState(), nullptr);
    stateTree.setProperty ("swing", swingSlider.getValue(), nullptr);
}

void ZelStepLfo_ControlPanel::readStateTree (const juce::ValueTree& tree)
{
    // Assigning a ValueTree shares its data instead of copying it, so a later writeStateTree
    // changes the caller's tree as well. A caller that needs its own state kept must pass a copy.
    stateTree = tree;

    // With an invalid tree the controls keep their present values.
    if (! stateTree.isValid())
        return;

    using StepLfoSteps::readNumber;
    const int speed = (int) readNumber (tree, "spd", 6.0, 0.0, StepLfoSteps::numSpeedItems - 1);
    // The stored index becomes an id again: 6 selects id 7, the seventh item. Synchronous
    // notification runs the change callbacks before the next control is set.
    speedMenu.setSelectedId (speed + 1, juce::sendNotificationSync);
    // Start and size are whole steps, so the cast drops a stored fraction: 7.9 becomes 7. Swing
    // below keeps its fraction.
    startSlider.setValue ((int) readNumber (tree, "start", 0.0, 0.0, 15.0), juce::sendNotificationSync);
    sizeSlider.setValue ((int) readNumber (tree, "size", 15.0, 0.0, 15.0), juce::sendNotificationSync);
    // The switch is read as a number and split in the middle, so 0.5 and above count as on.
    rateModeButton.setToggleState (readNumber (tree, "stepratemode", 0.0, 0.0, 1.0) >= 0.5, juce::sendNotificationSync);
    swingSlider.setValue (readNumber (tree, "swing", 0.0, 0.0, 1.0), juce::sendNotificationSync);
}

//==============================================================================
void ZelStepLfo_ControlPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    // With H = 30 both m and o are 2, so the row starts at 4 and is 30 - 4 - 1 - 4 = 21 high. The
    // floors of one pixel keep the margins on a very small strip.
    const int m = juce::jmax ((int) (0.07 * H), 1), o = juce::jmax ((int) (0.09 * H), 1), v = juce::jmax ((int) (0.01 * W), 1);
    const int top = m + o, height = (juce::jmax (H - 2 * m, 0) - 1) - 2 * o;

    // Each cell starts from the right edge of the one before it, so widening one moves all that
    // follow and leaves less room for the arrows.
    auto next = [top, height] (const juce::Rectangle<int>& after, int gap, int width)
    { return juce::Rectangle<int> (after.getRight() + gap, top, width, height); };

    presetBounds = { juce::jmax ((int) (0.003 * W), 1), top, H, height };
    speedLabelBounds = next (presetBounds, v, (int) (0.043 * W));
    speedBounds = next (speedLabelBounds, v, (int) (0.08 * W));
    startBounds = next (speedBounds, juce::jmax ((int) (0.014 * W), 1), (int) (0.09 * W));
    sizeBounds = next (startBounds, juce::jmax ((int) (0.011 * W), 1), startBounds.getWidth());
    swingBounds = next (sizeBounds, v, (int) (1.3 * startBounds.getWidth()));
    modeLabelBounds = next (swingBounds, (int) (0.013 * W), (int) (0.055 * W));
    rateModeBounds = next (modeLabelBounds, v, (int) (0.065 * W));

    // A fifth of the width is the measure for the targets. With W = 1010 and the mode button
    // ending at 651, O is 202 and each target is 62 wide; half of the 16 left after three targets
    // is added, so the first starts at 651 + 5 + 8 = 664.
    const double O = 0.2 * W;
    const int targetWidth = (int) (0.31 * O);
    int x = rateModeBounds.getRight() + juce::jmax ((int) (0.005 * W), 1) + (int) ((O - 3 * targetWidth) / 2);

    for (auto& r : targetBounds)
    {
        r = { x, 0, targetWidth, H };
        x = r.getRight() + juce::jmax ((int) (0.009 * W), 1);
    }

    // The arrows share what is left on the right. In the same example the fourth target ends at
    // 939 and the space is 951 to 1009: two arrows of 24 and a gap of 3 are centred in the 58, at
    // 954 and 981.
    const int spaceStart = targetBounds.back().getRight() + juce::jmax ((int) (0.012 * W), 1);
    const int space = (W - 1) - spaceStart;
    const int arrowWidth = (int) (0.43 * space), gap = juce::jmax ((int) (0.06 * space), 1);
    const int arrowsStart = spaceStart + (space - (2 * arrowWidth + gap)) / 2;
    shiftLeftBounds = { arrowsStart, 1, arrowWidth, H - 2 };
    shiftRightBounds = { arrowsStart + arrowWidth + gap, 1, arrowWidth, H - 2 };
}

void ZelStepLfo_ControlPanel::resized()
{
    layoutChildren();
    // The label and target rectangles are not set on a component here, because paint draws their
    // texts; a new text area needs a line there instead.
    presetButton.setBounds (presetBounds);
    speedMenu.setBounds (speedBounds);
    startSlider.setBounds (startBounds);
    sizeSlider.setBounds (sizeBounds);
    swingSlider.setBounds (swingBounds);
    rateModeButton.setBounds (rateModeBounds);
    shiftLeftButton.setBounds (shiftLeftBounds);
    shiftRightButton.setBounds (shiftRightBounds);

    const int H = getHeight();
    for (size_t t = 0; t < randomiseClear.size(); ++t)
    {
        const auto r = targetBounds[t];
        // The upper part of a target is kept for its name. With H = 30 the name gets 14 rows and
        // the buttons lie from 14 to 29. The same formula stands in paint, and the two must change
        // together or the name and the buttons overlap.
        const int nameRows = H - (int) (0.55 * H);
        randomiseClear[t].setBounds (r.withTop (nameRows).withBottom (H - 1));
    }
}

void ZelStepLfo_ControlPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
    g.fillAll ((*theme)[ColourTheme::modPanelDark]);

    const auto colour = mainColour.withAlpha ((juce::uint8) 204);
    // The text sizes derive from the mode label's height, so they grow with the strip: a row of 21
    // gives "Spd" a height of 16.8.
    const float row = (float) modeLabelBounds.getHeight();
    const auto font = [] (float height) { return LafDrawing::keywordFont ("Medium", height); };

    LafDrawing::drawText (g, "Spd", speedLabelBounds, font (0.8f * row), colour, 0.1f);
    LafDrawing::drawText (g, "Mode", modeLabelBounds, font (0.7f * row), colour, 0.1f);

    const int nameRows = getHeight() - (int) (0.55 * getHeight());
    // targetNames is read by the same index as the rectangles, so its order has to match the
    // target numbers given out in the constructor.
    for (size_t t = 0; t < targetBounds.size(); ++t)
        LafDrawing::drawText (g, targetNames[(int) t], targetBounds[t].withHeight (nameRows), font (0.58f * row), colour,
                              0.1f, 1, juce::Justification::centredTop);
}

void ZelStepLfo_ControlPanel::updateColours()
{
    const auto u = mainColour, dark = (*theme)[ColourTheme::modPanelDark];
    // The darker shade cuts each channel to a whole number: 200 becomes 166 and 100 becomes 83.
    const auto u83 = scaled (u, 0.8333333f);

    // The controls keep their own copies of these colours, so a new unit colour or theme reaches
    // them only when this runs again.
    for (auto* s : { &startSlider, &sizeSlider, &swingSlider })
    {
        s->setColour (juce::Slider::backgroundColourId, dark);
        s->setColour (juce::Slider::textBoxOutlineColourId, u83);
        s->setColour (juce::Slider::textBoxTextColourId, u);
    }

    setFlatButtonColours (shiftLeftButton, u, dark, u, u);
    setFlatButtonColours (shiftRightButton, u, dark, u, u);
    speedMenu.setColour (juce::ComboBox::backgroundColourId, dark);
    speedMenu.setColour (juce::ComboBox::textColourId, u);
    speedMenu.setColour (juce::ComboBox::outlineColourId, u.withAlpha ((juce::uint8) 0xb2));
    setFlatButtonColours (presetButton, u, dark, u, u83);
    // The mode button's text turns dark while it is on, because its fill is then the unit colour
    // and text in that colour would vanish.
    setFlatButtonColours (rateModeButton, u, dark, dark, u);

    // The pairs are separate components with a main colour of their own, so the unit colour is
    // handed on to each of them.
    for (auto& pair : randomiseClear)
        pair.setMainColour (u);

    repaint();
}
