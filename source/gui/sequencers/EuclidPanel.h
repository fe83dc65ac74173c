#pragma once

#include "gui/editor/PlaceholderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class EuclidSeqData;

// The Euclid page's rhythm display; it takes no mouse clicks.
class EuclidSeq_RhythmDispPanel : public PlaceholderPanel
{
public:
    EuclidSeq_RhythmDispPanel (EuclidSeqData& source, juce::Value currentStep);

private:
    EuclidSeqData& source;
    juce::Value currentStep;
};

// The controls of one Euclid track (0 to 3), with its velocity and gate.
class EuclidSeq_TrkCtrlPanel : public PlaceholderPanel
{
public:
    explicit EuclidSeq_TrkCtrlPanel (int trackIndex);

    void attachParameters (juce::AudioProcessorValueTreeState&) {}
    void resized() override;

    const int track;
    ControlPlaceholder velo, gate;
};

// The Euclid page: the rhythm display and the four track panels.
class ZelQuin2_EuclidPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuin2_EuclidPanel (EuclidSeqData& source, juce::Value currentStep);

    void resized() override;
    void updateColourMode() override;
    // Repaints the four track panels (their note names follow the scale map).
    void refreshTracks();

    EuclidSeq_RhythmDispPanel rhythmDisplay;
    juce::OwnedArray<EuclidSeq_TrkCtrlPanel> tracks;
    int refreshCount = 0;
};
