/*
 * Assembles the Harmonizer panel from its voice strips and forwards attaching, resetting,
 * restoring, power and colour changes to each of them. The constructor gives the strips their
 * voice numbers, which fix the parameter IDs used by later calls. Layout places the strips and the
 * frame around them inside bodyArea.
 */
#include "gui/midifx/HarmonizerUnitPanel.h"

#include "midifx/MidiFxHarmonizerData.h"

ZelMidiFX_Harmonizer::ZelMidiFX_Harmonizer (MidiFxHarmonizerData& model) : harmonizerData (model)
{
    dataModel = &harmonizerData;
    unitType = 2;
    presetExtension = ".midifxharm";
    titleLabel.setText ("Harmonizer", juce::dontSendNotification);
    widthFactor = 1.5693;

    for (int i = 0; i < numVoices; ++i)
    {
        addAndMakeVisible (voices[(size_t) i]);
        voices[(size_t) i].setVoiceIndex (i);
    }
}

void ZelMidiFX_Harmonizer::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    attachPowerButton (state, "fx_harm_onoff");

    for (auto& voice : voices)
        voice.attachParameters (state);

    // The strips are enabled or disabled here to match the power button just attached.
    showPowerState (isPowerOn());
}

void ZelMidiFX_Harmonizer::resetToDefaults()
{
    resetTitleState();

    for (auto& voice : voices)
    {
        // No shift, and a ratio of 1, which is the incoming velocity unchanged; both calls clear
        // the modulation as well.
        voice.pitchShift.setValueAndClearMods (0.0f);
        voice.veloRatio.setValueAndClearMods (1.0f);
    }
}

void ZelMidiFX_Harmonizer::restoreState (const juce::ValueTree& tree)
{
    restoreCommonState (tree);

    for (auto& voice : voices)
        voice.restoreState (tree);
}

void ZelMidiFX_Harmonizer::showPowerState (bool on)
{
    for (auto& voice : voices)
        voice.setEnabled (on);
}

void ZelMidiFX_Harmonizer::layoutBody()
{
    // Cleared before the early return, so a minimised unit keeps no old frame.
    framePath.clear();

    if (isMinimised())
        return;

    const int x = bodyArea.getX(), y = bodyArea.getY(), w = bodyArea.getWidth(), h = bodyArea.getHeight();
    const int margin = (int) (0.029f * (float) w);
    const int voiceWidth = juce::jmax (0, w - 2 * margin);
    const int vh = (int) (0.131f * (float) h);
    const int vg = juce::jmax (1, (int) (0.026f * (float) h));
    // Centres the stack. At height 300 a strip is 39 high and a gap 7, so 31 pixels remain and the
    // first strip starts 15 down.
    const int top = (int) (0.5f * (float) (h - numVoices * vh - (numVoices - 1) * vg));

    for (int i = 0; i < numVoices; ++i)
        voices[(size_t) i].setBounds (x + margin, y + top + i * (vh + vg), voiceWidth, vh);

    framePath.addRoundedRectangle ((float) x + 0.02f * (float) w, (float) y + 0.015f * (float) h, 0.96f * (float) w,
                                   0.97f * (float) h, 2.0f);
}

void ZelMidiFX_Harmonizer::updateColourMode()
{
    for (auto& voice : voices)
    {
        voice.colourMode = colourMode;
        voice.updateColourMode();
    }

    finishColourUpdate();
}
