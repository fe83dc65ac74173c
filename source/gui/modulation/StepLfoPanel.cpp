/*
 * Runs the step-LFO page: it wires the editors to one modulation unit's parameters, lays them out
 * and performs edits that span several rows. Shifts and randomising take the loop window from the
 * control strip, then write new values into the controls with notifications, so listeners hear of
 * them as they would of a user's edit. The timer fades whatever lies outside that window. Colours
 * go to the child panels twice, once in the constructor and again from the async update it
 * triggers.
 */
#include "gui/modulation/StepLfoPanel.h"

#include "modulation/ModStepLfoData.h"

namespace
{
}

// The handler base is built first and receives a reference to a page that is still under
// construction, so it may only store it at that point. The unit is clamped to 0 to 3 for the
// colour lookup alone; unitIndex keeps the number as given.
ZelMod_StepLfoPanel::ZelMod_StepLfoPanel (ModStepLfoData& d, int unit)
    : ZelStepLfo_PresetMenuHandler (*this), palette (unit), data (&d)
{
    unitIndex = unit;
    mainColour = (*theme)[ColourTheme::modUnitFirst + juce::jlimit (0, 3, unit)];
    setName ("steplfopanel");
    onOffRandom.setSeedRandomly();
    valueRandom.setSeedRandomly();

    addAndMakeVisible (palette);
    addAndMakeVisible (stepPanel);
    // Makes the editor's value share the source published by the data object, so a step change
    // written there reaches stepPanel as a listener callback.
    stepPanel.stepValue.referTo (data->publishedStep.value);
    stepPanel.stepValue.addListener (&stepPanel);
    addAndMakeVisible (lockPanel);
    addAndMakeVisible (ratePanel);
    addAndMakeVisible (onOffPanel);
    addAndMakeVisible (controlPanel);

    for (auto* child : std::initializer_list<ZelQuintara2_GuiBase*> { &palette, &stepPanel, &lockPanel, &ratePanel,
                                                                      &onOffPanel, &controlPanel })
        child->setMainColour (mainColour);

    triggerAsyncUpdate();
}

ZelMod_StepLfoPanel::~ZelMod_StepLfoPanel()
{
    // The timer and the listener are detached before any member is destroyed, so no callback can
    // reach a half-destroyed page.
    stopTimer (dimTimer);
    stepPanel.stepValue.removeListener (&stepPanel);
}

void ZelMod_StepLfoPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int unit)
{
    // Units count from 0 but parameter ids from 1: unit 0 gives "mod1", and so "mod1_slfo_wave"
    // for the palette.
    const auto stem = "mod" + juce::String (unit + 1);
    palette.attachParameter (state, stem + "_slfo_wave");
    stepPanel.attachParameters (state, stem + "_slfo_w", stem + "_slfo_vl");
    lockPanel.attachParameters (state, stem + "_slfo_lk");
    ratePanel.attachParameters (state, stem + "_slfo_m1_r", stem + "_slfo_m2_r");
    onOffPanel.attachParameters (state, stem + "_slfo_on");
    controlPanel.attachParameters (state, stem + "_slfo_start", stem + "_slfo_size", stem + "_slfo_spd",
                                   stem + "_slfo_stepratemode", stem + "_slfo_swg");

    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
        lockPanel.lockButtons[(size_t) k].setComponentID ("lock" + juce::String (k + 1));
}

