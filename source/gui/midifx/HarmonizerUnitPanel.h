#pragma once

#include "gui/midifx/HarmonizerVoiceStrip.h"
#include "gui/midifx/MidiFxPanelBase.h"

#include <array>

class MidiFxHarmonizerData;

// The rack unit of the Harmonizer (type 2): six voice strips, one under the
// other, each adding a note shifted by up to 36 semitones at a velocity
// relative to the incoming note's.
class ZelMidiFX_Harmonizer : public ZelMidiFxPanelBase
{
public:
    static constexpr int numVoices = 6;

    explicit ZelMidiFX_Harmonizer (MidiFxHarmonizerData& model);

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;

    std::array<HarmCtrlUnit2, numVoices> voices;

protected:
    void layoutBody() override;

private:
    MidiFxHarmonizerData& harmonizerData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_Harmonizer)
};
