#pragma once

#include "gui/controls/PolledAttachments.h"
#include "gui/controls/ZelComboBox.h"
#include "gui/midifx/MidiCtrlRow.h"
#include "gui/theme/ComboBoxLookAndFeels.h"
#include "gui/theme/LabelLookAndFeels.h"

#include <array>
#include <memory>

// One controller of the Midi CC unit: the value knob with its two slots (it
// shows the controller value that will be sent), the target controller list
// ("----------" for none, then CC 0 to CC 127 in eight sub-menus) and the
// "Rng" and "Min" boxes. Controller n (1 to 8) binds "fx_ccctrl_val" n and
// "fx_ccctrl_target" n.
class CcCtrlUnit : public MidiCtrlUnit
{
public:
    explicit CcCtrlUnit (int index);
    ~CcCtrlUnit() override;

    // Names the knob and the IDs for controller index + 1.
    void setUnitIndex (int index);
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void resetToDefaults();
    void restoreState (const juce::ValueTree& tree);

    void resized() override;
    void updateColourMode() override;

    // The item ID of the target list at position k: "----------" is 0, the
    // item of controller c is c + 1; 0 when there is no such position.
    static int targetItemIdAt (int position) noexcept;

    juce::SharedResourcePointer<ZelCLAF_NumbLabel> numbLabelLook;
    juce::SharedResourcePointer<ZelCLAF_CcMenu> menuLook;
    ZelComboBox targetBox { "Set the target cc number." };
    juce::StringArray paramIds;

private:
    void applyTargetColours();

    std::unique_ptr<PolledComboBoxAttachment> targetAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcCtrlUnit)
};

// One page of the Midi CC unit: four controller strips side by side.
class CcPageUnit : public ZelQuintara2_GuiBase
{
public:
    explicit CcPageUnit (int page);

    // Page p holds the controllers 4p + 1 to 4p + 4.
    void setPageIndex (int page);

    void resized() override;
    void paint (juce::Graphics&) override;
    void updateColourMode() override;

    int pageIndex = 0;
    std::array<std::unique_ptr<CcCtrlUnit>, 4> ctrlUnits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CcPageUnit)
};
