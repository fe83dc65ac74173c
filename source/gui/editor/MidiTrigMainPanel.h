#pragma once

#include "gui/controls/MappableControls.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/controls/RadioSelector.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/PowerLockButtonLookAndFeels.h"
#include "gui/theme/SeqControlButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class ZelQuin2_SeqModeMainPanel;

// "Mode1" to "Mode3" on "miditrig_mode": a click on an unlit button writes
// its index, a change of the parameter lights its button within 100 ms.
class MidiTrigModeButton : public ZelRadioSelector
{
public:
    static constexpr int numModes = 3;

    MidiTrigModeButton();

    void resized() override;

    MappableButton& getModeButton (int index) const { return static_cast<MappableButton&> (getButton (index)); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrigModeButton)
};

// The "Trig Mode" section: the MIDI trigger's on/off switch and lock, the
// trigger key, and the three modes with what each does.
class ZelQuin2_MidiTrigMainPanel : public ZelQuintara2_GuiBase,
                                   private juce::ValueTree::Listener
{
public:
    ZelQuin2_MidiTrigMainPanel (juce::ValueTree midiMapSettings, ZelQuin2_SeqModeMainPanel* owner);
    ~ZelQuin2_MidiTrigMainPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Shows the trigger key: this instance's own key when it is local, else
    // "midimap_trig" ("--" for anything outside 0..127).
    void refreshTrigNote();
    void resized() override;
    void updateColourMode() override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { refreshTrigNote(); }

    juce::SharedResourcePointer<ZelCLAF_SnapButtonLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_EuclidPowerButton> powerLook;
    juce::SharedResourcePointer<ZelCLAF_LockButton2> lockLook;
    juce::SharedResourcePointer<ZelCLAF_MidiTrigLabel> descriptionLook;

public:
    juce::Label title { {}, "Midi Trigger" }, caption { {}, "Trig Note" }, trigNoteLabel { {}, "--" };
    MappableButton powerButton;
    juce::TextButton lockButton { "Lock" };
    MidiTrigModeButton modeSelector;
    std::array<juce::Label, 3> descriptions;

private:
    juce::ValueTree midiMap;
    ZelQuin2_SeqModeMainPanel* owner = nullptr;
    std::unique_ptr<PolledButtonAttachment> powerAttachment, lockAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_MidiTrigMainPanel)
};
