#pragma once

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/TargetKeyPicker.h"

#include <array>

class MidiFxNoteChanceData;

// The rack unit of the Note Chance effect (type 5): the chance with which a
// target note passes, the target pitch range (Hi and Lo) and the twelve
// target keys. A note is a target when it is in the range and its key is on.
class ZelMidiFX_TrigChance : public ZelMidiFxPanelBase
{
public:
    explicit ZelMidiFX_TrigChance (MidiFxNoteChanceData& model);

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;

    // 50%, 100%: the chance in whole percent.
    static juce::String chanceText (double value);
    // 127, 63, 0: the range limit as a note number, never 128.
    static juce::String rangeText (double value);

    juce::SharedResourcePointer<ZelCLAF_TwoLinesLabel> twoLinesLook;
    juce::SharedResourcePointer<ZelCLAF_MinMaxNumbBoxSlider> boxLook;
    ZelModulatableNumbBox chanceBox { "----", 2 };
    myMidiKeyComp keyPicker;
    juce::Label chanceLabel { {}, "Chance" }, targetKeysLabel { {}, "Target Keys" },
        rangeLabel { {}, "Target Pitch Range:" };
    std::array<ZelModulatableNumbBox, 2> rangeBoxes { ZelModulatableNumbBox { "----", 2 },
                                                      ZelModulatableNumbBox { "----", 2 } };
    std::array<juce::Label, 2> rangeLabels { juce::Label ({}, "Hi"), juce::Label ({}, "Lo") };

protected:
    void layoutBody() override;

private:
    void applyUnitColours();
    juce::Array<juce::Label*> labels();
    juce::Array<ZelModulatableNumbBox*> boxes();

    MidiFxNoteChanceData& chanceData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_TrigChance)
};
