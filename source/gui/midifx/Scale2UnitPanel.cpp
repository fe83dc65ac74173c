/*
 * Wraps the scale key editor as a rack unit and connects it to power, presets and layout. Saving
 * combines the model's tree with the keys in scaleKeyTree, and restoring hands the keys back to
 * the editor. Power reaches the editor as its enabled state, which makes it redraw and publish its
 * scale again.
 */
#include "gui/midifx/Scale2UnitPanel.h"

#include "core/NumberText.h"
#include "midifx/MidiFxScale2Data.h"

ZelMidiFX_Scaler3::ZelMidiFX_Scaler3 (MidiFxScale2Data& model, juce::ValueTree keyTree, juce::UndoManager* undoManager)
    : keyEditor (model, keyTree, undoManager), scaleModel (model), scaleKeyTree (keyTree)
{
    dataModel = &scaleModel;
    unitType = 9;
    presetExtension = ".midifxscale2";
    titleLabel.setText ("Scale2", juce::dontSendNotification);
    widthFactor = (double) 1.20297f;
    addAndMakeVisible (keyEditor);
}

void ZelMidiFX_Scaler3::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_scale2_onoff");
    keyEditor.attachParameters (state);
    showPowerState (isPowerOn());
}

void ZelMidiFX_Scaler3::resetToDefaults()
{
    resetTitleState();
    keyEditor.resetKeys();
}

void ZelMidiFX_Scaler3::appendStateTo (juce::ValueTree& parent)
{
    // The model writes its values before the copy is made; the other way round the copy would miss
    // them.
    scaleModel.writeToValueTree();
    auto copy = scaleModel.state.createCopy();
    copy.setProperty (powerStateKey, isPowerOn(), nullptr);
    copy.setProperty (minimisedKey, isMinimised(), nullptr);

    // The keys come from the key tree and replace same-named properties in the copy, each
    // converted from text to an integer.
    for (const auto& key : MidiFxScale2Data::keyPropertyNames)
        copy.setProperty (key, NumberText::leadingInt (scaleKeyTree[key].toString()), nullptr);

    parent.appendChild (copy, nullptr);
}

std::unique_ptr<juce::XmlElement> ZelMidiFX_Scaler3::createPresetXml (const juce::String& presetName)
{
    keyEditor.presetNameButton.setButtonText (presetName);
    return ZelMidiFxPanelBase::createPresetXml (presetName);
}

void ZelMidiFX_Scaler3::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);
    // Root and root shift stay as they are: a preset brings the intervals only.
    keyEditor.restoreKeys (tree, tree["presetname"].toString());
}

void ZelMidiFX_Scaler3::showPowerState (bool on)
{
    // A change of the enabled state calls the editor's enablementChanged.
    keyEditor.setEnabled (on);
    keyEditor.repaint();
}

void ZelMidiFX_Scaler3::layoutBody()
{
    framePath.clear();
    // Minimised, the key editor keeps its bounds, hidden.
    keyEditor.setVisible (! isMinimised());

    if (isMinimised())
        return;

    const int x = bodyArea.getX(), y = bodyArea.getY(), w = bodyArea.getWidth(), h = bodyArea.getHeight();
    // Both margins come from the width: at w = 210 they are 10 and 8, which leaves the editor 190
    // wide and h - 16 high. The jmax calls keep a tiny body from giving negative sizes.
    const int dx = juce::jmax (2, (int) ((float) w * 0.05f));
    const int dy = juce::jmax (2, (int) ((float) w * 0.04f));
    keyEditor.setBounds (x + dx, y + dy, juce::jmax (0, w - 2 * dx), juce::jmax (0, h - 2 * dy));

    const float r = juce::jmax (2.0f, (float) w * 0.03f);
    framePath.addRoundedRectangle ((float) x + r, (float) y + r, juce::jmax (0.0f, (float) w - 2.0f * r),
                                   juce::jmax (0.0f, (float) h - 2.0f * r), 2.0f);
}

void ZelMidiFX_Scaler3::updateColourMode()
{
    keyEditor.applyEditorColours();
    finishColourUpdate();
    // A fixed colour, where the other units follow the mode.
    frameShape.setFill ((*theme)[665]);
}
