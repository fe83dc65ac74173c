#pragma once

#include "gui/controls/ModulatableNumbBox.h"
#include "gui/controls/NumberBoxLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

// One voice of the Harmonizer unit: its number, the pitch shift ("P") and the
// velocity ratio ("V"), each a number box with two modulation slots, bound to
// "fx_harm_pshift" and "fx_harm_vel" followed by the voice number.
class HarmCtrlUnit2 : public ZelQuintara2_GuiBase
{
public:
    HarmCtrlUnit2();
    ~HarmCtrlUnit2() override;

    // 0 to 5: the label and the ten parameter IDs of voice index + 1.
    void setVoiceIndex (int index);
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // The voice's properties that the tree holds; absent ones change nothing.
    void restoreState (const juce::ValueTree& tree);

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    // +12st, -7st, 0st: the whole semitones with the sign of a raise.
    static juce::String pitchShiftText (double value);
    // 100%, 55%: the ratio in whole percent, rounded down.
    static juce::String veloRatioText (double value);

    int getVoiceIndex() const noexcept { return voiceIndex; }
    const juce::StringArray& getParameterIds() const noexcept { return parameterIds; }

    juce::SharedResourcePointer<ZelCLAF_NumbLabel> labelLook;
    juce::SharedResourcePointer<ZelCLAF_MinMaxNumbBoxSlider> boxLook;
    juce::Label indexLabel { {}, "1" }, pitchLabel { {}, "P" }, veloLabel { {}, "V" };
    ZelModulatableNumbBox pitchShift { "PitchShift", 2 }, veloRatio { "VeloRatio", 2 };

private:
    int voiceIndex = 0;
    // Pitch shift, then velocity: the value, "_moddep1", "_moddep2", "_modsrc1", "_modsrc2".
    juce::StringArray parameterIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HarmCtrlUnit2)
};
