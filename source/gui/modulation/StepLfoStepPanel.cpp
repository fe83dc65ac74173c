/*
 * Edits the sixteen steps of a step LFO: a wave and a level for each, a lamp that follows the
 * playing step, and a palette of wave buttons to pick or drag from. Each step has a visible level
 * slider and a wave slider that is not added as a child. The wave number reaches the visible
 * slider as its text suffix, so the two have to change together. The editor takes the mouse itself
 * and passes it to the slider under the pointer. A dragged palette button carries a text ending in
 * its wave number, which the editor turns back into a wave. Playing positions arrive through
 * stepValue and are handled asynchronously.
 */
#include "gui/modulation/StepLfoStepPanel.h"

#include "core/NumberText.h"
#include "gui/controls/ShownInWindow.h"
#include "gui/modulation/StepLfoPanel.h"
#include "gui/theme/ScaledPicture.h"

namespace
{
}

ZelStepLfo_StepPanel::ZelStepLfo_StepPanel()
{
    createStateTree();

    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
    {
        auto& level = levelSliders[(size_t) k];
        level.stepIndex = k;
        level.setRange (0.0, 1.0);
        level.setTextValueSuffix ("0");
        level.setLookAndFeel (&*waveSliderLook);
        level.setSliderStyle (juce::Slider::LinearVertical);
        level.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
        // The editor hands the mouse on itself, so a drag can cross the steps.
        level.setInterceptsMouseClicks (false, false);
        level.setColour (juce::Slider::backgroundColourId, (*theme)[ColourTheme::modPanelDark]);
        addAndMakeVisible (level);

        auto& wave = waveSliders[(size_t) k];
        wave.setRange (0.0, (double) StepLfoSteps::biasWave, 1.0);
        // Keeps the suffix in step with the wave slider, whoever moves it. k is captured by value
        // because the handler runs long after the loop has ended.
        wave.onValueChange = [this, k] { setWaveSuffix (k, (int) waveSliders[(size_t) k].getValue()); };
    }

    // The position in this list is the wave number: "steplfo0" sits at index 0, so
    // waveOfDescription needs only a search.
    for (int w = 0; w < StepLfoSteps::numWaves; ++w)
        acceptedDescriptions.add ("steplfo" + juce::String (w));

    mainColour = (*theme)[ColourTheme::modUnitFirst];

    for (auto& level : levelSliders)
    {
        level.setColour (juce::Slider::thumbColourId, mainColour.brighter (0.2f));
        level.setColour (juce::Slider::trackColourId, mainColour.darker (0.2f).withAlpha ((juce::uint8) 0x4c));
    }

    stepLed.setInterceptsMouseClicks (false, false);
    stepLed.setLookAndFeel (&*ledLook);
    stepLed.setColour (juce::Label::backgroundColourId, mainColour.brighter (0.6f).withAlpha ((juce::uint8) 0x59));
    addAndMakeVisible (stepLed);

    setTooltip ("Step Wave/Amp: Sets the waveform that is triggered on that step and amplitude level of that waveform");

    juce::Component::SafePointer<ZelStepLfo_StepPanel> self (this);
    // The panel has no parent yet, so looking for the editor and the page around it has to wait.
    // The SafePointer turns null if the panel is deleted within that second.
    juce::Timer::callAfterDelay (1000, [self]
                                 {
                                     if (self != nullptr)
                                         self->deferredInit();
                                 });
}

ZelStepLfo_StepPanel::~ZelStepLfo_StepPanel()
{
    // The listener, the animations and the attachments all refer to this panel or its children, so
    // they end before the children are taken apart.
    stepValue.removeListener (this);
    animator.cancelAllAnimations (false);
    attachments.clear();

    for (auto& level : levelSliders)
        level.setLookAndFeel (nullptr);

    stepLed.setLookAndFeel (nullptr);
}

void ZelStepLfo_StepPanel::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& waveIdStem,
                                             const juce::String& levelIdStem)
{
    attachments.clear();

    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
    {
        const auto n = juce::String (k + 1);
        auto& wave = waveSliders[(size_t) k];
        auto& level = levelSliders[(size_t) k];
        attachments.add (new PolledSliderAttachment (state, waveIdStem + n, wave));
        attachments.add (new PolledSliderAttachment (state, levelIdStem + n, level));
        wave.addListener (this);
        // Set by hand because a slider reports only changes: a parameter at 0 matches the slider's
        // starting value and would give no callback.
        setWaveSuffix (k, (int) wave.getValue());
        level.setComponentID (levelIdStem + n);
    }
}

