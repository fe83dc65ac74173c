/*
 * Places three controller rows side by side in a rack unit and passes attaching, resetting,
 * restoring, power and colour changes on to each of them. The base class supplies the title bar,
 * the body area and the frame path, which is filled here with one outline per row.
 */
#include "gui/midifx/MidiCtrlUnitPanel.h"

#include "gui/midifx/UnitColours.h"
#include "midifx/MidiFxMidiCtrlData.h"

namespace
{
// Matched to the rows by index, so the order must stay that of the rows array: MW, PB, AT.
const char* const rowIds[] = { "fx_midictrl_mw", "fx_midictrl_pb", "fx_midictrl_at" };
} // namespace

ZelMidiFX_MidiCtrl::ZelMidiFX_MidiCtrl (MidiFxMidiCtrlData& model) : midiCtrlData (model)
{
    dataModel = &midiCtrlData;
    unitType = 7;
    presetExtension = ".midifxmidictrl";
    titleLabel.setText ("Midi Ctrl", juce::dontSendNotification);
    widthFactor = (double) 1.3069307f;

    for (auto* row : rows)
        addAndMakeVisible (*row);
}

ZelMidiFX_MidiCtrl::~ZelMidiFX_MidiCtrl() = default;

void ZelMidiFX_MidiCtrl::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_midictrl_onoff");

    for (int i = 0; i < 3; ++i)
        rows[i]->attachParameters (state, rowIds[i]);

    // The rows take their enabled state from the power button once it is attached.
    showPowerState (isPowerOn());
}

void ZelMidiFX_MidiCtrl::resetToDefaults()
{
    resetTitleState();
    for (auto* row : rows)
        row->resetToDefaults();
}

void ZelMidiFX_MidiCtrl::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);
    for (auto* row : rows)
        row->restoreState (tree);
}

void ZelMidiFX_MidiCtrl::showPowerState (bool on)
{
    for (auto* row : rows)
        row->setEnabled (on);
}

void ZelMidiFX_MidiCtrl::layoutBody()
{
    // Cleared before the early return, so a minimised unit keeps no row outlines.
    framePath.clear();

    if (isMinimised())
        return;

    const int H = getHeight();
    const int aw = juce::jmax (0, bodyArea.getWidth());
    const int edge = (int) (0.085 * H);
    const int y = bodyArea.getY() + edge;
    const int h = juce::jmax (0, bodyArea.getHeight() - 2 * edge);
    const int l = (int) (0.265 * aw);
    const int m = (int) (0.06 * aw);

    // Centres three rows and two gaps. With aw = 410, l is 108 and m 24, which leaves 38 and
    // starts the first row 19 in.
    int x = bodyArea.getX() + (int) (0.5 * (aw - 3 * l - 2 * m));
    for (auto* row : rows)
    {
        row->setBounds (x, y, l, h);
        x += l + m;
    }

    // One outline per row, a little larger than the row.
    const auto first = rows[0]->getBounds().toFloat();
    // The rows share one size, so the first row's outline serves for all. It is 12% wider than the
    // row, which at l = 108 adds about 13 and stays within the gap of 24.
    const auto outline = first.withSizeKeepingCentre (first.getWidth() * 1.12f, first.getHeight() * 1.15f);
    for (auto* row : rows)
        framePath.addRoundedRectangle (outline.withCentre (row->getBounds().toFloat().getCentre()), 2.0f);
}

void ZelMidiFX_MidiCtrl::updateColourMode()
{
    titleLabel.setColour (juce::Label::backgroundColourId, themeColour (542));
    titleLabel.setColour (juce::Label::textColourId, UnitColours::lighten (themeColour (530), 0.4347826f));

    for (auto* row : rows)
    {
        row->colourMode = colourMode;
        row->updateColourMode();
    }

    finishColourUpdate();
}
