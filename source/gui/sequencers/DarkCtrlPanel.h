#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/sequencers/EngineCtrlPanels.h"
#include "gui/theme/LabelLookAndFeels.h"

class ZelQuin2_SeqModeMainPanel;

// The Dark sequencer's control panel: a running direction and an octave for
// each half of the page (steps 1-8 and 9-16) in two framed groups, the shared
// knobs, the octave range of the page's pitch knobs, and a toggle that makes
// the mouse wheel snap those knobs to semitones.
class DarkSeq_CtrlPanel : public SeqCtrlPanelBase
{
public:
    DarkSeq_CtrlPanel();
    ~DarkSeq_CtrlPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state) override;
    void resized() override;

    // Hands the toggle (and with it the knob range) to both halves of the
    // Dark page of the sequencer-mode panel above; nothing without one.
    void applyPitchSnap();
    void applyPitchSnapTo (ZelQuin2_SeqModeMainPanel* seq);
    bool isPitchSnapOn() const { return pitchSnapButton.getToggleState(); }

    juce::Path framePath;

private:
    juce::SharedResourcePointer<ZelCLAF_ParamLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_MwSnapButton> snapLook;

public:
    DarkSeqDirTpButton direction1, direction2;
    juce::Label groupLabel1, groupLabel2;
    DarkSeqDirTpButton octave1, octave2;
    ZelModulatableKnob knobRange;
    MappableButton pitchSnapButton;
    juce::DrawablePath frames;

protected:
    void attachSelectors (juce::AudioProcessorValueTreeState&) override;
    void updateSelectorColours() override;

private:
    std::unique_ptr<PolledButtonAttachment> pitchSnapAttachment;
};