void ZelStepLfo_StepPanel::setWaveSuffix (int step, int wave)
{
    auto& level = levelSliders[(size_t) step];
    // A number above biasWave is stored as biasWave and a negative one as 0. The repaint is asked
    // for because the suffix decides what the slot draws.
    level.setTextValueSuffix (juce::String (juce::jlimit (0, StepLfoSteps::biasWave, wave)));
    level.repaint();
}

//==============================================================================
void ZelStepLfo_StepPanel::createStateTree()
{
    waveTree = juce::ValueTree ("stepwave");

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
    {
        waveTree.setProperty (levelStem + juce::String (k), 0.0, nullptr);
        // The wave is kept as text because writeStateTree stores the level slider's suffix, which
        // is a string.
        waveTree.setProperty (waveStem + juce::String (k), "0", nullptr);
    }
}

void ZelStepLfo_StepPanel::writeStateTree()
{
    if (! waveTree.isValid())
        createStateTree();

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
    {
        // The wave is taken from the suffix and not from the wave slider, so the tree holds what
        // the step shows.
        const auto& level = levelSliders[(size_t) k - 1];
        waveTree.setProperty (levelStem + juce::String (k), (float) level.getValue(), nullptr);
        waveTree.setProperty (waveStem + juce::String (k), level.getTextValueSuffix(), nullptr);
    }
}

void ZelStepLfo_StepPanel::readStateTree (const juce::ValueTree& tree)
{
    // Shares the caller's data instead of copying it, so a later writeStateTree changes that same
    // tree. With an invalid tree the sliders stay as they are.
    waveTree = tree;

    if (! waveTree.isValid())
        return;

    for (int k = 1; k <= StepLfoSteps::numSteps; ++k)
    {
        auto& level = levelSliders[(size_t) k - 1];
        auto& wave = waveSliders[(size_t) k - 1];
        // The suffix names the wave the parameter gets, so the slot always draws it.
        const int w = (int) StepLfoSteps::readNumber (tree, waveStem + juce::String (k), 0.0, 0.0, StepLfoSteps::biasWave);
        setWaveSuffix (k - 1, w);
        level.setValue (StepLfoSteps::readNumber (tree, levelStem + juce::String (k), 0.0, 0.0, 1.0),
                        juce::sendNotificationSync);
        // This notification arrives later, from the message loop, which is why the suffix was
        // already set above.
        wave.setValue ((double) w, juce::sendNotificationAsync);
        level.repaint();
    }
}

// Rotates the waves and levels of the steps in the loop window. All values are copied out before
// any is written back, since writing in place would overwrite values still to be moved.
void ZelStepLfo_StepPanel::shiftSteps (int direction, int start, int size)
{
    const auto window = StepLfoSteps::loopWindow (start, size);
    std::vector<double> levels, waves;

    for (int q : window)
    {
        levels.push_back (levelSliders[(size_t) q].getValue());
        waves.push_back (waveSliders[(size_t) q].getValue());
    }

    // Only zero or non-zero matters: 1 and -1 rotate the same way. Both lists get the same flag,
    // so a step's wave and level travel together.
    StepLfoSteps::rotateWindow (levels, direction != 0);
    StepLfoSteps::rotateWindow (waves, direction != 0);

    for (size_t i = 0; i < window.size(); ++i)
    {
        const auto q = (size_t) window[i];
        waveSliders[q].setValue (waves[i], juce::sendNotificationSync);
        setWaveSuffix ((int) q, (int) std::floor (waves[i]));
        levelSliders[q].setValue (levels[i], juce::sendNotificationSync);
        levelSliders[q].repaint();
    }
}

//==============================================================================
juce::RectangleList<int> ZelStepLfo_StepPanel::slotsFor (int W, int H)
{
    // At W = 800 this gives 49, and sixteen steps take 784. The remaining 16 pixels are halved, so
    // the first step starts at x = 8 and its slot covers 47 pixels from x = 9. For a positive W
    // sixteen steps take at most 99.2 percent of it, so the loop below acts only at zero width or
    // less.
    int s = (int) (W * 0.062);
    while (StepLfoSteps::numSteps * s >= W)
        --s;

    juce::Rectangle<int> slot (0, 0, juce::jmax (s, 0), H);
    slot.translate ((int) ((W - StepLfoSteps::numSteps * s) * 0.5), 0);

    juce::RectangleList<int> slots;

    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
    {
        // One pixel is left free on each side, which makes a gap of two between neighbours. As the
        // steps are equally wide, the list holds sixteen slots or none: at W = 48 a step is 2 wide
        // and there are none, at W = 49 each slot is 1 wide.
        if (slot.getWidth() - 2 > 0 && H > 0)
            slots.addWithoutMerging ({ slot.getX() + 1, slot.getY(), slot.getWidth() - 2, H });

        slot.setX (slot.getRight());
    }

    return slots;
}

