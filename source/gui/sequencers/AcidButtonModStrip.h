#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/sequencers/StepColumns.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>

// The modulation slots of one Acid step's octave ("Oct"), accent ("Acc"),
// slide ("Sld") and trigger ("Prob", the slots of seq_on) values.
class AcidSeq_ButtonModUnit : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numRows = 4;
    static const char* const rowLabels[numRows];
    static const char* const rowPrefixes[numRows];

    AcidSeq_ButtonModUnit();
    ~AcidSeq_ButtonModUnit() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int step);

    void paint (juce::Graphics& g) override { g.fillAll (backgroundColour); }
    void resized() override;
    void updateColourMode() override;

private:
    juce::SharedResourcePointer<ZelCLAF_ButtonModLabel> labelLook;

public:
    juce::Array<juce::Rectangle<int>> labelRects, slotRects;
    std::array<juce::Label, numRows> labels;
    std::array<ZelPairOfModKnobs, numRows> pairs;
};

// The sixteen units, one per step column. A page shift leaves it alone: the
// slots stay with their step numbers.
class AcidSeq_ButtonModx16Panel : public ZelQuintara2_GuiBase
{
public:
    AcidSeq_ButtonModx16Panel();

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void paint (juce::Graphics& g) override { g.fillAll (backgroundColour); }
    void resized() override;
    void updateColourMode() override;

    juce::Array<juce::Rectangle<int>> columnRects;
    juce::Array<juce::Rectangle<int>> unitRects;
    std::array<AcidSeq_ButtonModUnit, StepColumns::numSteps> units;
};
