#pragma once

#include "gui/midifx/CcControllerStrips.h"
#include "gui/midifx/CcPageButton.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/theme/TabLookAndFeel.h"

#include <array>

class MidiFxCcData;

// The rack unit of the Midi CC effect (type 8): eight controller streams on
// two pages of four ("Page 1" controllers 1 to 4, "Page 2" 5 to 8), switched
// by the page buttons at the top; the tab bar itself stays hidden.
class ZelMidiFX_CC : public ZelMidiFxPanelBase
{
public:
    explicit ZelMidiFX_CC (MidiFxCcData& model);
    ~ZelMidiFX_CC() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);

    void resetToDefaults() override;
    void restoreState (const juce::ValueTree& tree) override;
    void showPowerState (bool on) override;
    void updateColourMode() override;
    void resized() override;

    // Strip 0 to 7, controller index + 1.
    CcCtrlUnit& strip (int index) { return *pages[(size_t) (index / 4)]->ctrlUnits[(size_t) (index % 4)]; }

    juce::SharedResourcePointer<ZelCLAF_TabbedComp> tabLook;
    CcPageButton pageButton;
    std::array<std::unique_ptr<CcPageUnit>, 2> pages;
    juce::TabbedComponent pageTabs { juce::TabbedButtonBar::TabsAtBottom };

protected:
    void layoutBody() override;

private:
    MidiFxCcData& ccData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_CC)
};