void ZelStepLfo_StepPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    stepSlots = slotsFor (getWidth(), getHeight());
}

void ZelStepLfo_StepPanel::resized()
{
    layoutChildren();

    // Without slots the sliders get empty bounds, so none stays behind at an old size.
    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
        levelSliders[(size_t) k].setBounds (k < stepSlots.getNumRectangles() ? stepSlots.getRectangle (k)
                                                                             : juce::Rectangle<int>());

    // A running animation would go on moving the lamp towards a slot of the old size. The lamp
    // then waits on the first slot until the playing step changes.
    animator.cancelAllAnimations (false);
    stepLed.setBounds (stepSlots.getNumRectangles() > 0 ? stepSlots.getRectangle (0) : juce::Rectangle<int>());
}

void ZelStepLfo_StepPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[ColourTheme::modPanelDark]);
}

void ZelStepLfo_StepPanel::updateColours()
{
    const auto u = mainColour;

    for (auto& level : levelSliders)
    {
        level.setColour (juce::Slider::thumbColourId, u.brighter (0.9f));
        level.setColour (juce::Slider::trackColourId, u.brighter (0.3f).withAlpha ((juce::uint8) 0xe6));
        // Alpha 0 makes the outline fully transparent; 0xe6 above is about 90 percent and 0x33
        // below 20 percent.
        level.setColour (juce::Slider::rotarySliderOutlineColourId, u.withAlpha ((juce::uint8) 0));
    }

    stepLed.setColour (juce::Label::backgroundColourId, u.brighter (0.6f).withAlpha ((juce::uint8) 0x33));
    stepLed.setColour (juce::Label::textColourId, u.darker (0.1f));
    repaint();
}

//==============================================================================
IndexSlider* ZelStepLfo_StepPanel::sliderAt (juce::Point<int> position)
{
    for (auto& level : levelSliders)
        if (level.getBounds().contains (position))
            return &level;

    // Reached in the gaps between slots and outside the row.
    return nullptr;
}

void ZelStepLfo_StepPanel::endTargetGesture (const juce::MouseEvent& e)
{
    if (auto* target = mouseTarget)
    {
        // Cleared before the call, so anything mouseUp sets off already finds no target.
        mouseTarget = nullptr;
        target->mouseUp (e.getEventRelativeTo (target));
    }
}

void ZelStepLfo_StepPanel::mouseDown (const juce::MouseEvent& e)
{
    endTargetGesture (e);
    mouseTarget = sliderAt (e.getPosition());

    // A locked step's slider is not given the press.
    if (mouseTarget == nullptr || isStepLocked (mouseTarget->stepIndex))
        return;

    mouseTarget->mouseDown (e.getEventRelativeTo (mouseTarget));
}

// Each movement ends the current gesture and presses the slider now under the pointer. A linear
// slider jumps to where it is pressed, so one drag draws levels across many steps.
void ZelStepLfo_StepPanel::mouseDrag (const juce::MouseEvent& e)
{
    endTargetGesture (e);

    auto p = e.getPosition();

    // Below the editor the bottom row of pixels still counts.
    if (stepSlots.getNumRectangles() > 0 && p.y >= stepSlots.getRectangle (0).getY())
        p.y = juce::jmin (p.y, stepSlots.getBounds().getBottom() - 2);

    // The adjusted point only picks the slider: in an editor 100 high, a pointer at y = 130 is
    // looked up at 98. The slider itself still gets the real position. Above the slots nothing is
    // adjusted and no slider is found.
    mouseTarget = sliderAt (p);

    if (mouseTarget != nullptr)
        mouseTarget->mouseDown (e.getEventRelativeTo (mouseTarget));
}

void ZelStepLfo_StepPanel::mouseUp (const juce::MouseEvent& e)
{
    endTargetGesture (e);
}

void ZelStepLfo_StepPanel::mouseExit (const juce::MouseEvent& e)
{
    mouseUp (e);

    // The sliders don't receive the mouse themselves, so the editor has to tell each of them that
    // the pointer has gone.
    for (auto& level : levelSliders)
    {
        level.mouseUp (e.getEventRelativeTo (&level));
        level.mouseExit (e.getEventRelativeTo (&level));
    }
}