//==============================================================================
void ZelMod_StepLfoPanel::onShiftArrow (int direction)
{
    // Start and size are read once, so the step editor and the rows below rotate over the same
    // window.
    const int start = loopStart(), size = loopSize();
    const auto window = StepLfoSteps::loopWindow (start, size);
    const bool towardsEnd = direction != 0;

    stepPanel.shiftSteps (direction, start, size);

    // Each row's values read in window order, rotated, and written back.
    std::vector<bool> onOff, locks;
    std::vector<double> rates;
    std::vector<int> rateItems;

    // The whole window is read before anything is written, because its steps are both source and
    // destination; writing while reading would overwrite values still to be moved.
    for (int q : window)
    {
        onOff.push_back (onOffPanel.onOffButtons[(size_t) q].getToggleState());
        rates.push_back (ratePanel.rateKnobs[(size_t) q].getValue());
        rateItems.push_back (ratePanel.rateMenus[(size_t) q].getSelectedId());
        locks.push_back (lockPanel.lockButtons[(size_t) q].getToggleState());
    }

    StepLfoSteps::rotateWindow (onOff, towardsEnd);
    StepLfoSteps::rotateWindow (rates, towardsEnd);
    StepLfoSteps::rotateWindow (rateItems, towardsEnd);
    StepLfoSteps::rotateWindow (locks, towardsEnd);

    for (size_t i = 0; i < window.size(); ++i)
    {
        const auto q = (size_t) window[i];
        onOffPanel.onOffButtons[q].setToggleState (onOff[i], juce::sendNotificationSync);
        ratePanel.rateKnobs[q].setValue (rates[i], juce::sendNotificationSync);
        // The clamp keeps the id on a real item: a menu with nothing selected reports 0, which
        // becomes 1.
        ratePanel.rateMenus[q].setSelectedId (juce::jlimit (1, StepLfoSteps::numRateItems, rateItems[i]),
                                              juce::sendNotificationSync);
        lockPanel.lockButtons[q].setToggleState (locks[i], juce::sendNotificationSync);
    }
}

void ZelMod_StepLfoPanel::onRandomiseClear (int target, bool randomise)
{
    // Reseeds only the on/off generator; valueRandom carries on from its last draw.
    seedOnOffGenerator();
    const auto window = StepLfoSteps::loopWindow (loopStart(), loopSize());
    const auto locks = lockPanel.getLockStates();

    for (int q : window)
    {
        const auto k = (size_t) q;

        switch (target)
        {
            case 0:
            {
                // Drawn before the lock is tested, and even when clearing, so a step's draw does
                // not depend on which steps are locked. Levels, waves and rates work this way;
                // on/off draws only for an unlocked step being randomised.
                const float v = valueRandom.nextFloat();
                if (! locks[k])
                    stepPanel.levelSliders[k].setValue (randomise ? v : 0.0, juce::sendNotificationSync);
                break;
            }
            case 1:
            {
                // Gives a whole number from 0 to 12, as nextFloat stays below 1: a draw of 0.5
                // makes 6.495 and so wave 6. The factor 12.99 lets 12 come up almost as often as
                // the others.
                const int w = (int) std::floor (valueRandom.nextFloat() * 12.99f);
                if (! locks[k])
                {
                    stepPanel.waveSliders[k].setValue (randomise ? w : StepLfoSteps::biasWave, juce::sendNotificationSync);
                    // The level slider is repainted here because its own value has not changed, so
                    // setting the wave alone would not prompt it to redraw.
                    stepPanel.levelSliders[k].repaint();
                }
                break;
            }
            case 2:
                // Clearing turns a step on, not off.
                if (! locks[k])
                    onOffPanel.onOffButtons[k].setToggleState (randomise ? onOffRandom.nextBool() : true,
                                                               juce::sendNotificationSync);
                break;
            case 3:
            {
                const float f = valueRandom.nextFloat();
                if (! locks[k])
                {
                    ratePanel.rateKnobs[k].setValue (randomise ? f : 0.5, juce::sendNotificationSync);
                    // One draw sets both the knob and the menu. The id runs from 1 to 25 before
                    // the clamp: 0.5 gives 13.5, cut to item 13. Clearing puts the knob at 0.5 and
                    // the menu on item 1.
                    ratePanel.rateMenus[k].setSelectedId (
                        randomise ? juce::jlimit (1, StepLfoSteps::numRateItems, (int) (f * 25.0f + 1.0f)) : 1,
                        juce::sendNotificationAsync);
                }
                break;
            }
            default:
                // An unknown target leaves at the first step, before any control is changed.
                return;
        }
    }
}

void ZelMod_StepLfoPanel::timerCallback (int timerId)
{
    if (timerId != dimTimer)
        return;

    // Stopping here makes the timer one-shot: each start yields a single refresh with the window
    // as it is by then.
    stopTimer (dimTimer);
    const int start = loopStart(), size = loopSize();

    for (int k = 0; k < StepLfoSteps::numSteps; ++k)
    {
        const bool in = StepLfoSteps::inLoopWindow (start, size, k);
        const auto i = (size_t) k;
        stepPanel.levelSliders[i].setAlpha (in ? 1.0f : 0.2f);
        // Only the level sliders are disabled outside the window; the other rows are faded but
        // still take clicks, so those steps can be prepared in advance.
        stepPanel.levelSliders[i].setEnabled (in);
        lockPanel.lockButtons[i].setAlpha (in ? 1.0f : 0.25f);
        ratePanel.rateMenus[i].setAlpha (in ? 1.0f : 0.25f);
        ratePanel.rateKnobs[i].setAlpha (in ? 1.0f : 0.25f);
        onOffPanel.onOffButtons[i].setAlpha (in ? 1.0f : 0.25f);
    }
}

