#pragma once

#include "gui/editor/PlaceholderPanel.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"

// The MIDI map section, a placeholder until its keyboard picture comes: the
// keys in use, and the "Map Editor" button that opens the "Midi Input Map"
// window. An asynchronous update re-reads the keys.
class ZelQuin2_MidiMapMainPanel : public PlaceholderPanel
{
public:
    explicit ZelQuin2_MidiMapMainPanel (juce::ValueTree midiMapSettings);
    ~ZelQuin2_MidiMapMainPanel() override;

    void handleAsyncUpdate() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    juce::TextButton mapEditorButton { "Map Editor" };
    // The keys in use as the display shows them, one line a function.
    juce::StringArray shownRanges;

private:
    juce::SharedResourcePointer<ZelCLAF_MidiMapButton> buttonLook;
    juce::ValueTree midiMap;
};
