/*
 * Ties the Velocity unit's number boxes to the plug-in's parameters and its drawn curve to the
 * effect's model. The boxes work through attachments, while the curve arrives as a sampled table
 * that waits in pendingTable until a short timer passes it on, clamped, to the model. Reset and
 * restore therefore set the boxes and the curve separately, and sample the curve once its points
 * are in place. The text functions must be installed after the attachments, which bring their own.
 */
#include "gui/midifx/VelocityUnitPanel.h"

#include "core/NumberText.h"
#include "gui/midifx/UnitControlColours.h"
#include "gui/midifx/UnitStateReading.h"
#include "parameters/ParameterText.h"
#include "midifx/MidiFxVeloData.h"

#include <cmath>

namespace
{
// In the order of boxes(): attachParameters and restoreState pair the two lists by index, so a
// change to one needs the same change to the other.
const char* const valueIds[] = { "fx_vel_rnd", "fx_vel_rnghi", "fx_vel_rnglo" };
} // namespace

ZelMidiFX_Velo::ZelMidiFX_Velo (juce::ValueTree curveTree, juce::UndoManager* um, MidiFxVeloData& model)
    : shapePanel (curveTree, um), undoManager (um), veloData (model)
{
    dataModel = &veloData;
    unitType = 4;
    presetExtension = ".midifxvel";
    titleLabel.setText ("Velocity", juce::dontSendNotification);
    widthFactor = (double) 1.80198f;
    pendingTable.ensureStorageAllocated (CurveText::numPoints);

    addAndMakeVisible (shapePanel);

    rndLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (rndLabel);
    rndBox.valueBox.setTooltip ("Sets the randomize level. Adding to random value to the incoming note velocity.");
    addAndMakeVisible (rndBox);
    rangeLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (rangeLabel);

    for (size_t i = 0; i < 2; ++i)
    {
        rangeLabels[i].setJustificationType (juce::Justification::centred);
        addAndMakeVisible (rangeLabels[i]);
        rangeBoxes[i].valueBox.setTooltip (
            "Velocity value in this range will be processed by this effect, out range value will go through.");
        addAndMakeVisible (rangeBoxes[i]);
    }

    for (auto* label : labels())
        label->setLookAndFeel (&*titleLook);

    // The boxes show the unit's own value texts.
    for (auto* box : boxes())
        box->valueBox.setLookAndFeel (&*boxLook);

    for (auto* label : labels())
        UnitControlColours::colourLabel (*label, *theme, colourMode);
    for (auto* box : boxes())
        UnitControlColours::colourNumberBox (*box, *theme, colourMode);

    // Until the first colour-mode update the labels' texts keep these.
    rangeLabel.setColour (juce::Label::textColourId, UnitColours::darken ((*theme)[458], 0.7407407f));
    for (auto& label : rangeLabels)
        label.setColour (juce::Label::textColourId, (*theme)[458]);
}

ZelMidiFX_Velo::~ZelMidiFX_Velo()
{
    stopTimer (handOverTimer);

    // The looks are shared objects that may go with their last holder, and JUCE expects that no
    // component still refers to a look when it is destroyed.
    for (auto* label : labels())
        label->setLookAndFeel (nullptr);
    for (auto* box : boxes())
        box->valueBox.setLookAndFeel (nullptr);
}

juce::Array<juce::Label*> ZelMidiFX_Velo::labels()
{
    return { &rndLabel, &rangeLabel, &rangeLabels[0], &rangeLabels[1] };
}

juce::Array<ZelModulatableNumbBox*> ZelMidiFX_Velo::boxes()
{
    return { &rndBox, &rangeBoxes[0], &rangeBoxes[1] };
}

void ZelMidiFX_Velo::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_vel_onoff");

    for (int i = 0; i < 3; ++i)
        boxes()[i]->attachModSlots (state, valueIds[i]);

    // After the attachments, which install texts of their own.
    rndBox.valueBox.textFromValueFunction = randomText;
    for (auto& box : rangeBoxes)
        box.valueBox.textFromValueFunction = rangeText;
    // A new text function is not run for the value already shown, so each text is made again here.
    for (auto* box : boxes())
        box->valueBox.updateText();

    // A unit that opens switched off shows it at once: the attachment leaves
    // an unchanged (off) button without a click.
    showPowerState (isPowerOn());
}

juce::String ZelMidiFX_Velo::randomText (double value)
{
    return ParameterText::toText (ParameterText::Format::probability, value);
}

