#pragma once

#include "gui/editor/PlaceholderPanel.h"
#include "gui/theme/LabelLookAndFeels.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ZelQuin2_SeqModeMainPanel;

// The MIDI trigger section, a placeholder until its mode controls come: the
// trigger's on/off switch and the key that triggers.
class ZelQuin2_MidiTrigMainPanel : public PlaceholderPanel
{
public:
    ZelQuin2_MidiTrigMainPanel (juce::ValueTree midiMapSettings, ZelQuin2_SeqModeMainPanel* owner);
    ~ZelQuin2_MidiTrigMainPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Shows the trigger key: this instance's own key when it is local, else
    // "midimap_trig" (129 or anything outside 0..127: none).
    void refreshTrigNote();
    void resized() override;
    void updateColourMode() override;

    juce::TextButton onOffButton { "Trigger" };
    juce::Label trigNoteLabel;

private:
    juce::SharedResourcePointer<ZelCLAF_MidiTrigLabel> labelLook;
    juce::ValueTree midiMap;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> onOffAttachment;
};
