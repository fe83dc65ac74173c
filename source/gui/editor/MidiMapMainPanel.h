#pragma once

#include "gui/editor/CcTablePanel.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/MenuPresetButtonLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The "Midi Map" section: which incoming notes transpose, select snapshots
// and trigger (a picture of three columns, drawn again after every change of
// the note map), the button that opens the "Midi Input Map" window, and the
// controller table box.
class ZelQuin2_MidiMapMainPanel : public ZelQuintara2_GuiBase,
                                  private juce::ValueTree::Listener
{
public:
    explicit ZelQuin2_MidiMapMainPanel (juce::ValueTree midiMapSettings);
    ~ZelQuin2_MidiMapMainPanel() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;
    void handleAsyncUpdate() override;

    // The three columns' values as the picture shows them.
    std::array<juce::String, 3> columnValues() const;
    void renderNoteMapImage();
    void openMapEditor();

    static constexpr const char* headings[3] = { "Midi Transpose", "Midi Snapshot", "Midi Trigger" };

    juce::Rectangle<int> pictureArea;
    std::array<juce::Rectangle<int>, 3> columns;
    juce::Image picture;
    // Device pixels per unit of the picture.
    float pictureScale = 1.0f;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    juce::SharedResourcePointer<ZelCLAF_MultilineLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_MidiMapButton> buttonLook;

public:
    juce::Label explanation;
    juce::TextButton mapEditorButton { "Map Editor" };
    CcTablePanel ccTable;

private:
    juce::ValueTree midiMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_MidiMapMainPanel)
};
