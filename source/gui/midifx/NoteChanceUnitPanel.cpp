/*
 * Builds, binds and lays out the panel of an effect that lets target notes through by chance. The
 * constructor prepares the controls, and attachParameters then ties them to the processor's state,
 * after which the unit's own value texts are installed. Resetting and restoring go through the
 * same three number boxes and the key picker. The boxes are reached through boxes(), whose order
 * has to match the list of parameter ids.
 */
#include "gui/midifx/NoteChanceUnitPanel.h"

#include "gui/midifx/UnitControlColours.h"
#include "gui/midifx/UnitStateReading.h"
#include "parameters/ParameterText.h"
#include "midifx/MidiFxNoteChanceData.h"

#include <cmath>

namespace
{
// Paired by index with boxes(): chance, upper limit, lower limit. Changing one order without the
// other would bind and restore the wrong box.
const char* const valueIds[] = { "fx_chance_ch", "fx_chance_tarhi", "fx_chance_tarlo" };
} // namespace

ZelMidiFX_TrigChance::ZelMidiFX_TrigChance (MidiFxNoteChanceData& model) : chanceData (model)
{
    // The base class works through this pointer; for one, it takes the root tag expected of a
    // preset from the model's state.
    dataModel = &chanceData;
    unitType = 5;
    presetExtension = ".midifxchance";
    titleLabel.setText ("Chance", juce::dontSendNotification);
    widthFactor = (double) 0.98f;

    addAndMakeVisible (keyPicker);
    addAndMakeVisible (chanceBox);
    chanceBox.valueBox.setTooltip ("Sets the trigger chance for the incoming notes. 0~100%");
    chanceLabel.setJustificationType (juce::Justification::centred);
    targetKeysLabel.setJustificationType (juce::Justification::centredLeft);
    rangeLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (chanceLabel);
    addAndMakeVisible (targetKeysLabel);
    addAndMakeVisible (rangeLabel);

    for (size_t i = 0; i < 2; ++i)
    {
        rangeLabels[i].setJustificationType (juce::Justification::centred);
        addAndMakeVisible (rangeLabels[i]);
        rangeBoxes[i].valueBox.setTooltip ("You can set target note range with Hi/Lo values. Out range notes will be go "
                                           "through this effect.");
        addAndMakeVisible (rangeBoxes[i]);
    }

    for (auto* label : labels())
        label->setLookAndFeel (&*titleLook);

    // The boxes show the unit's own value texts.
    for (auto* box : boxes())
        box->valueBox.setLookAndFeel (&*boxLook);

    applyUnitColours();
}

juce::Array<juce::Label*> ZelMidiFX_TrigChance::labels()
{
    return { &chanceLabel, &targetKeysLabel, &rangeLabel, &rangeLabels[0], &rangeLabels[1] };
}

juce::Array<ZelModulatableNumbBox*> ZelMidiFX_TrigChance::boxes()
{
    return { &chanceBox, &rangeBoxes[0], &rangeBoxes[1] };
}

void ZelMidiFX_TrigChance::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_chance_onoff");

    for (int i = 0; i < 3; ++i)
        boxes()[i]->attachModSlots (state, valueIds[i]);

    // After the attachments, which install texts of their own.
    chanceBox.valueBox.textFromValueFunction = chanceText;
    for (auto& box : rangeBoxes)
        box.valueBox.textFromValueFunction = rangeText;
    // Replacing the text function does not redraw the text already shown, so each box is told to
    // renew it.
    for (auto* box : boxes())
        box->valueBox.updateText();

    // Brings the controls in line with the power state once the button is attached.
    showPowerState (isPowerOn());
    keyPicker.attachKeys (state);
}

juce::String ZelMidiFX_TrigChance::chanceText (double value)
{
    return ParameterText::toText (ParameterText::Format::probability, value);
}

juce::String ZelMidiFX_TrigChance::rangeText (double value)
{
    return ParameterText::toText (ParameterText::Format::noteByte, value);
}

//==============================================================================
void ZelMidiFX_TrigChance::resetToDefaults()
{
    resetTitleState();
    chanceBox.setValueAndClearMods (1.0f);
    rangeBoxes[0].setValueAndClearMods (1.0f);
    rangeBoxes[1].setValueAndClearMods (0.0f);
    // Sent synchronously, so listeners of each key have reacted before the next key is set.
    keyPicker.forEachKey ([] (myMidiKeyComp::keyButton& key) { key.setToggleState (true, juce::sendNotificationSync); });
}

void ZelMidiFX_TrigChance::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);

    for (int i = 0; i < 3; ++i)
        UnitStateReading::restoreModulated (*boxes()[i], tree, valueIds[i]);

    keyPicker.restoreKeys (tree);
}

void ZelMidiFX_TrigChance::showPowerState (bool on)
{
    for (auto* box : boxes())
        box->setEnabled (on);

    keyPicker.setEnabled (on);
    // The picker is dimmed here by its alpha, in addition to being disabled.
    keyPicker.setAlpha (on ? 1.0f : 0.35f);
}

