/*
 * Lets each step choose one of eight actions and whether its repeat buttons divide or multiply. In
 * a cell, a slider holds the action as a number: clicks write to it, and its change callback
 * lights the matching button, so user clicks, parameter changes and shifts all end in the same
 * place. The toggle is a separate parameter that only relabels three of the buttons here. The row
 * owns the sixteen cells, lays them on the step columns, hands them the colour mode and rotates
 * their values on a shift.
 */
#include "gui/sequencers/Step16StepActRow.h"

#include "gui/controls/ColourChannels.h"
#include "gui/sequencers/ConnectedButtons.h"

namespace
{
using Spec = ConnectedButtonSpec;
constexpr int L = Spec::left, R = Spec::right, T = Spec::top, B = Spec::bottom;
constexpr const char* divideTip = "Divide/Repeat action: This step will be divided/repeated";

// The index is the action number stored in the slider, so reordering the entries would change the
// meaning of stored values. Entries 0 to 3 form the left column from top to bottom and 4 to 7 the
// right one. The flags name the sides where a button meets a neighbour: "x1", at the top left, has
// one to its right and one below. The "/" texts are only starting labels that updateDivMulLabels()
// rewrites.
const Spec actionSpecs[Step16Seq_StepActUnit::numActions] = {
    { "x1", "Normal", R | B },
    { "/2", divideTip, R | T | B },
    { "/3", divideTip, R | T | B },
    { "/4", divideTip, R | T },
    { "M", "Mute", L | B },
    { "S", "Skip", L | T | B },
    { "<", "Reverse: The sequencer will change the running direction to backward after plays this step", L | T | B },
    { "R", "Reset: The sequencer back to the start step. This step will not be triggered.", L | T },
};

// Cuts off the fraction and limits the result to 0 to 7, so it can index actionButtons whatever
// the slider holds: 3.9 gives 3, 8 gives 7 and -1 gives 0.
int clampedAction (double value)
{
    return juce::jlimit (0, Step16Seq_StepActUnit::numActions - 1, (int) value);
}
} // namespace

Step16Seq_StepActUnit::Step16Seq_StepActUnit()
{
    for (int k = 0; k < numActions; ++k)
    {
        auto& button = actionButtons[(size_t) k];
        // All sixteen cells use the same radio group number. JUCE applies a group only among
        // children of one parent, so the cells do not switch each other's buttons off.
        actionSpecs[k].setUp (*this, button, radioGroup, buttonLook.get());
        button.onClick = [this, k] { onActionClicked (k); };
    }

    addAndMakeVisible (divMulToggle);
    divMulToggle.setClickingTogglesState (true);
    divMulToggle.setLookAndFeel (&toggleLook.get());
    divMulToggle.onClick = [this] { onDivMulClicked(); };
}

Step16Seq_StepActUnit::~Step16Seq_StepActUnit()
{
    // The attachments refer to the slider and the toggle, so they are released before the controls
    // are taken apart.
    actionAttachment.reset();
    divMulAttachment.reset();

    for (auto& button : actionButtons)
        button.setLookAndFeel (nullptr);
    divMulToggle.setLookAndFeel (nullptr);
}

// The step index counts from 0 and the parameter names from 1: index 0 binds "step16_stepact1" and
// "step16_stepactdivmul1".
void Step16Seq_StepActUnit::attachParameters (juce::AudioProcessorValueTreeState& state, int stepIndex)
{
    const auto n = juce::String (stepIndex + 1);
    const auto actionId = "step16_stepact" + n;
    const auto toggleId = "step16_stepactdivmul" + n;

    // Assigning alone would build the new attachment while the old one was still bound to the
    // slider; the reset makes sure they never overlap. The toggle's attachment below follows the
    // same order.
    actionAttachment.reset();
    actionAttachment = std::make_unique<PolledSliderAttachment> (state, actionId, actionSlider);
    actionSlider.onValueChange = [this] { onActionValueChange(); };

    // Eight buttons stand for one parameter, so they all carry its id.
    for (auto& button : actionButtons)
        button.setParameterId (actionId);

    // The slider's callback is set only after attaching, so the button for the starting value is
    // lit by hand.
    actionButtons[(size_t) clampedAction (actionSlider.getValue())].setToggleState (true, juce::dontSendNotification);

    divMulAttachment.reset();
    divMulAttachment = std::make_unique<PolledButtonAttachment> (state, toggleId, divMulToggle);
    divMulToggle.setParameterId (toggleId);
    updateDivMulLabels();
}

