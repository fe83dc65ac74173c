/*
 * Lays out and drives three rows of per-step controls and moves their values between the controls,
 * each row's state tree and the plug-in's parameters. A row fills its tree with defaults when
 * built, copies its controls into it in writeStateTree, and in readStateTree adopts a given tree
 * and sets the controls with notification. Parameter ids and tree keys end in a one-based step
 * number, while the arrays count from zero. Positions come from the step editor's slots, so a row
 * outside a step-LFO page leaves its controls where they are. In the two toggle rows the row
 * handles the mouse and the buttons only show the state.
 */
#include "gui/modulation/StepLfoRows.h"

#include "gui/modulation/StepLfoPanel.h"
#include "parameters/ParameterText.h"

namespace
{

// Joins the stem and a one-based step number: "lock_step" and 3 give "lock_step3". Trees are read
// back by these keys, so a changed stem no longer finds values stored under the old one.
juce::Identifier stepKey (const juce::Identifier& stem, int k)
{
    return stem.toString() + juce::String (k);
}

// A toggle the row handles itself: the row takes the mouse.
void setUpToggle (juce::Component& row, juce::TextButton& b, juce::LookAndFeel& look)
{
    row.addAndMakeVisible (b);
    b.setButtonText ({});
    b.setLookAndFeel (&look);
    // Clicks pass through to the row, which lets one drag run across several buttons; a button
    // that took the press would keep the whole drag to itself.
    b.setInterceptsMouseClicks (false, false);
    b.setClickingTogglesState (true);
}

using ToggleAttachments = juce::OwnedArray<PolledButtonAttachment>;

void attachToggles (juce::AudioProcessorValueTreeState& state, const juce::String& idStem,
                    std::array<juce::TextButton, StepLfoSteps::numSteps>& buttons, ToggleAttachments& attachments)
{
    // Old attachments go before new ones are made, so a repeated call doesn't leave a button tied
    // to two parameters.
    attachments.clear();

    // Button 0 gets the id ending in 1, the last button the id ending in 16.
    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
        attachments.add (new PolledButtonAttachment (state, idStem + juce::String (k + 1),
                                                                                   buttons[(size_t) k]));
}

// A press toggles the button under it; its new state is what a drag paints.
juce::TextButton* pressToggle (std::array<juce::TextButton, StepLfoSteps::numSteps>& buttons, juce::Point<int> at, bool& paintState)
{
    for (auto& b : buttons)
        if (b.getBounds().contains (at))
        {
            // The synchronous notification runs the click handlers before the next line reads the
            // state back. Pressing a button that is off gives paintState true, so the drag that
            // follows switches further steps on.
            b.setToggleState (! b.getToggleState(), juce::sendNotificationSync);
            paintState = b.getToggleState();
            return &b;
        }

    // A press between two buttons toggles nothing and leaves paintState as the last hit set it.
    return nullptr;
}

// Pairs control i with slot i and stops at the shorter list. With no slots nothing moves and the
// controls keep their earlier bounds.
template <class Buttons>
void placeInSlots (Buttons& controls, const juce::RectangleList<int>& slots)
{
    for (int i = 0; i < slots.getNumRectangles() && i < (int) controls.size(); ++i)
        controls[(size_t) i].setBounds (slots.getRectangle (i));
}
} // namespace

void StepLfoRowBase::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[ColourTheme::modPanelDark]);
}

// The slots are used in the editor's own coordinates, without conversion, so controls stand under
// their steps only while the row and the step editor share the same left edge.
bool StepLfoRowBase::copyStepSlots()
{
    auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>();

    if (page == nullptr)
        return false;

    const auto stepSlots = page->stepPanel.getStepSlots();
    rowSlots.clear();

    // Only the height is the row's own. RectangleList drops empty rectangles, so a row of height 0
    // ends up without slots even though the result is true.
    for (const auto& r : stepSlots)
        rowSlots.addWithoutMerging (r.withHeight (juce::jmax (getHeight(), 0)));

    return true;
}

//==============================================================================
ZelStepLfo_LockButtonPanel::ZelStepLfo_LockButtonPanel()
{
    createStateTree();

    for (auto& b : lockButtons)
    {
        setUpToggle (*this, b, *lockLook);
        // Setting a toggle with notification counts as a click, so presses, drag painting and
        // loaded trees all arrive here. Each change restarts the same timer: painting six steps in
        // quick succession ends in a single hand-over.
        b.onClick = [this] { startTimer (handOverTimer, 100); };
    }

    setTooltip ("Step Lock: With this turned on, that step will ignore any waveform change or randomize action");
}

ZelStepLfo_LockButtonPanel::~ZelStepLfo_LockButtonPanel()
{
    // The attachments refer to the buttons and go first. Then each button lets go of the shared
    // look, which JUCE expects to be unused when it is deleted.
    attachments.clear();

    for (auto& b : lockButtons)
        b.setLookAndFeel (nullptr);
}