//==============================================================================
int ZelStepLfo_StepPanel::waveOfDescription (const juce::var& description) const
{
    // An unknown description gives -1, which the callers treat as not a wave.
    return acceptedDescriptions.indexOf (description.toString());
}

bool ZelStepLfo_StepPanel::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && waveOfDescription (details.description) >= 0;
}

void ZelStepLfo_StepPanel::dropWaveAt (const SourceDetails& details)
{
    const int w = waveOfDescription (details.description);

    if (w < 0)
        return;

    // Slot i belongs to step i. Dropping "steplfo3" on the second slot sets waveSliders[1] to 3,
    // and that slider's callback updates the suffix; the level stays as it was.
    for (int i = 0; i < stepSlots.getNumRectangles(); ++i)
        if (stepSlots.getRectangle (i).contains (details.localPosition))
        {
            if (! isStepLocked (i))
                waveSliders[(size_t) i].setValue ((double) w, juce::sendNotificationSync);
            return;
        }
}

void ZelStepLfo_StepPanel::itemDropped (const SourceDetails& details)
{
    dropWaveAt (details);
}

// With shift held, the wave is set on the steps the pointer crosses, before anything is dropped.
// The modifiers are read live because SourceDetails doesn't carry them.
void ZelStepLfo_StepPanel::itemDragMove (const SourceDetails& details)
{
    if (juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown())
        dropWaveAt (details);
}

//==============================================================================
void ZelStepLfo_StepPanel::valueChanged (juce::Value&)
{
    if (isEnabled())
    {
        // Several changes before the message loop gets round to it end in one lamp update.
        triggerAsyncUpdate();
        return;
    }

    // An update still waiting would move the lamp after the page was disabled.
    cancelPendingUpdate();
    stepValue.removeListener (this);
}

void ZelStepLfo_StepPanel::enablementChanged()
{
    // Listening stopped while the page was disabled; it resumes with the page.
    if (isEnabled() && findParentComponentOfClass<ZelMod_StepLfoPanel>() != nullptr)
    {
        // deferredInit may have added this listener already; JUCE keeps a listener once, however
        // often it is added. The update then catches up on steps missed meanwhile.
        stepValue.addListener (this);
        triggerAsyncUpdate();
    }
}

void ZelStepLfo_StepPanel::handleAsyncUpdate()
{
    const double v = NumberText::leadingDouble (stepValue.toString());

    // Out-of-range numbers are turned away before the cast to int. Of those that pass, 5.7 gives
    // index 5, -1 gives 0 and 99 gives 15.
    if (! std::isfinite (v) || v <= -2.0 || v >= 1.0e6)
        return;

    // Stopped (-1), the lamp goes back to the first step, where an editor
    // opened then shows it.
    const int p = juce::jlimit (0, StepLfoSteps::numSteps - 1, juce::jmax (0, (int) v));

    if (p == playingStep)
        return;

    playingStep = p;
    // true sends the lamp to the end position of any unfinished move before the next one starts.
    animator.cancelAllAnimations (true);

    if (isShownInWindow (stepLed))
    {
        animator.animateComponent (&stepLed, stepLed.getBounds(), 0.0f, 10, true, 1.0, 1.0);
        stepLed.setVisible (false);
    }

    // A duration of 0 places the lamp at once. Moving without a proxy also makes the lamp itself
    // visible again.
    animator.animateComponent (&stepLed,
                               playingStep < stepSlots.getNumRectangles() ? stepSlots.getRectangle (playingStep)
                                                                          : juce::Rectangle<int>(),
                               1.0f, 0, false, 0.0, 0.0);
}

void ZelStepLfo_StepPanel::deferredInit()
{
    if (findParentComponentOfClass<juce::AudioProcessorEditor>() != nullptr
        && findParentComponentOfClass<ZelMod_StepLfoPanel>() != nullptr)
        stepValue.addListener (this);
}

//==============================================================================
void WaveSelButton::mouseDrag (const juce::MouseEvent&)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // mouseDrag comes again with every movement, so a drag already under way must not be started
    // anew.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    container->startDragging ("steplfo" + juce::String (waveNumber), this, ScaledPicture::snapshot (*this), true);
}