// The click does not light the button itself; it sets the slider, whose synchronous notification
// reaches onActionValueChange() before this returns.
void Step16Seq_StepActUnit::onActionClicked (int action)
{
    actionSlider.setValue (action, juce::sendNotificationSync);
}

void Step16Seq_StepActUnit::onActionValueChange()
{
    // Switching one button on makes the radio group switch off the others. No notification is
    // sent, so a change that came from the slider does not come back to it as a click.
    actionButtons[(size_t) clampedAction (actionSlider.getValue())].setToggleState (true, juce::dontSendNotification);
}

void Step16Seq_StepActUnit::updateDivMulLabels()
{
    const auto sign = divMulToggle.getToggleState() ? "x" : "/";

    // Only buttons 1 to 3 depend on the toggle, and button k shows k + 1: k = 1 reads "/2" or
    // "x2". Button 0 stays "x1".
    for (int k = 1; k <= 3; ++k)
        actionButtons[(size_t) k].setButtonText (sign + juce::String (k + 1));
}

int Step16Seq_StepActUnit::getAction() const
{
    return clampedAction (actionSlider.getValue());
}

// Both values are set with notification, unlike the display updates above, so that listeners hear
// of the change and the button and labels follow.
void Step16Seq_StepActUnit::setStep (int action, bool multiply)
{
    actionSlider.setValue (action, juce::sendNotificationSync);
    divMulToggle.setToggleState (multiply, juce::sendNotificationSync);
}

void Step16Seq_StepActUnit::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

// With W = 40 and H = 125, grid is 106, b 19 and h 25. The two columns start at x 1 and 20, the
// four rows at y 3, and the toggle fills the 19 px below the grid. Centring by x0 and y0 shares
// out the pixels lost to rounding.
void Step16Seq_StepActUnit::resized()
{
    layoutArea = getLocalBounds();
    const int W = getWidth(), H = getHeight();
    const int grid = (int) (0.85f * (float) H);
    const int b = (int) (0.48f * (float) W);
    const int h = (int) (0.245f * (float) grid);
    const int x0 = (W - 2 * b) / 2;
    const int y0 = (grid - 4 * h) / 2;

    for (int k = 0; k < 4; ++k)
    {
        actionButtons[(size_t) k].setBounds (x0, y0 + k * h, b, h);
        actionButtons[(size_t) k + 4].setBounds (x0 + b, y0 + k * h, b, h);
    }

    const int t = H - grid;
    const int m = (int) (0.05f * (float) t);
    divMulToggle.setBounds (1, grid + m, juce::jmax (0, W - 2), juce::jmax (0, t - 2 * m));
}

