#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/modulation/MpePresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A modulation unit's MPE envelope page: the envelope area over a strip with
// the loop speed (a knob, or with Sync a menu of 28 note values), Sync, the
// preset bar and the edit buttons R (randomise), C (clear), < and > (shift).
class ZelMod2_MpePanel : public ZelMPE_PresetMenuHandler,
                         public ZelQuintara2_GuiBase
{
public:
    ZelMod2_MpePanel (ModMpeData& data, int unitIndex);
    ~ZelMod2_MpePanel() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state, int unitIndex);
    // Shows the points the unit's points tree holds.
    void refreshFromEngine();
    // The points, the preset name and the preset path into the unit's points tree.
    void writePanelState();

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void deferredInit() override { envPanel.deferredInit(); }
    void updateColours() override;
    void layoutChildren() override;
    void buttonClicked (juce::Button*) override;

    juce::SharedResourcePointer<ZelMod2_CLAF_PresetButton> editButtonLook;
    juce::SharedResourcePointer<ZelMod2_CLAF_ParamLabel> labelLook;
    juce::Rectangle<int> envelopeArea, editButtonAreas[4], editButtonArea, labelBox, speedBox, syncBox, presetBarBox;
    const juce::StringArray editButtonIds { "rnd", "rst", "left", "right" };
    juce::ValueTree pointsTree;
    juce::TextButton editButtons[4];
    juce::Label speedLabel;

private:
    void showSpeedControl();

    juce::OwnedArray<PolledSliderAttachment> sliderAttachments;
    juce::OwnedArray<PolledComboBoxAttachment> boxAttachments;
    juce::OwnedArray<PolledButtonAttachment> buttonAttachments;
    ModMpeData* mpeData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMod2_MpePanel)
};
