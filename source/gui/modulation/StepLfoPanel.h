#pragma once

#include "gui/modulation/StepLfoPresets.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ModStepLfoData;

// A modulation unit's step-LFO page: the wave palette, the step editor, the
// lock, on/off and rate rows and the control strip. It shifts, randomises and
// clears the steps inside the loop window and dims the steps outside it.
class ZelMod_StepLfoPanel : public ZelStepLfo_PresetMenuHandler, public ZelQuintara2_GuiBase
{
public:
    ZelMod_StepLfoPanel (ModStepLfoData& data, int unitIndex);
    ~ZelMod_StepLfoPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndex);

    // 0 shifts the window's steps towards its start, 1 towards its end.
    void onShiftArrow (int direction);
    // Targets: 0 levels, 1 waves, 2 on/off, 3 rates; locked steps are spared.
    void onRandomiseClear (int target, bool randomise);

    int loopStart() const { return StepLfoSteps::stepIndex (controlPanel.startSlider.getValue()); }
    int loopSize() const { return StepLfoSteps::stepIndex (controlPanel.sizeSlider.getValue()); }

    void layoutChildren() override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void handleAsyncUpdate() override;
    void updateColours() override { triggerAsyncUpdate(); }
    void deferredInit() override { stepPanel.deferredInit(); }
    void timerCallback (int timerId) override;
    void handleSaveChoice (int choice) override;
    void presetNameHook (const juce::String&) override {}
    void presetStateHook() override {}

    static constexpr int dimTimer = 0;

    ZelStepLfo_WaveSelectPanel2 palette;
    juce::Rectangle<int> stepArea, bottomBand, paletteBounds, stepPanelBounds, lockBounds, rateBounds, onOffBounds,
        controlBounds;
    juce::Random onOffRandom { 1 }, valueRandom { 1 };

protected:
    // Each randomise or clear starts the on/off draws from a fresh seed.
    virtual void seedOnOffGenerator() { onOffRandom.setSeedRandomly(); }

private:
    ModStepLfoData* data;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMod_StepLfoPanel)
};
