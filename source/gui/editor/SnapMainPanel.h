#pragma once

#include "gui/editor/PlaceholderPanel.h"
#include "gui/editor/SnapButtonBase.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The row of twelve snapshot buttons on "snapshot_snap".
class SnapshotButton : public ZelQuintara2_GuiBase
{
public:
    SnapshotButton();
    ~SnapshotButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void resized() override;
    void updateColourMode() override;
    void sliderValueChanged (juce::Slider*) override;

    int getCurrentIndex() const noexcept { return currentIndex; }
    std::vector<SnapButtonBase>& getButtons() noexcept { return buttons; }

private:
    void select (int index);

    juce::SharedResourcePointer<ZelCLAF_SeqDirButton> look;
    int currentIndex = 0;
    juce::Slider hiddenSlider;
    std::vector<SnapButtonBase> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

// The snapshot chainer, a placeholder until its step boxes come.
class ZelQuin2_SnapChainerMainPanel : public PlaceholderPanel
{
public:
    explicit ZelQuin2_SnapChainerMainPanel (juce::Value chainerPosition);
    ~ZelQuin2_SnapChainerMainPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;

    juce::TextButton onOffButton { "Chainer" };

private:
    juce::Value position;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> onOffAttachment;
};

// The "Pattern Snapshot" section: the snapshot row, the MidiCtrl toggle with
// the mapped snapshot keys, and the chainer.
class ZelQuin2_SnapMainPanel : public ZelQuintara2_GuiBase,
                               private juce::ValueTree::Listener
{
public:
    ZelQuin2_SnapMainPanel (juce::Value chainerPosition, juce::ValueTree midiMapSettings);
    ~ZelQuin2_SnapMainPanel() override;

    void resized() override;
    void updateColourMode() override;
    // "<first key> to <last key>" of the snapshot keys, named for the host.
    void updateMappedNoteLabel();

    SnapshotButton snapshotButtons;
    juce::TextButton midiCtrlButton { "MidiCtrl" };
    juce::Label titleLabel, mappedNoteLabel;
    ZelQuin2_SnapChainerMainPanel chainer;
    // Created by the sequencer-mode panel, owned here.
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> midiCtrlAttachment;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { updateMappedNoteLabel(); }

    juce::SharedResourcePointer<ZelCLAF_SnapButtonLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_MidiCtrlButton> midiCtrlLook;
    juce::ValueTree midiMap;
};