void ZelMidiFX_TrigChance::layoutBody()
{
    // Cleared before the early return, so a minimised unit keeps no outlines from its last full
    // layout.
    framePath.clear();

    if (isMinimised())
        return;

    const int bx = bodyArea.getX(), by = bodyArea.getY(), bw = bodyArea.getWidth(), bh = bodyArea.getHeight();
    auto part = [] (int size, float factor) { return (int) ((float) size * factor); };

    // The chance row.
    const int kb = juce::jmin (bh, part (bh, 0.4f));
    // Label and box share the width between two 5% margins. For bx = 0 and bw = 200, x1 is 10 and
    // iw 180; the label takes 52, the gap 7 and the box the remaining 121, from 69 to 190.
    const int x1 = bx + part (bw, 0.05f);
    const int iw = juce::jmax (0, bw - 2 * part (bw, 0.05f));
    const int y1 = part (bh, 0.048f);
    const int lh = juce::jmax (0, part (bh, 0.122f));
    const int cw = juce::jmin (iw, part (iw, 0.29f));
    const int r = iw - cw;
    const int g = juce::jmin (r, part (r, 0.06f));
    const int bx2 = x1 + cw + g;
    const int r2 = r - g;
    chanceLabel.setBounds (x1, y1, cw, lh);
    chanceBox.setBounds (bx2, y1, r2, lh);

    // The pitch range under its heading.
    const int ry0 = y1 + lh + part (bh, 0.09f);
    const int lim = by + bh - part (bh, 0.02f) - kb;
    // In a short body the heading is held above the space kept for the keys. If ry0 lies past lim,
    // rb is 0 and the heading gets no height.
    const int ry = juce::jmin (lim, ry0);
    const int rb = juce::jmax (0, lim - ry0);
    const int rlh = juce::jmin (rb, part (rb, 0.28f));
    const int y2 = ry + rlh + part (bh, 0.045f);
    rangeLabels[0].setBounds (x1, y2, cw, lh);
    rangeLabels[1].setBounds (x1, y2 + lh + part (lh, 0.25f), cw, lh);
    rangeBoxes[0].setBounds (bx2, y2, juce::jmax (0, r2), lh);
    rangeBoxes[1].setBounds (bx2, rangeLabels[1].getY(), juce::jmax (0, r2), lh);

    // The heading is inset by one pixel on either side of the row, and rx never passes right, so
    // its width cannot be negative.
    const int right = rangeBoxes[0].getRight() - 1;
    const int rx = juce::jmin (x1 + 1, right);
    rangeLabel.setBounds (rx, ry, right - rx, rlh);

    // The target keys at the bottom.
    const int kw = juce::jmax (0, bw - 2 * part (kb, 0.1f));
    const int kh = juce::jmax (0, kb - 2 * part (kb, 0.1f));
    // Seven steps of about 14% of kw, each at least 2 wide, plus one pixel: kw = 176 gives 173.
    // The next line centres that width in the body.
    const int keyW = 1 + (int) (7.0 * juce::jmax (2.0, (double) kw * 0.1401));
    const int keyX = bw / 2 + bx - keyW / 2;
    const int tkh = juce::jmin (rlh, kh - juce::jmin (kh, part (kh, 0.06f)));
    const int tky = rangeLabels[1].getBottom() + part (bh, 0.038f);
    const int bottom = part (bh, 0.965f);
    // Limited to bottom, so the picker's height shrinks to 0 in a short body and does not turn
    // negative.
    const int ky = juce::jmin (bottom, tky + tkh + part (tkh, 0.25f));
    targetKeysLabel.setBounds (keyX, tky, keyW, tkh);
    keyPicker.setBounds (keyX, ky, keyW, bottom - ky);

    // Outlines around the chance row and the range block.
    const float e = juce::jmax (1.0f, (float) bw * 0.03f);
    // The outlines stand off from the rows by about a quarter of the row height: lh = 36 gives 8,
    // so the frame of the chance row is 52 high.
    const int a = part (lh, 0.238f);
    const float width = juce::jmax (0.0f, (float) bw - 2.0f * e);
    framePath.addRoundedRectangle ((float) bx + e, (float) (y1 - a), width, (float) (lh + 2 * a), 2.0f);
    framePath.addRoundedRectangle ((float) bx + e, (float) (ry - a), width,
                                   (float) ((rangeBoxes[1].getBottom() + a) - (ry - a)), 2.0f);
}

void ZelMidiFX_TrigChance::applyUnitColours()
{
    const int m = colourMode;
    const auto L = themeColour (530);

    for (auto* label : labels())
        UnitControlColours::colourLabel (*label, *theme, m);

    for (auto* box : boxes())
        UnitControlColours::colourNumberBox (*box, *theme, m);

    keyPicker.backgroundColour = L;
    // The background is a plain field set directly, so the repaint has to be asked for.
    keyPicker.repaint();
    keyPicker.updateKeyColours (m);
}

void ZelMidiFX_TrigChance::updateColourMode()
{
    // The unit's own controls are coloured first, then the base class finishes the update.
    applyUnitColours();
    finishColourUpdate();
}
