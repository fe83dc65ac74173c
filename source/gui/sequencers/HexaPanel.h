#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/sequencers/HexaHexagonPanel.h"
#include "gui/sequencers/HexaWeightRows.h"

// The Hexa page: the three weight rows over the three probability boxes on
// the left, the hexagon of pitch knobs on the right, two thin lines between.
class ZelQuin2_HexaPanel : public ZelQuintara2_GuiBase
{
public:
    explicit ZelQuin2_HexaPanel (juce::Value& currentStep);

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updatePitchNoteNames() { hexagon.updatePitchNoteNames(); }

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    juce::Path backdropPath;
    juce::Colour lineColour { 0xff202020 };
    HexaSeq_MSlider stepActionRow { 5, 0 };
    HexaSeq_MSlider centerStepActionRow { 7, 1 };
    HexaSeq_MSlider stepOctaveRow { 5, 2 };
    HexaSeq_HexaPanel hexagon;
    HexaSeq_NumbBox triggerProb { "Trigger Prob", "Set the trigger probability value, 0~100%" };
    HexaSeq_NumbBox slurProb { "Slur/Tie Prob", "Set the slur/tie probability value, 0~100%" };
    HexaSeq_NumbBox accentProb { "Accent Prob", "Set the accent probability value, 0~100%" };
    juce::DrawablePath backdrop;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuin2_HexaPanel)
};
