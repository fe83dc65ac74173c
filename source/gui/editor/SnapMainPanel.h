#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/controls/RadioSelector.h"
#include "gui/editor/SnapButtonBase.h"
#include "gui/editor/SnapChainerMainPanel.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// The row of twelve snapshot buttons on "snapshot_snap": a click on an unlit
// button writes its index; any change of the parameter lights its button
// within 100 ms. Every button learns the selection's parameter.
class SnapshotButton : public ZelRadioSelector
{
public:
    SnapshotButton();
    ~SnapshotButton() override;

    void resized() override;
    void layoutChildren() override;

    int getCurrentIndex() const noexcept { return getSelectedIndex(); }
    std::vector<SnapButtonBase>& getButtons() noexcept { return buttons; }

protected:
    void setButtonLearnId (juce::Button& button, const juce::String& parameterId) override;

private:
    std::vector<SnapButtonBase> buttons;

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
    std::unique_ptr<PolledButtonAttachment> midiCtrlAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_SnapMainPanel)
};
