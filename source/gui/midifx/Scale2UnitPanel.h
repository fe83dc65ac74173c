#pragma once

#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/ScaleKeyEditor.h"

class MidiFxScale2Data;

// The rack unit of the second scaler (type 9): its body is the key editor.
// Its presets carry the twelve scale keys; loading one keeps the current
// root and root shift.
class ZelMidiFX_Scaler3 : public ZelMidiFxPanelBase
{
public:
    ZelMidiFX_Scaler3 (MidiFxScale2Data& model, juce::ValueTree keyTree, juce::UndoManager* undoManager);

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void appendStateTo (juce::ValueTree& parent) override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& presetName) override;
    void updateColourMode() override;

    // The unit menu without its "Preset" submenu, and the preset files alone.
    void showCommandMenu (juce::Component& at) { showUnitMenu (at, false, true); }
    void showPresetListMenu (juce::Component& at) { showUnitMenu (at, true, false); }

    ScaleType1Panel keyEditor;

protected:
    void layoutBody() override;

private:
    MidiFxScale2Data& scaleModel;
    juce::ValueTree scaleKeyTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_Scaler3)
};