juce::String ZelMidiFX_Velo::rangeText (double value)
{
    return ParameterText::toText (ParameterText::Format::noteByte, value);
}

//==============================================================================
void ZelMidiFX_Velo::setCurveTable (const juce::Array<float>& table)
{
    if (&table != &pendingTable)
        pendingTable = table;

    // Starting a running timer begins its wait anew, so a burst of tables ends in one hand-over of
    // the last: tables at 0, 6 and 12 ms reach the model at about 22 ms.
    startTimer (handOverTimer, 10);
}

void ZelMidiFX_Velo::timerCallback (int timerId)
{
    if (timerId != handOverTimer)
        return;

    // JUCE timers repeat until stopped; this makes the hand-over happen once per burst.
    stopTimer (handOverTimer);

    // The copy below relies on the table having exactly the curve's length. A table of another
    // size is dropped and the model keeps the curve it has.
    if (pendingTable.size() != CurveText::numPoints)
        return;

    CurveText::Curve curve;
    std::copy (pendingTable.begin(), pendingTable.end(), curve.begin());
    CurveText::clampToUnit (curve);
    veloData.setCurve (curve);
}

//==============================================================================
void ZelMidiFX_Velo::resetToDefaults()
{
    resetTitleState();
    rndBox.setValueAndClearMods (0.0f);
    // Hi at 1 and Lo at 0 open the window to the full velocity range, shown as 127 and 0.
    rangeBoxes[0].setValueAndClearMods (1.0f);
    rangeBoxes[1].setValueAndClearMods (0.0f);
    shapePanel.pointField.resetPoints();
    // Sampling follows the reset, so that the table is taken from the default points and not from
    // the old ones.
    shapePanel.pointField.sampleCurveNow();
}

void ZelMidiFX_Velo::appendStateTo (juce::ValueTree& parent)
{
    // The model writes its state tree before the copy is taken, so the copy includes what it has
    // just written.
    veloData.writeToValueTree();
    auto copy = veloData.state.createCopy();
    // The curve's points with the table the engine plays, as the plug-in state holds them.
    auto curve = shapePanel.pointField.getTree().createCopy();
    juce::String table;
    veloData.writeCurveToBase64 (table);
    // The table goes into the copy alone, which leaves the editor's own tree and the undo history
    // as they are. restoreState takes a new table from the points.
    curve.setProperty ("tablestr", table, nullptr);
    copy.appendChild (curve, nullptr);
    copy.setProperty (powerStateKey, isPowerOn(), nullptr);
    copy.setProperty (minimisedKey, isMinimised(), nullptr);
    parent.appendChild (copy, nullptr);
}

bool ZelMidiFX_Velo::isUsableCurve (const juce::ValueTree& curve)
{
    if (curve.getNumChildren() < 2)
        return false;

    // The test is for finite numbers, not for a range: a factor of 3 passes, while a single
    // infinite or NaN factor refuses the whole curve.
    for (const auto& point : curve)
        for (const char* key : { "xfactor", "yfactor" })
            if (! std::isfinite (NumberText::leadingDouble (point[key].toString())))
                return false;

    return true;
}

void ZelMidiFX_Velo::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);

    for (int i = 0; i < 3; ++i)
        UnitStateReading::restoreModulated (*boxes()[i], tree, valueIds[i]);

    // A curve that cannot be drawn is refused: the current one stays.
    const auto curve = tree.getChildWithName ("velocurve");
    auto target = shapePanel.pointField.getTree();

    if (curve.isValid() && target.isValid() && isUsableCurve (curve))
    {
        // The editor's tree is filled in place instead of being exchanged, so other handles to it
        // stay valid, and the change goes through the undo manager if there is one. The points are
        // then rebuilt before sampling, which works from them.
        target.copyPropertiesAndChildrenFrom (curve, undoManager);
        shapePanel.pointField.rebuildPointsFromTree();
        // Drawn or not, the engine plays the curve the points show.
        shapePanel.pointField.sampleCurveNow();
    }
}

void ZelMidiFX_Velo::showPowerState (bool on)
{
    // Disabling the panel reaches its enablementChanged, which hides the curve editor and leaves
    // the grid.
    shapePanel.setEnabled (on);
    shapePanel.repaint();

    for (auto* box : boxes())
        box->setEnabled (on);
}

