#pragma once

#include "gui/midifx/MidiCtrlRow.h"
#include "gui/midifx/MidiFxPanelBase.h"

class MidiFxMidiCtrlData;

// The rack unit of the Midi Ctrl effect (type 7): the mod wheel, pitch bend
// and aftertouch rows side by side, each sent on the plug-in's channel.
class ZelMidiFX_MidiCtrl : public ZelMidiFxPanelBase
{
public:
    explicit ZelMidiFX_MidiCtrl (MidiFxMidiCtrlData& model);
    ~ZelMidiFX_MidiCtrl() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;

    MidiCtrlUnit modWheelRow { "MW" }, pitchBendRow { "PB" }, aftertouchRow { "AT" };
    // MW, PB, AT in their order on screen.
    MidiCtrlUnit* const rows[3] = { &modWheelRow, &pitchBendRow, &aftertouchRow };

protected:
    void layoutBody() override;

private:
    MidiFxMidiCtrlData& midiCtrlData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_MidiCtrl)
};