//==============================================================================
ZelStepLfo_WaveSelectPanel2::ZelStepLfo_WaveSelectPanel2 (int unit)
{
    unitIndex = unit;
    // A unit outside 0 to 3 takes the nearest colour: unit 7 is drawn like unit 3. The unit
    // colours have to stay consecutive in the theme.
    mainColour = (*theme)[ColourTheme::modUnitFirst + juce::jlimit (0, 3, unit)];
    const auto dark = (*theme)[ColourTheme::modPanelDark];
    using Edge = juce::Button::ConnectedEdgeFlags;

    for (int i = 0; i < StepLfoSteps::numWaves; ++i)
    {
        auto& b = buttons[(size_t) i];
        addAndMakeVisible (b);
        // The shared group id keeps one button lit at a time.
        b.setRadioGroupId (1000);
        b.setLookAndFeel (&*buttonLook);
        b.setClickingTogglesState (true);
        b.setTooltip ("Waveform: You can change the steps waveform with drag and drop waveform component");
        b.setColour (juce::TextButton::buttonOnColourId, mainColour);
        b.setColour (juce::TextButton::buttonColourId, dark);
        b.setColour (juce::TextButton::textColourOnId, dark);
        b.setColour (juce::TextButton::textColourOffId, mainColour.darker (0.2f));
        // buttonClicked finds the wave by this text, so the names have to be distinct and in wave
        // order.
        b.setButtonText (waveNames[i]);
        b.waveNumber = i;
        b.addListener (this);
        b.setConnectedEdges (i == 0 ? Edge::ConnectedOnRight
                             : i == StepLfoSteps::numWaves - 1 ? Edge::ConnectedOnLeft
                                                               : Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    }

    waveSelectSlider.setName ("waveselect");
    waveSelectSlider.addListener (this);
    waveSelectSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    waveSelectSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    waveSelectSlider.setRange (0.0, (double) StepLfoSteps::biasWave, 1.0);
}

ZelStepLfo_WaveSelectPanel2::~ZelStepLfo_WaveSelectPanel2()
{
    attachment.reset();

    for (auto& b : buttons)
    {
        b.removeListener (this);
        b.setLookAndFeel (nullptr);
    }
}

void ZelStepLfo_WaveSelectPanel2::attachParameter (juce::AudioProcessorValueTreeState& state,
                                                   const juce::String& parameterId)
{
    attachment.reset();
    attachment = std::make_unique<PolledSliderAttachment> (state, parameterId,
                                                                                        waveSelectSlider);
    // Called directly because a parameter already equal to the slider's value causes no callback.
    showSelectedWave();

    for (auto& b : buttons)
        b.setComponentID (parameterId);
}

void ZelStepLfo_WaveSelectPanel2::sliderValueChanged (juce::Slider*)
{
    // The host, a preset or undo moved the parameter: its wave is lit.
    showSelectedWave();
}

void ZelStepLfo_WaveSelectPanel2::showSelectedWave()
{
    selectedWave = (int) StepLfoSteps::finiteClamped (waveSelectSlider.getValue(), 0.0, StepLfoSteps::biasWave, 0.0);
    // Lit without notification, so buttonClicked doesn't run and write the value back to the
    // slider. The index requires biasWave to be below numWaves.
    buttons[(size_t) selectedWave].setToggleState (true, juce::dontSendNotification);
}

void ZelStepLfo_WaveSelectPanel2::layoutChildren()
{
    setLayoutAreaFromBounds();
    paletteArea = getLocalBounds();
    const int W = getWidth(), H = getHeight();
    // The factor is just over 1/13, so a width of 650 gives buttons of 50. The row is then centred
    // in what remains.
    const int b = juce::jmax ((int) (W * 0.0769231), 0);
    juce::Rectangle<int> r ((int) ((W - StepLfoSteps::numWaves * b) / 2), 0, b, H);

    for (auto& bounds : buttonBounds)
    {
        bounds = r;
        r.setX (r.getRight());
    }
}

void ZelStepLfo_WaveSelectPanel2::resized()
{
    layoutChildren();

    for (int i = 0; i < StepLfoSteps::numWaves; ++i)
        buttons[(size_t) i].setBounds (buttonBounds[(size_t) i]);
}

void ZelStepLfo_WaveSelectPanel2::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[ColourTheme::modPanelDark]);
}

void ZelStepLfo_WaveSelectPanel2::buttonClicked (juce::Button* button)
{
    // Lighting one button switches the previous one off, and that button reports a click as well;
    // only the lit one counts.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int w = waveNames.indexOf (button->getButtonText());

    if (w >= 0 && w != selectedWave)
    {
        // Stored before the slider moves, because the synchronous callback runs showSelectedWave
        // during setValue.
        selectedWave = w;
        waveSelectSlider.setValue ((double) w, juce::sendNotificationSync);
    }
}
