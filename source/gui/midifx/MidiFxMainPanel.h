#pragma once

#include "gui/editor/RecorderPanel.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

class MidiRecData;

// The frame of the MIDI effects rack in the editor's bottom slot, with the
// recorder panel at its right end. Until the rack's units exist it draws the
// rack's frame and answers the editor's rack calls with nothing.
class ZelMidiFX_MainPanel : public ZelQuintara2_GuiBase
{
public:
    ZelMidiFX_MainPanel (juce::AudioProcessorValueTreeState& state, MidiRecData* recorder);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;

    // Clears the rack unless its lock is on.
    virtual void initializeRackUnlessLocked() {}
    // Re-reads the rack after a state load.
    virtual void refreshFromState() {}

    ZelQuin2_RecorderPanel& getRecorderPanel() noexcept { return recorderPanel; }
    juce::Rectangle<int> getViewportArea() const noexcept { return viewportArea; }

private:
    ZelQuin2_RecorderPanel recorderPanel;
    juce::Rectangle<int> viewportArea;
    juce::Path rackFramePath, recorderFramePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_MainPanel)
};