void ZelStepLfo_LockButtonPanel::attachParameters (juce::AudioProcessorValueTreeState& state,
                                                   const juce::String& lockStem)
{
    attachToggles (state, lockStem, lockButtons, attachments);
}

// Also called by writeStateTree when the last tree read was invalid and there is nothing to write
// into.
void ZelStepLfo_LockButtonPanel::createStateTree()
{
    stateTree = juce::ValueTree ("steplock");

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
        stateTree.setProperty (stepKey (stem, k), false, nullptr);
}

void ZelStepLfo_LockButtonPanel::writeStateTree()
{
    if (! stateTree.isValid())
        createStateTree();

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
        stateTree.setProperty (stepKey (stem, k), lockButtons[(size_t) k - 1].getToggleState(), nullptr);
}

void ZelStepLfo_LockButtonPanel::readStateTree (const juce::ValueTree& tree)
{
    // A ValueTree is a handle to shared data, so the row now works on the caller's tree and a
    // later writeStateTree changes it in place. An invalid tree is adopted too, but the buttons
    // then stay as they are.
    stateTree = tree;

    if (! stateTree.isValid())
        return;

    // The stored number is cut at one half: 0.7 locks the step, 0.3 does not. A button whose state
    // changes here also starts the hand-over timer.
    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
        lockButtons[(size_t) k - 1].setToggleState (StepLfoSteps::readNumber (tree, stepKey (stem, k), 0.0, 0.0, 1.0) >= 0.5,
                                                    juce::sendNotificationSync);
}

// Element 0 stands for step 1, the order in which the step editor receives the locks.
std::array<bool, StepLfoSteps::numSteps> ZelStepLfo_LockButtonPanel::getLockStates() const
{
    std::array<bool, StepLfoSteps::numSteps> states {};

    for (size_t k = 0; k < states.size(); ++k)
        states[k] = lockButtons[k].getToggleState();

    return states;
}

juce::TextButton* ZelStepLfo_LockButtonPanel::buttonAt (juce::Point<int> position)
{
    for (auto& b : lockButtons)
        if (b.getBounds().contains (position))
            return &b;

    return nullptr;
}

void ZelStepLfo_LockButtonPanel::mouseDown (const juce::MouseEvent& e)
{
    mouseTarget = pressToggle (lockButtons, e.getPosition(), paintState);
}

// Sets a state instead of toggling, so crossing a step twice in one drag leaves it as the first
// pass did. mouseTarget saves repeated calls while the pointer stays on one button, and turns null
// between buttons.
void ZelStepLfo_LockButtonPanel::mouseDrag (const juce::MouseEvent& e)
{
    auto* b = buttonAt (e.getPosition());

    if (b != nullptr && b != mouseTarget)
        b->setToggleState (paintState, juce::sendNotificationSync);

    mouseTarget = b;
}

void ZelStepLfo_LockButtonPanel::resized()
{
    if (copyStepSlots())
        placeInSlots (lockButtons, rowSlots);
}

void ZelStepLfo_LockButtonPanel::updateColours()
{
    const auto u = mainColour, dark = (*theme)[ColourTheme::modPanelDark];

    for (auto& b : lockButtons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, u.darker (0.1f));
        b.setColour (juce::TextButton::buttonColourId, dark);
        b.setColour (juce::TextButton::textColourOnId, dark);
        // Alpha 0x61 is 97 of 255, about 38 percent.
        b.setColour (juce::TextButton::textColourOffId, u.withAlpha ((juce::uint8) 0x61));
    }

    repaint();
}

void ZelStepLfo_LockButtonPanel::timerCallback (int timerId)
{
    if (timerId != handOverTimer)
        return;

    // A JUCE timer repeats until it is stopped, so without this the locks would be handed over
    // every 100 ms.
    stopTimer (handOverTimer);

    if (auto* page = findParentComponentOfClass<ZelMod_StepLfoPanel>())
        page->stepPanel.setStepLocks (getLockStates());
}

//==============================================================================
ZelStepLfo_StepOnOffPanel::ZelStepLfo_StepOnOffPanel()
{
    createStateTree();
    const auto u = mainColour, dark = (*theme)[ColourTheme::modPanelDark];

    for (auto& b : onOffButtons)
    {
        setUpToggle (*this, b, *onOffLook);
        b.setColour (juce::TextButton::buttonOnColourId, u);
        b.setColour (juce::TextButton::buttonColourId, dark);
        b.setColour (juce::TextButton::textColourOnId, u);
        b.setColour (juce::TextButton::textColourOffId, dark);
    }

    setTooltip ("Step On/Off :If this is inactive, that step will not generate any of Mod signal");
}

