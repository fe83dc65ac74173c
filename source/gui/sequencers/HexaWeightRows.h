#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/FxKnob.h"
#include "gui/controls/FxModKnob.h"
#include "gui/controls/LinearSliderLookAndFeels.h"
#include "gui/controls/ModulatableNumbBox.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/theme/GraphicLabelLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"

#include <array>

// One row of Hexa weights: a title and five or seven columns, each a bar
// with a label and one modulation knob under it. The bars take no mouse
// input of their own: the row hands a press to the bar under the pointer and
// carries a drag across the bars by the pointer's x, so one stroke paints a
// shape. Row types: 0 Step Action, 1 Center Step Action, 2 Step Octave.
class HexaSeq_MSlider : public ZelQuintara2_GuiBase
{
public:
    static constexpr int maxColumns = 7;

    HexaSeq_MSlider (int columns, int rowType);
    ~HexaSeq_MSlider() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // The parameter ID of column i (0-based).
    juce::String parameterId (int column) const;
    // The bar whose column holds the point, or null.
    FxKnob* sliderAt (juce::Point<int> p);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    const int columnCount, rowType;
    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Label title;
    std::array<juce::Label, maxColumns> labels;
    std::array<FxKnob, maxColumns> sliders;
    std::array<FxModKnob, maxColumns> modKnobs;
    FxKnob* currentSlider = nullptr;
    int dragY = 0, sliderTop = 0, leftDragX = 0, rightDragX = 0;

private:
    // The event as the bar sees it at (x, y - sliderTop).
    juce::MouseEvent forBar (const juce::MouseEvent& e, FxKnob& bar) const;

    juce::SharedResourcePointer<ZelCLAF_ProbLFO_ProbSlider> sliderLook;
    juce::SharedResourcePointer<ZelCLAF_HexaMsliderLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_SecLabel3> titleLook;
    juce::OwnedArray<PolledSliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexaSeq_MSlider)
};

// A titled probability box with two modulation slots.
class HexaSeq_NumbBox : public ZelQuintara2_GuiBase
{
public:
    HexaSeq_NumbBox (const juce::String& title, const juce::String& tooltip);
    ~HexaSeq_NumbBox() override;

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    juce::Label titleLabel;
    ZelModulatableNumbBox box { "----", 2 };

private:
    juce::SharedResourcePointer<ZelCLAF_SecLabel3> titleLook;
};