//==============================================================================
void ZelMidiFX_Velo::layoutBody()
{
    // Cleared ahead of the early return, so a minimised unit is left without group frames.
    framePath.clear();

    // A minimised unit keeps its controls where they were, hidden: the
    // narrow block would otherwise show their edge.
    for (auto* c : std::initializer_list<juce::Component*> { &shapePanel, &rndLabel, &rangeLabel, &rndBox, &rangeBoxes[0],
                                                             &rangeBoxes[1], &rangeLabels[0], &rangeLabels[1] })
        c->setVisible (! isMinimised());

    if (isMinimised())
        return;

    auto part = [] (int size, float factor) { return (int) ((float) size * factor); };
    const int W = getWidth(), H = getHeight();
    const int ax = bodyArea.getX(), ay = bodyArea.getY(), aw = bodyArea.getWidth(), ah = bodyArea.getHeight();

    // The curve box: a square on the left of the body.
    const int s = juce::jmin (aw, ah);
    // This cuts the inherited bodyArea itself; ax, ay, aw and ah were read before and still
    // describe the whole body.
    bodyArea.removeFromLeft (s);
    const int m = juce::jmax (2, part (ah, 0.03f));
    // With aw 500 and ah 210, s is 210 and m is 6, so the box is 198 by 198 and P lies 201 right
    // of ax.
    const int boxSide = juce::jmax (0, s - 2 * m);
    shapePanel.setBounds (ax + 3, ay + m, boxSide, juce::jmax (0, ah - 2 * m));
    const int P = ax + 3 + boxSide;

    // The column beside it.
    const int g = juce::jmax (2, part (W, 0.012f));
    const int x0 = P + g;
    const int R = W - g - 2;
    // In a unit too narrow for the column, colX stops at R and cw becomes 0, so the controls
    // shrink to nothing instead of getting negative widths.
    const int colX = juce::jmin (x0, R);
    const int cw = juce::jmax (0, R - x0);

    // Each share is cut to whole pixels by itself: H 245 gives 17 + 12 + 9 = 38, not the 39 of a
    // single 0.16 share.
    const int y1 = part (H, 0.07f) + juce::jmax (0, part (H, 0.05f)) + part (H, 0.04f);
    const int rh = juce::jmax (0, part (H, 0.125f));
    const int w1 = juce::jmin (cw, part (cw, 0.245f));
    rndLabel.setBounds (colX, y1, w1, rh);

    // Label, gap and box fill the column exactly: cw 210 gives a label of 51, a gap of 15 and a
    // box of 144.
    const int r = cw - w1;
    const int x2 = colX + w1 + part (r, 0.1f);
    const int w2 = juce::jmax (0, r - part (r, 0.1f));
    rndBox.setBounds (x2, y1, w2, rh);

    const int y2 = rndLabel.getBottom() + part (H, 0.1f);
    const int h2 = juce::jmax (0, part (H, 0.105f));
    const int x3 = juce::jmin (x0, W - g);
    const int w3 = (W - g) - x3;
    // The two pixels taken off make the heading end at R, level with the number boxes below it.
    rangeLabel.setBounds (x3, y2, w3 - juce::jmin (2, w3), h2);

    rangeLabels[0].setBounds (colX, y2 + h2 + part (H, 0.065f), w1, rh);
    rangeLabels[1].setBounds (colX, rangeLabels[0].getBottom() + part (H, 0.05f), w1, rh);
    rangeBoxes[0].setBounds (x2, rangeLabels[0].getY(), w2, rh);
    rangeBoxes[1].setBounds (x2, rangeLabels[1].getY(), w2, rh);

    // Group frames: the range block first, then the random row.
    const int Q = rndBox.getRight();
    const float fx = (float) juce::jmin (P, Q), fw = (float) juce::jmax (0, Q - P);
    auto addFrame = [&] (int t, int b)
    { framePath.addRoundedRectangle (fx, (float) juce::jmin (t, b), fw, (float) juce::jmax (0, b - t), 2.0f); };

    addFrame (y2 - part (h2, 0.35f), rangeLabels[1].getBottom() + part (rangeLabels[1].getHeight(), 0.5f));
    // An rh of 30 gives a margin of 8 above and below, so the frame is 46 high.
    addFrame (y1 - part (rh, 0.27f), y1 + rh + part (rh, 0.27f));
}

void ZelMidiFX_Velo::updateColourMode()
{
    for (auto* label : labels())
        UnitControlColours::colourLabel (*label, *theme, colourMode);
    for (auto* box : boxes())
        UnitControlColours::colourNumberBox (*box, *theme, colourMode);

    // The mode is set first because the panel's update passes it on to the curve editor and draws
    // the grid in its colours.
    shapePanel.colourMode = colourMode;
    shapePanel.updateColourMode();
    finishColourUpdate();
}
