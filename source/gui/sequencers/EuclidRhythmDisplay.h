#pragma once

#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>
#include <vector>

class EuclidSeqData;

// The Euclid page's circle: the four tracks as concentric rings of step dots
// (pulses hollow, rests small and filled) with a white mark on each track's
// playing step. Shows whichever pattern came last: a track panel's preview
// of its knobs, or what the engine published. The picture is rendered into
// an image at the display's pixel density; paint only fills the background.
// Takes no mouse input. Message thread only.
class EuclidSeq_RhythmDispPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int trackCount = 4;
    static constexpr int collectTimer = 0;

    EuclidSeq_RhythmDispPanel (EuclidSeqData* data, juce::Value& currentStep);
    ~EuclidSeq_RhythmDispPanel() override;

    // A full picture (false), or the play marks of `step` over the last full one (true).
    void renderRhythm (bool withPlayPosition, int step);
    void setTrackPattern (int track, const std::vector<int>& pattern);
    void setTrackEnabled (int track, bool on);

    // Swaps in the patterns the engine published since the last call, if
    // any, and redraws; true when there were some. The timer calls it while
    // the display is showing.
    bool collectPublishedPatterns();

    // Ring geometry in device pixels, for a drawing area: the area of a track,
    // its ring, and the centre of step `step` of `steps` (step 0 at twelve
    // o'clock, the next ones clockwise).
    static juce::Rectangle<float> trackArea (juce::Rectangle<float> area, int track);
    static juce::Rectangle<float> ringBounds (juce::Rectangle<float> area, int track);
    static juce::Point<float> stepCentre (juce::Rectangle<float> area, int track, int step, int steps);

    // The diameters of the pattern dots and of the play marks on a pulse.
    float patternDotSize() const noexcept;
    float playDotSize() const noexcept;
    juce::Colour trackColour (int track) const;

    // The image the display shows now.
    const juce::Image& getShownImage() const noexcept { return shownImage; }

    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;
    void visibilityChanged() override { updateTimer(); }
    void parentHierarchyChanged() override { updateTimer(); }
    // Runs the collecting timer exactly while the display is showing.
    void updateTimer();

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    std::array<std::vector<int>, trackCount> patterns;
    std::array<bool, trackCount> trackEnabled { true, true, true, true };
    float ringAlpha = 1.0f;
    float dotSizeFactor = 0.021f;
    float displayScale = 1.0f;
    juce::Rectangle<float> drawArea;
    juce::Image baseImage;
    juce::DrawableImage imageView;

private:
    void show (const juce::Image& image);
    // The play marks of the step published now over the full picture; none
    // while no step plays (stopped).
    void markPlayingStep();
    // Lays the picture out at a density (device pixels per unit) and renders it.
    void renderAtScale (float scale);

    EuclidSeqData* seqData;
    juce::Value stepValue;
    juce::Image shownImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidSeq_RhythmDispPanel)
};
