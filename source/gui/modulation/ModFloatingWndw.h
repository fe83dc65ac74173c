#pragma once

#include "gui/modulation/ModUnitEditor.h"

struct ModulationSettings;

// The content of the floating modulation window: the four unit editors as the
// pages of a tabbed component whose tab bar is never drawn, one shown at a
// time, framed in the shown unit's colour.
class ModFloatingWndw : public ZelQuintara2_GuiBase
{
public:
    static constexpr int numUnits = 4;
    static constexpr int reloadTimer = 0;

    explicit ModFloatingWndw (ModulationSettings& settings);
    ~ModFloatingWndw() override;

    void attachParameters (juce::AudioProcessorValueTreeState& state);
    // Shows only that unit's editor (0 to 3); every MPE page reloads its points.
    void showUnit (int unitIndex);
    int getShownUnit() const noexcept { return currentUnit; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    // The window is placed in the editor or taken out of it.
    void parentHierarchyChanged() override { followWindow(); }
    // Timer 0, started after a state load: every MPE page reloads its points once.
    void timerCallback (int timerId) override;

    juce::TabbedComponent pages { juce::TabbedButtonBar::TabsAtTop };
    juce::OwnedArray<ZelModUnitPanel> unitPanels;

private:
    void refreshMpePages();
    // Only the shown unit's LFO page, in an open window, keeps its phase moving.
    void followWindow();

    int currentUnit = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModFloatingWndw)
};