void Step16Seq_StepActUnit::updateColourMode()
{
    const auto& c = *theme;
    const int m = colourMode;
    backgroundColour = themeColour (25);

    // These are the toggle's colours for most modes; 6, 7 and 11 replace them below, with mode 7
    // keeping the default text colour for the on state.
    auto toggleButtonColour = themeColour (169), toggleTextOff = themeColour (193);
    auto toggleTextOn = themeColour (73).brighter (0.2f);
    if (m == 6)
    {
        toggleButtonColour = c[31];
        toggleTextOff = c[199].darker (0.1f);
        toggleTextOn = c[79].brighter (0.1f);
    }
    else if (m == 7)
    {
        toggleButtonColour = c[32];
        toggleTextOff = c[32].darker (0.95f);
    }
    else if (m == 11)
    {
        toggleButtonColour = c[36];
        toggleTextOff = c[36].darker (0.38f);
        toggleTextOn = c[36].darker (1.9f);
    }

    divMulToggle.setColour (juce::TextButton::buttonOnColourId, themeColour (73));
    divMulToggle.setColour (juce::TextButton::buttonColourId, toggleButtonColour);
    divMulToggle.setColour (juce::TextButton::textColourOffId, toggleTextOff);
    divMulToggle.setColour (juce::TextButton::textColourOnId, toggleTextOn);

    juce::Colour textOff, buttonColour, textOn;
    // Apart from mode 0, the listed modes m read entries 193 + m, 169 + m and 181 + m: mode 6
    // takes 199, 175 and 187. They are listed singly because the darkening differs. Modes not
    // listed use the three base entries through themeColour.
    switch (m)
    {
        case 0: textOff = juce::Colour (0xff5f5f5f); buttonColour = c[25].darker (0.18f); textOn = c[25]; break;
        case 1: textOff = c[194]; buttonColour = c[170].darker (0.12f); textOn = c[182]; break;
        case 2: textOff = c[195]; buttonColour = c[171].darker (0.2f); textOn = c[183]; break;
        case 3: textOff = c[196]; buttonColour = c[172].darker (0.18f); textOn = c[184]; break;
        case 4: textOff = c[197]; buttonColour = c[173]; textOn = c[185]; break;
        case 6: textOff = c[199].darker (0.3f); buttonColour = c[175].darker (0.05f); textOn = c[187]; break;
        case 7: textOff = c[200]; buttonColour = c[176]; textOn = c[188]; break;
        case 11: textOff = c[204]; buttonColour = c[180].darker (0.17f); textOn = c[192]; break;
        default: textOff = themeColour (193); buttonColour = themeColour (169).darker (0.12f); textOn = themeColour (181); break;
    }

    for (auto& button : actionButtons)
    {
        // The background goes to the button as hex text in a property, so it must be set again at
        // each colour change.
        button.getProperties().set ("bgcolor", ColourChannels::hexText (backgroundColour));
        button.setColour (juce::TextButton::buttonOnColourId, m == 11 ? c[84].darker (0.5f) : themeColour (73));
        button.setColour (juce::TextButton::textColourOffId, textOff);
        button.setColour (juce::TextButton::buttonColourId, buttonColour);
        button.setColour (juce::TextButton::textColourOnId, textOn);
    }

    repaint();
}

//==============================================================================
Step16Seq_StepAct16Panel::Step16Seq_StepAct16Panel()
{
    for (auto& cell : cells)
        addAndMakeVisible (cell);
}

void Step16Seq_StepAct16Panel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    for (int i = 0; i < StepColumns::numSteps; ++i)
        cells[(size_t) i].attachParameters (state, i);
}

// Reads all sixteen steps before writing any, so no value is overwritten before it has moved. The
// lock is held throughout, including the callbacks that setStep triggers; it is re-entrant on the
// same thread.
void Step16Seq_StepAct16Panel::shiftSteps (int direction)
{
    const juce::ScopedLock sl (rowLock);

    struct Record
    {
        int action;
        bool multiply;
    };
    std::array<Record, StepColumns::numSteps> records;

    for (size_t i = 0; i < records.size(); ++i)
        records[i] = { cells[i].getAction(), cells[i].divMulToggle.getToggleState() };

    StepColumns::rotate (records, direction);

    for (size_t i = 0; i < records.size(); ++i)
        cells[i].setStep (records[i].action, records[i].multiply);
}

void Step16Seq_StepAct16Panel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void Step16Seq_StepAct16Panel::resized()
{
    layoutArea = getLocalBounds();
    cellRects.clear();
    // Each cell is inset by one pixel on either side of its column. The width comes from column 0
    // and is used for all cells.
    const int width = juce::jmax (0, StepColumns::column (columnRects, 0).getWidth() - 2);

    for (int i = 0; i < StepColumns::numSteps; ++i)
    {
        cellRects.add ({ StepColumns::column (columnRects, i).getX() + 1, 0, width, getHeight() });
        cells[(size_t) i].setBounds (cellRects.getReference (i));
    }
}

void Step16Seq_StepAct16Panel::updateColourMode()
{
    backgroundColour = themeColour (25);

    for (auto& cell : cells)
    {
        // The mode must be handed over before the call, because the cell chooses its colours from
        // its own colourMode.
        cell.colourMode = colourMode;
        cell.updateColourMode();
    }

    repaint();
}
