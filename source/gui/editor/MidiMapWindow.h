#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/controls/ShowingTimerGate.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/editor/FloatingToolWindow.h"
#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"
#include "gui/theme/ZelCLAF_Base.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>

// The "Midi Input Map" window: a child of the editor while it is shown; its
// close button takes it out again and keeps every setting.
class MyDocumentWindowForMap : public FloatingToolWindow
{
public:
    MyDocumentWindowForMap();
    void closeButtonPressed() override;

private:
    juce::SharedResourcePointer<ZelCLAF_Base> baseLook;
};

// Chooses the keys of incoming MIDI that transpose (25 keys from a C), select
// snapshots (12 keys) and trigger the sequence (one key, global or this
// instance's own), on a picture of all 128 keys with brackets under the keys
// in use. The three global keys are settings ("midimap_tp", "midimap_snap",
// "midimap_trig"; 128 for none); the processor re-reads them on each change.
class ZelVesk2_MidiMapPanel : public ZelQuintara2_GuiBase
{
public:
    enum Function { transpose = 0, snapshot, trigger, numFunctions };
    static constexpr int noKeyId = 129;

    // Note names follow the host's octave convention, fixed at construction.
    explicit ZelVesk2_MidiMapPanel (juce::ValueTree midiMapSettings,
                                    juce::PluginHostType::HostType host = juce::PluginHostType().type);
    ~ZelVesk2_MidiMapPanel() override;

    // Binds the trigger-mode button and the local-note box.
    void attachTrigNoteMode (juce::AudioProcessorValueTreeState& state);
    void mapChoiceChanged (ZelComboBox& box);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The stored key of a function, or -1 when it uses none.
    int storedKey (Function f) const;
    // The key the trigger marker shows: the local note when the trigger is local.
    int shownTriggerKey() const;

    ZelComboBox& getChoiceBox (Function f) noexcept { return choiceBoxes[(size_t) f]; }
    const std::vector<int>& getNoteList (Function f) const noexcept { return noteLists[(size_t) f]; }
    juce::MidiKeyboardComponent& getKeyboard() noexcept { return keyboard; }

    // Marker boxes from the last paint, in the panel's coordinates (empty
    // when the function uses no key).
    juce::Rectangle<float> transposeMarker, snapshotMarker, triggerMarker;

    juce::TextButton trigModeButton;
    ZelComboBox localNoteBox;
    std::array<juce::Label, numFunctions> headings;

private:
    void showTriggerBox();
    float keyLeft (int note) const;

    juce::MidiKeyboardState keyboardState;
    juce::MidiKeyboardComponent keyboard { keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard };
    const std::unique_ptr<ShowingTimerGate> keyboardTimer = ShowingTimerGate::forKeyboard (keyboard);
    juce::SharedResourcePointer<ZelCLAF_ChoiseButton> choiceLook;
    juce::Rectangle<int> upperArea, lowerArea;
    juce::Rectangle<float> noteLabelStrip;
    std::array<ZelComboBox, numFunctions> choiceBoxes;
    std::array<std::vector<int>, numFunctions> noteLists;
    const std::array<juce::Identifier, numFunctions> settingNames { "midimap_tp", "midimap_snap", "midimap_trig" };
    const juce::Colour background { 0xff2e3d4a };
    juce::ValueTree midiMap;
    const juce::PluginHostType::HostType hostType;
    float keyWidth = 1.0f;
    std::unique_ptr<PolledButtonAttachment> trigModeAttachment;
    std::unique_ptr<PolledComboBoxAttachment> localNoteAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelVesk2_MidiMapPanel)
};
