#pragma once

#include "core/ModUnitLevels.h"
#include "gui/controls/FramePacedPoll.h"
#include "gui/modulation/MacroPanels.h"
#include "gui/modulation/ModUnitPanel.h"

// The modulation strip of the sequencer page: four unit strips, the four
// macro knobs and the four macro buttons. It shows the levels the
// modulation handler publishes, read on the display's frames every 40 ms
// while it is showing.
class ZelQuin2_ModMainPanel : public ZelQuintara2_GuiBase
{
public:
    ZelQuin2_ModMainPanel (juce::ValueTree uiState, ModUnitLevels& levels);
    ~ZelQuin2_ModMainPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateColourMode() override;
    // Reads the published levels once; what the poll does.
    void readLevels();
    void visibilityChanged() override { followShowing(); }
    void parentHierarchyChanged() override { followShowing(); }
    void restoreButtonModes() { macroButtons.restoreButtonModes(); }

    // The levels are read every livePeriodMs while they move; after
    // restTicks reads without a change, every restPeriodMs until one moves.
    static constexpr int livePeriodMs = 40, restPeriodMs = 200, restTicks = 25;
    int levelPeriod() const noexcept { return unchangedReads >= restTicks ? restPeriodMs : livePeriodMs; }

    juce::Array<juce::Rectangle<int>> unitBounds;
    juce::OwnedArray<ZelQuin2_ModUnitPanel> units;
    ZelQuin2_MacroKnobPanel macroKnobs;
    ZelQuin2_MacroButtonPanel macroButtons;
    FramePacedPoll levelPoll { *this, [this] { readLevels(); } };

private:
    void followShowing();
    void countAsReader (bool reads);

    ModUnitLevels& levels;
    bool countedAsReader = false;
    int unchangedReads = 0;
};
