#pragma once

#include "gui/controls/MappableControls.h"
#include "gui/controls/ModulatableKnob.h"
#include "gui/controls/PolledAttachments.h"
#include "gui/midifx/MapEditor.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/theme/ChoiceScaleButtonLookAndFeels.h"

class MidiFxScaleData;

// The rack unit of the Scale effect (type 3): the scale-map grid, the arrows
// that step through the scale presets, the root's name, the modulatable Root
// knob and the Root Shift toggle. The title names the scale preset last loaded.
class ZelMidiFX_Scaler : public ZelMidiFxPanelBase
{
public:
    // scaleTree holds "scale_map".
    ZelMidiFX_Scaler (juce::ValueTree scaleTree, MidiFxScaleData& model);
    ~ZelMidiFX_Scaler() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void setTitleText (const juce::String& text) { titleLabel.setText (text, juce::dontSendNotification); }
    // The root key 0 to 11 the knob stands at.
    int rootKey() const { return juce::jlimit (0, 11, (int) rootKnob.knob.getValue()); }

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;
    void visibilityChanged() override { mapEditor.publishScaleMap(); }

    juce::SharedResourcePointer<ZelCLAF_NumbLabel> rootLook;
    juce::SharedResourcePointer<ZelCLAF_RootShiftButton> shiftLook;
    juce::SharedResourcePointer<ZelCLAF_ArrowButton> arrowLook;

    MapEditor mapEditor;
    juce::Label rootLabel;
    ZelModulatableKnob rootKnob;
    MappableButton shiftButton;
    juce::TextButton previousButton { "<" }, nextButton { ">" };
    const juce::StringArray keyNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

protected:
    void layoutBody() override;

private:
    void showRoot();

    std::unique_ptr<PolledButtonAttachment> shiftAttachment;
    MidiFxScaleData& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_Scaler)
};
