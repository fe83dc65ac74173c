#pragma once

#include "gui/editor/SnapButtonBase.h"
#include "gui/editor/SnapChainerMainPanel.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The row of twelve snapshot buttons on "snapshot_snap", carried by a hidden
// slider: a click on an unlit button writes its index; any change of the
// parameter lights its button within 100 ms.
class SnapshotButton : public ZelQuintara2_GuiBase
{
public:
    SnapshotButton();
    ~SnapshotButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback (int timerId) override;
    void resized() override;
    void layoutChildren() override;
    void updateColourMode() override;

    int getCurrentIndex() const noexcept { return currentIndex; }
    std::vector<SnapButtonBase>& getButtons() noexcept { return buttons; }
    juce::Slider& getHiddenSlider() noexcept { return hiddenSlider; }

    static constexpr int tickTimer = 0;

private:
    juce::SharedResourcePointer<ZelCLAF_SeqDirButton> look;
    int currentIndex = 0;
    juce::Slider hiddenSlider;
    std::vector<SnapButtonBase> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotButton)
};

// The "Snap" section: the snapshot row, the MidiCtrl toggle with the keys
// that select snapshots, and the chainer.
class ZelQuin2_SnapMainPanel : public ZelQuintara2_GuiBase,
                               private juce::ValueTree::Listener
{
public:
    ZelQuin2_SnapMainPanel (juce::Value chainerPosition, juce::ValueTree midiMapSettings);
    ~ZelQuin2_SnapMainPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void resized() override;
    void updateColourMode() override;
    // "<first key> to <last key>" of the snapshot keys, named for the host;
    // "--------" while no key is mapped.
    void updateMappedNoteLabel();
    static juce::String mappedNoteText (const juce::var& firstKey);

private:
    juce::SharedResourcePointer<ZelCLAF_SnapButtonLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_MidiCtrlButton> midiCtrlLook;

public:
    SnapshotButton snapshotButtons;
    juce::Label titleLabel, mappedNoteLabel;
    juce::TextButton midiCtrlButton { "MidiCtrl" };
    ZelQuin2_SnapChainerMainPanel chainer;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { updateMappedNoteLabel(); }

    juce::ValueTree midiMap;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_SnapMainPanel)
};
