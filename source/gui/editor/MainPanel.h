#pragma once

#include "gui/editor/BottomPanel.h"
#include "gui/editor/MenuPanel.h"
#include "gui/editor/SeqModeMainPanel.h"
#include "gui/editor/ZelBgComp.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/sequencers/StepRecPanel.h"
#include "gui/theme/NoteNames.h"
#include "gui/theme/ZelQuintara2_GuiBase.h"

#include <array>
#include <optional>

class ZelQuintara2AudioProcessor;

// The editor's content at the design size: the menu bar, the sequencer area,
// the bottom slot (the MIDI effects rack or the step-record panel) and the
// bottom bar; and the scale map that pitch controls name their notes by.
class ZelQuintara2_MainPanel : public ZelQuintara2_GuiBase, public ScaleDisplayOwner
{
public:
    ZelQuintara2_MainPanel (ZelQuintara2AudioProcessor& processor, juce::ValueTree uiState, int colourMode);
    ~ZelQuintara2_MainPanel() override;

    void resized() override;
    void layoutChildren() override;
    void updateColourMode() override;
    void timerCallback (int timerId) override;

    // After "Initialize All Param Values": the rack first, then this.
    void initialiseRack();
    void scheduleRefresh();
    // After a state load.
    void refreshAfterStateLoad();
    // Undo and Redo follow the undo history.
    void updateUndoRedo (bool canUndo, bool canRedo);

    ZelQuintara2_MenuPanel& getMenuBar() noexcept { return menuBar; }
    ZelQuintara2_BottomPanel& getBottomBar() noexcept { return bottomBar; }
    ZelMidiFX_MainPanel& getRackPanel() noexcept { return rackPanel; }
    ZelQuin2_StepRecPanel& getStepRecPanel() noexcept { return stepRecPanel; }
    ZelQuin2_SeqModeMainPanel* getSeqModePanel() noexcept { return seqModePanel.get(); }
    ZelBgComp& getBackground() noexcept { return background; }

    juce::Rectangle<int> menuArea, sequencerArea, slotArea;

    // The rack's two scale units each say what their scale is while it is in
    // force (in the rack and on) and withdraw it when it is not. The pages name
    // their pitches, from 100 ms on, by the scale that was said last among
    // those in force: one unit going off leaves the other's names standing.
    enum class ScaleUnit { scaler, scale2 };
    // Its nearest-pitch map, its root and whether the map is applied directly
    // (root shift).
    void scaleChanged (ScaleUnit unit, const std::array<int, 12>& table, int root, bool direct);
    void scaleWithdrawn (ScaleUnit unit);
    // The rack was cleared: no scale in force.
    void scalesCleared();

    const ScaleDisplayState& getScaleDisplayState() const override { return displayedScale; }

    // The scale in force: written only through the calls above, read on the
    // message thread.
    bool scaleDirect = false;
    int scaleRoot = 0;
    std::array<int, 12> scaleTable { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    static constexpr int noteNameTimer = 0;

private:
    ZelBgComp background { juce::Colour (0xff000000) };
    ZelMidiFX_MainPanel rackPanel;
    ZelQuintara2_BottomPanel bottomBar;
    ZelQuintara2_MenuPanel menuBar;
    ZelQuin2_StepRecPanel stepRecPanel;
    juce::ValueTree uiState;
    std::unique_ptr<ZelQuin2_SeqModeMainPanel> seqModePanel;
    std::array<std::optional<ScaleDisplayState>, 2> unitScales;
    ScaleUnit lastScaleUnit = ScaleUnit::scaler;
    ScaleDisplayState displayedScale;

    void showScaleInForce();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelQuintara2_MainPanel)
};
