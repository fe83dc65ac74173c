#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/MappableControls.h"
#include "gui/controls/ModKnobLookAndFeels.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/sequencers/RandomiseButton.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/NoteNames.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"

#include <vector>

// One Euclid track's row on the Euclid page (track index 0 to 3): power,
// steps, pulses, rotation, pitch (or, on tracks 2 to 4 in relative mode, the
// shift from track 1's pitch), velocity, gate, the pitch modulation range and
// the "R" button. As its Steps, Pulse and Rotate knobs move it hands the
// page's circle the pattern they make, computed by the engine's own rule.
// Message thread only.
class EuclidSeq_TrkCtrlPanel : public ZelQuintara2_GuiBase
{
public:
    // Left click randomises the track's rhythm; the right-click menu initialises it.
    class ZelRndRstButton : public SeqRandomiseButton
    {
    };

    explicit EuclidSeq_TrkCtrlPanel (int trackIndex);
    ~EuclidSeq_TrkCtrlPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updatePatternPreview();
    // 0 randomises, 1 initialises the track's steps, pulses and rotation, as one undo step.
    void requestRandomise (int mode);
    void refreshPitchKnob();
    // kind 0 the Velo knob, 1 the Gate knob: enabled exactly when mode is 1.
    void setStepControlEnabled (int kind, int mode);

    // The pattern the knob values give: steps and pulses as the parameters
    // hold them (0..15, shown plus one), rotation in steps. 1 pulse, 0 rest.
    static std::vector<int> patternFor (double steps, double pulses, double rotation);

    // The knobs' texts from a parameter value.
    static juce::String stepsText (double v);
    static juce::String rotateText (double v);
    static juce::String veloText (double v);
    static juce::String gateText (double v);
    static juce::String pitchShiftText (double v);
    // The note a pitch value plays through the scale map, or -1 for none.
    static int mappedNote (double v, const ScaleDisplayState* scale);
    juce::String pitchText (double v) const;

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    const int trackIndex;
    juce::DrawableImage background;
    MappableButton powerButton, relativeButton;
    ZelModulatableKnob stepsKnob, pulseKnob, rotateKnob, pitchKnob, velo, gate, pitchShiftKnob;
    juce::Label rangeLabel;
    ZelComboBox rangeBox { "Sets the range of the pitch modulation, 1~5 octave" };
    ZelRndRstButton randomiseButton;

    juce::Colour panelColour { 0xff202020 };
    juce::Image backgroundImage;
    // Device pixels per unit of the background picture.
    float pictureScale = 1.0f;
    juce::StringArray noteNames;

private:
    void renderBackground();
    void colourKnob (ZelModulatableKnob& knob, bool pitchShift);
    std::vector<ZelModulatableKnob*> knobs();
    juce::Colour trackColour() const { return theme->euclidTrack (colourMode, trackIndex); }
    juce::Colour trackOnColour() const { return (*theme)[216 + 8 * colourMode + trackIndex]; }

    juce::SharedResourcePointer<ZelCLAF_EuclidPowerButton> powerLook;
    juce::SharedResourcePointer<ZelCLAF_SeqCtrlKnob> knobLook;
    juce::SharedResourcePointer<ZelCLAF_EuclidModRangeLabel> rangeLabelLook;
    juce::SharedResourcePointer<ZelCLAF_SeqStepMenu> rangeBoxLook;
    juce::SharedResourcePointer<ZelCLAF_RcButton2> randomiseLook;
    juce::SharedResourcePointer<ZelCLAF_PitchRelativeButton> relativeLook;

    std::unique_ptr<PolledButtonAttachment> powerAttachment, relativeAttachment;
    std::unique_ptr<PolledComboBoxAttachment> rangeAttachment;
    juce::CriticalSection previewLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_TrkCtrlPanel)
};
