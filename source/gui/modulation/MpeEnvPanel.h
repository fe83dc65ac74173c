#pragma once

#include "gui/controls/ModLabelLookAndFeels.h"
#include "gui/modulation/MpeEnvPointsControlField.h"

// A thin bar whose filled length shows where the engine is in the envelope.
class ZelMPE_PosBar : public ZelQuintara2_GuiBase
{
public:
    ZelMPE_PosBar();

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override { updatePolling(); }
    void parentHierarchyChanged() override { updatePolling(); }
    void timerCallback (int timerId) override;
    // Polls the position every 40 ms while the bar is showing, and only then.
    void updatePolling();
    // Takes the position the engine published last.
    void readPosition();

    float position = 0.0f;
    juce::Rectangle<float> barArea;
    juce::Value positionValue;
    juce::Colour barColour;
};

// The envelope area of the MPE panel: the point editor, the position bar
// above it and two help texts below it.
class ZelMPE_EnvPanel : public ZelQuintara2_GuiBase
{
public:
    ZelMPE_EnvPanel (ModMpeData& data, int unitIndex);

    // The unit's points tree rewritten from the points, as an element with
    // the preset name.
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& presetName);
    void shiftPoints (bool right) { pointsField.shiftPoints (right); }

    void paint (juce::Graphics&) override;
    void resized() override { layoutChildren(); }
    void layoutChildren() override;
    void updateColours() override;

    juce::SharedResourcePointer<ZelMod2_CLAF_DescriptLabel> labelLook;
    ZelMPE_EnvPointsControlField pointsField;
    juce::Label addHint, editHint;
    ZelMPE_PosBar positionBar;
    juce::Rectangle<int> fieldArea, barBox, addHintArea, editHintArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMPE_EnvPanel)
};
