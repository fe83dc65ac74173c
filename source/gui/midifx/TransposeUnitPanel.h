#pragma once

#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/TransposeKeyboard.h"

class MidiFxTranspData;

// The rack unit of the Transpose effect (type 1): a modulatable knob for the
// transposition (-12 to +12 semitones) with its value beside it, a 25-key
// keyboard whose keys choose it directly, and the "MidiCtrl" toggle that lets
// incoming notes choose it, with the range of those notes while it is on.
class ZelMidiFX_Transp : public ZelMidiFxPanelBase,
                         private juce::ValueTree::Listener
{
public:
    // settingsTree holds the note map ("midimap_tp").
    ZelMidiFX_Transp (MidiFxTranspData& model, juce::ValueTree settingsTree);
    ~ZelMidiFX_Transp() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateMidiMapLabel();

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;

    void sliderValueChanged (juce::Slider*) override;
    void handleAsyncUpdate() override;

    juce::SharedResourcePointer<ZelCLAF_TpLabel> valueLook;
    juce::SharedResourcePointer<ZelCLAF_MidiCtrlButton> midiCtrlLook;
    juce::SharedResourcePointer<ZelCLAF_SnapButtonLabel> rangeLook;

    ZelModulatableKnob transposeKnob;
    juce::Label valueLabel;
    myMidiKeyComp2 keyboard;
    juce::TextButton midiCtrlButton { "MidiCtrl" };
    juce::Label rangeLabel { {}, "--------" };

protected:
    void layoutBody() override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void applyLabelColours();

    MidiFxTranspData& model;
    juce::ValueTree settingsTree;
    std::unique_ptr<PolledButtonAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_Transp)
};
