#pragma once

#include "gui/controls/BareSlider.h"
#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/controls/ModSliderLookAndFeels.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"
#include "parameters/ParameterText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// The eight wave probabilities of a probability LFO as vertical bars with the
// waves' names under them. The bars take no mouse events of their own: the
// panel hands each press, and each drag position, to the bar under the
// pointer, so one drag paints values across several bars.
class ZelProbLFO_WaveProbSliderPanel : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numWaves = 8;

    explicit ZelProbLFO_WaveProbSliderPanel (int unitIndex);
    ~ZelProbLFO_WaveProbSliderPanel() override;

    // Binds bar k to "mod"N"_plfo_wp"(k + 1).
    void attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndex);

    // The bar whose bounds hold p (panel coordinates); none in a gap.
    juce::Slider* sliderAt (juce::Point<int> p);
    // Where a drag position acts: held inside the row of bars, and 2 pixels
    // above the bars' bottom.
    juce::Point<int> clampToBars (juce::Point<int> p) const;
    juce::Slider* getActiveSlider() const noexcept { return active; }

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::SharedResourcePointer<ZelMod2_CLAF_ProbLFO_ProbSlider> sliderLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_WaveformLabel> labelLook;
    std::array<BareSlider, numWaves> sliders;
    std::array<juce::Label, numWaves> labels;
    // One slider per LFO wave.
    const juce::StringArray& waveNames = ParameterText::namesOf (ParameterText::Format::lfoWave);

private:
    void release (const juce::MouseEvent& e);
    void pressAt (const juce::MouseEvent& e, juce::Point<int> p);

    juce::Slider* active = nullptr;
    juce::Rectangle<int> laidOutFor;
    juce::OwnedArray<PolledSliderAttachment> attachments;
};
