#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/sequencers/EuclidRhythmDisplay.h"
#include "gui/sequencers/EuclidTrackPanel.h"

class EuclidSeqData;

// The Euclid page: the four track rows on the left and the rhythm circle on
// the right, which lets clicks through. It relays the rows' patterns and
// power states to the circle.
class ZelQuin2_EuclidPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuin2_EuclidPanel (EuclidSeqData& source, juce::Value& currentStep);
    ~ZelQuin2_EuclidPanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Redraws the Pitch knobs' note names.
    void refreshTracks();
    // kind 0 the Velo knobs, 1 the Gate knobs: enabled exactly when mode is 1.
    void setStepControlEnabled (int kind, int mode);
    void setTrackPattern (int track, const std::vector<int>& pattern);
    void setTrackEnabled (int track, bool on);

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;
    void visibilityChanged() override { rhythmDisplay.updateTimer(); }

    EuclidSeq_RhythmDispPanel rhythmDisplay;
    juce::OwnedArray<EuclidSeq_TrkCtrlPanel> tracks;
    int refreshCount = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_EuclidPanel)
};