ZelStepLfo_StepOnOffPanel::~ZelStepLfo_StepOnOffPanel()
{
    attachments.clear();

    for (auto& b : onOffButtons)
        b.setLookAndFeel (nullptr);
}

void ZelStepLfo_StepOnOffPanel::attachParameters (juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& onOffStem)
{
    attachToggles (state, onOffStem, onOffButtons, attachments);
}

// Steps start switched on, while the lock row starts with its toggles off.
void ZelStepLfo_StepOnOffPanel::createStateTree()
{
    stateTree = juce::ValueTree ("steponoff");

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
        stateTree.setProperty (stepKey (stem, k), 1, nullptr);
}

void ZelStepLfo_StepOnOffPanel::writeStateTree()
{
    if (! stateTree.isValid())
        createStateTree();

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
        stateTree.setProperty (stepKey (stem, k), onOffButtons[(size_t) k - 1].getToggleState() ? 1 : 0, nullptr);
}

void ZelStepLfo_StepOnOffPanel::readStateTree (const juce::ValueTree& tree)
{
    stateTree = tree;

    if (! stateTree.isValid())
        return;

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
        onOffButtons[(size_t) k - 1].setToggleState (StepLfoSteps::readNumber (tree, stepKey (stem, k), 1.0, 0.0, 1.0) >= 0.5,
                                                     juce::sendNotificationSync);
}

void ZelStepLfo_StepOnOffPanel::mouseDown (const juce::MouseEvent& e)
{
    mouseTarget = pressToggle (onOffButtons, e.getPosition(), paintState);
}

void ZelStepLfo_StepOnOffPanel::mouseDrag (const juce::MouseEvent& e)
{
    // Only the pointer's x counts: the drag paints at any height.
    const int y = rowSlots.getNumRectangles() > 0 ? rowSlots.getRectangle (0).getCentreY() : 0;

    // The slots share one height, so the centre of the first serves the whole row. A pointer in
    // the gap between buttons leaves mouseTarget alone, so going back to the same step doesn't set
    // it again.
    for (auto& b : onOffButtons)
        if (b.getBounds().contains (e.x, y))
        {
            if (&b != mouseTarget)
            {
                b.setToggleState (paintState, juce::sendNotificationSync);
                mouseTarget = &b;
            }
            return;
        }
}

void ZelStepLfo_StepOnOffPanel::mouseExit (const juce::MouseEvent&)
{
    // Mouse events pass through the button, so it can't notice the pointer leaving; the row resets
    // its drawn state instead.
    if (mouseTarget != nullptr)
        mouseTarget->setState (juce::Button::buttonNormal);

    mouseTarget = nullptr;
}

void ZelStepLfo_StepOnOffPanel::resized()
{
    if (copyStepSlots())
        placeInSlots (onOffButtons, rowSlots);
}

void ZelStepLfo_StepOnOffPanel::updateColours()
{
    const auto u = mainColour, dark = (*theme)[ColourTheme::modPanelDark];

    for (auto& b : onOffButtons)
    {
        b.setColour (juce::TextButton::buttonOnColourId, u);
        b.setColour (juce::TextButton::buttonColourId, dark);
        b.setColour (juce::TextButton::textColourOnId, u.brighter (0.5f));
        b.setColour (juce::TextButton::textColourOffId, u.withAlpha ((juce::uint8) 0x80));
    }

    repaint();
}

//==============================================================================
const juce::StringArray& ZelStepLfo_StepRatePanel::rateItems()
{
    return ParameterText::namesOf (ParameterText::Format::stepLfoStepRate);
}

ZelStepLfo_StepRatePanel::ZelStepLfo_StepRatePanel()
{
    createStateTree();
    const auto tooltip = "Step Rate: Sets the LFO speed of each step";

    for (auto& menu : rateMenus)
    {
        addAndMakeVisible (menu);
        menu.setName ("Step Rate Menu");
        menu.setLookAndFeel (&*menuLook);
        menu.setEditableText (false);
        menu.setJustificationType (juce::Justification::centredLeft);
        menu.setScrollWheelEnabled (true);
        menu.setTooltip (tooltip);
        // Ids start at 1 because JUCE keeps 0 for "nothing selected". The state tree stores these
        // ids, not list positions.
        menu.addItemList (rateItems(), 1);
    }

    for (auto& knob : rateKnobs)
    {
        addAndMakeVisible (knob);
        knob.setName ("stepratemode2");
        // The text box goes first: a slider that has one builds its label
        // again at each change of look or style.
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        knob.setLookAndFeel (&*knobLook);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        // JUCE measures the angles clockwise from the top, so the knob runs from 234 to 486
        // degrees, a sweep of 252. Its middle, 2 pi, points straight up, which is where the value
        // 0.5 set below puts it.
        knob.setRotaryParameters (1.3f * juce::MathConstants<float>::pi, 2.7f * juce::MathConstants<float>::pi, true);
        knob.setVelocityBasedMode (true);
        // Holding ctrl or alt swaps velocity-based dragging for absolute dragging.
        knob.setVelocityModeParameters (1.0, 1, 0.015, true,
                                        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
        knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.setTooltip (tooltip);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.5, juce::dontSendNotification);
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    }

    setTooltip (tooltip);
    // Both sets were made visible above, so one has to be hidden here.
    updateModeVisibility();
}

