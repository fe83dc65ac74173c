#pragma once

#include "gui/controls/ModulatableKnob.h"
#include "gui/midifx/MidiFxPanelBase.h"

class MidiFxOctData;

// The rack unit of the Octave effect (type 0): a modulatable knob that shifts
// notes by -2 to +2 octaves and, below it, the shift as text ("+1 oct").
class ZelMidiFX_Oct : public ZelMidiFxPanelBase
{
public:
    explicit ZelMidiFX_Oct (MidiFxOctData& model);
    ~ZelMidiFX_Oct() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;

    juce::SharedResourcePointer<ZelCLAF_OctLabel> readoutLook;
    ZelModulatableKnob knob;
    juce::Label readout;

protected:
    void layoutBody() override;

private:
    MidiFxOctData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_Oct)
};
