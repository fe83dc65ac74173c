#pragma once

#include "gui/editor/PlaceholderPanel.h"
#include "gui/modulation/LfoUnitPanel.h"
#include "gui/modulation/StepLfoPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

struct ModulationSettings;

// One unit's page of the modulation window: its modulator type, the LFO or
// step-LFO page while the type is one of those, and the MPE envelope points that a state load or an
// initialisation resets.
class ModUnitWindowPanel : public PlaceholderPanel
{
public:
    ModUnitWindowPanel (int unitIndex, ModLfoData& lfoData, ModStepLfoData& stepLfoData);
    ~ModUnitWindowPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void paint (juce::Graphics&) override;
    void resized() override;

    // The MPE envelope back to one point at (0, 1), named "init*".
    void initPoints() { ++pointResets; }
    // The MPE envelope re-read from the state tree.
    void refreshEnvelopePoints() { ++refreshCount; }

    const int unit;
    int pointResets = 0;
    juce::ComboBox typeBox;
    LfoUnitPanel lfoPanel;
    ZelMod_StepLfoPanel stepLfoPanel;

private:
    void showTypePage();

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> typeAttachment;
};

// The content of the floating modulation window: the four units' pages, one
// shown at a time.
class ModFloatingWndw : public ZelQuintara2_GuiBase
{
public:
    explicit ModFloatingWndw (ModulationSettings& settings);

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Shows only that unit's page (0 to 3) and refreshes it.
    void showUnit (int unitIndex);
    int getShownUnit() const noexcept { return shownUnit; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    // Timer 0: after a state load every unit re-reads its envelope points.
    void timerCallback (int timerId) override;

    static constexpr int reloadTimer = 0;
    juce::OwnedArray<ModUnitWindowPanel> unitPanels;

private:
    ModulationSettings& settings;
    int shownUnit = 0;
};