void ZelMod_StepLfoPanel::handleSaveChoice (int choice)
{
    // Passing saveAsItem, not saveItem, takes savePreset past its overwrite question. Any other
    // choice does nothing.
    if (choice == 0)
        overwriteCurrentPreset();
    else if (choice == 1)
        savePreset (saveAsItem);
}

//==============================================================================
void ZelMod_StepLfoPanel::layoutChildren()
{
    // Bounds are fractions of the page cut to whole pixels, each row starting from the bottom of
    // the one above so rounding cannot make them overlap. At a height of 510 the step area is 439
    // high, the palette covers 25 to 70 and the step editor 90 to 295.
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();

    stepArea = { 0, 0, W, H - (int) (0.141 * H) };
    bottomBand = { 0, stepArea.getBottom(), W, (int) (0.99 * H) - stepArea.getBottom() };

    const int px = (int) (0.0035 * W);
    paletteBounds = { px, (int) (0.05 * H), W - 2 * px, (int) (0.09 * H) };

    const int sx = (int) (0.002 * W);
    const int stepTop = (int) (0.05 * H) + (int) (0.09 * H) + juce::jmax ((int) (0.04 * H), 1);
    stepPanelBounds = { sx, stepTop, W - 2 * sx, juce::jmax ((int) (0.58 * H) - stepTop, 0) };

    const double e = stepPanelBounds.getHeight() * 0.052;
    // The gap between rows is 5.2% of the editor's height, held to 1 to 5 pixels: a height of 205
    // gives 10.66, so 5.
    const int E = e > 0.0 ? juce::jlimit (1, 5, (int) e) : 1;

    lockBounds = { sx, stepPanelBounds.getBottom() + E, stepPanelBounds.getWidth(),
                   (int) (0.15 * stepPanelBounds.getHeight()) };

    // The on/off row gets 35% of what is left and the rate row the remainder after a gap. At a
    // height of 510 that is 335 to 426: on/off takes 31 pixels and rates 55. The clamps keep
    // heights from going negative on a tiny page.
    const int restTop = lockBounds.getBottom() + E;
    const int restBottom = stepArea.getBottom() - juce::jmax ((int) (0.027 * H), 1);
    const int rest = juce::jmax (restBottom - restTop, 0);
    onOffBounds = { sx, restTop, lockBounds.getWidth(), (int) (0.35 * rest) };
    rateBounds = { sx, onOffBounds.getBottom() + E, lockBounds.getWidth(),
                   juce::jmax (restBottom - (onOffBounds.getBottom() + E), 0) };

    const int cx = (int) (0.004 * W);
    controlBounds = juce::Rectangle<int>::leftTopRightBottom (cx, bottomBand.getY(), (int) (0.992 * W),
                                                              bottomBand.getBottom())
                        .withTrimmedTop (juce::jmax ((int) (0.012 * H), 1));
}

void ZelMod_StepLfoPanel::resized()
{
    layoutChildren();
    palette.setBounds (paletteBounds);
    // The rows copy the step editor's slots, so it is laid out first.
    stepPanel.setBounds (stepPanelBounds);
    lockPanel.setBounds (lockBounds);
    ratePanel.setBounds (rateBounds);
    onOffPanel.setBounds (onOffBounds);
    controlPanel.setBounds (controlBounds);
}

void ZelMod_StepLfoPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*theme)[ColourTheme::modPanelDark]);
}

void ZelMod_StepLfoPanel::handleAsyncUpdate()
{
    for (auto* child : std::initializer_list<ZelQuintara2_GuiBase*> { &palette, &stepPanel, &lockPanel, &ratePanel,
                                                                      &onOffPanel, &controlPanel })
        child->setMainColour (mainColour);
}