ZelStepLfo_StepRatePanel::~ZelStepLfo_StepRatePanel()
{
    menuAttachments.clear();
    knobAttachments.clear();

    for (auto& menu : rateMenus)
        menu.setLookAndFeel (nullptr);

    for (auto& knob : rateKnobs)
        knob.setLookAndFeel (nullptr);
}

void ZelStepLfo_StepRatePanel::attachParameters (juce::AudioProcessorValueTreeState& state,
                                                 const juce::String& modeOneIdStem, const juce::String& modeTwoIdStem)
{
    menuAttachments.clear();
    knobAttachments.clear();

    // Menus and knobs are both attached whatever rateMode is, so the hidden set stays tied to its
    // parameters as well.
    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
    {
        const auto n = juce::String (k + 1);
        auto& menu = rateMenus[(size_t) k];
        auto& knob = rateKnobs[(size_t) k];
        menuAttachments.add (new PolledComboBoxAttachment (state, modeOneIdStem + n, menu));
        knobAttachments.add (new PolledSliderAttachment (state, modeTwoIdStem + n, knob));
        menu.setComponentID (modeOneIdStem + n);
        knob.setComponentID (modeTwoIdStem + n);
    }
}

void ZelStepLfo_StepRatePanel::createStateTree()
{
    stateTree = juce::ValueTree ("steprate");

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
    {
        // 1.0 is the id of the first menu entry; 0.5 is the value the constructor gives the knobs.
        stateTree.setProperty (stepKey (modeOneStem, k), 1.0, nullptr);
        stateTree.setProperty (stepKey (modeTwoStem, k), 0.5, nullptr);
    }
}

void ZelStepLfo_StepRatePanel::writeStateTree()
{
    if (! stateTree.isValid())
        createStateTree();

    // The hidden set is stored along with the visible one. rateMode itself is not part of this
    // tree.
    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
    {
        stateTree.setProperty (stepKey (modeOneStem, k), rateMenus[(size_t) k - 1].getSelectedId(), nullptr);
        stateTree.setProperty (stepKey (modeTwoStem, k), rateKnobs[(size_t) k - 1].getValue(), nullptr);
    }
}

void ZelStepLfo_StepRatePanel::readStateTree (const juce::ValueTree& tree)
{
    stateTree = tree;

    if (! stateTree.isValid())
        return;

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
    {
        // The cast drops any fraction, so a stored 3.9 selects id 3.
        const int id = (int) StepLfoSteps::readNumber (tree, stepKey (modeOneStem, k), 1.0, 1.0, StepLfoSteps::numRateItems);
        rateMenus[(size_t) k - 1].setSelectedId (id, juce::sendNotificationSync);
        rateKnobs[(size_t) k - 1].setValue (StepLfoSteps::readNumber (tree, stepKey (modeTwoStem, k), 0.5, 0.0, 1.0),
                                            juce::sendNotificationSync);
    }
}

// Has to follow every change of rateMode, since the field is plain data that nothing watches. A
// mode other than 0 or 1 hides both sets.
void ZelStepLfo_StepRatePanel::updateModeVisibility()
{
    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
    {
        rateMenus[(size_t) k].setVisible (rateMode == 0);
        rateKnobs[(size_t) k].setVisible (rateMode == 1);
    }
}

void ZelStepLfo_StepRatePanel::resized()
{
    if (! copyStepSlots())
        return;

    // Menu and knob of a step share one slot, so switching the mode needs no new layout.
    placeInSlots (rateMenus, rowSlots);
    placeInSlots (rateKnobs, rowSlots);
}

void ZelStepLfo_StepRatePanel::updateColours()
{
    const auto u = mainColour, dark = (*theme)[ColourTheme::modPanelDark];

    for (auto& menu : rateMenus)
    {
        menu.setColour (juce::ComboBox::backgroundColourId, dark);
        menu.setColour (juce::ComboBox::textColourId, dark);
        menu.setColour (juce::ComboBox::outlineColourId, u);
    }

    for (auto& knob : rateKnobs)
    {
        knob.setColour (juce::Slider::backgroundColourId, dark);
        knob.setColour (juce::Slider::textBoxOutlineColourId, u.withAlpha ((juce::uint8) 0x59));
        knob.setColour (juce::Slider::textBoxTextColourId, u);
    }

    repaint();
}
