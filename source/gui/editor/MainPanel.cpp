/*
 * Builds and places the editor's content, and keeps the pages' note names in step with the scale
 * in force. The rack's scale reports arrive through scaleChanged, scaleWithdrawn and scalesCleared
 * and are held per unit; showScaleInForce picks one of them and starts a one-shot timer, whose
 * callback has the visible page rename its notes. The layout depends on the tree's "bottompanel"
 * and on whether the step-record panel is a child at that moment, so a change to either needs a
 * new layout pass.
 */
#include "gui/editor/MainPanel.h"

#include "core/EffectAndModulationModels.h"
#include "core/PluginProcessor.h"
#include "core/SequencerBlocks.h"
#include "gui/editor/EditorGeometry.h"
#include "gui/editor/PluginEditor.h"

namespace
{
RackUnitSources rackSourcesOf (ZelQuintara2AudioProcessor& p)
{
    // The braces fill by position, so this order has to follow the members of RackUnitSources.
    return { p.getValueTreeState(), p.getUndoManager(), p.getMidiFx(), p.getScaleTree(), p.getVeloCurveTree(),
             p.getScale2Tree(), p.midiMapTree };
}
} // namespace

ZelQuintara2_MainPanel::ZelQuintara2_MainPanel (ZelQuintara2AudioProcessor& processor, juce::ValueTree state,
                                                int mode)
    : rackPanel (rackSourcesOf (processor), processor.getMidiFxTree(), &processor.getMidiFx().rec), menuBar (state),
      stepRecPanel (processor.keyboardState), uiState (state)
{
    setName ("mainpanel");
    colourMode = mode;
    background.setOpaque (true);
    // Its backdrop covers it whole, so the editor's backdrop behind it is
    // not painted as well.
    setOpaque (true);

    addAndMakeVisible (rackPanel);
    addAndMakeVisible (bottomBar);
    bottomBar.attachSyncToggle (processor.getValueTreeState(), "seq_clkstrthostsync");
    addAndMakeVisible (menuBar);
    menuBar.referPresetName (processor.presetNameValue);
    // The bar's own constructor set Thru from the tree's "midithru"; the processor's flag replaces
    // that here.
    menuBar.showThruState (processor.midiThruEnabled.load());
    bottomBar.updateColours();

    seqModePanel = std::make_unique<ZelQuin2_SeqModeMainPanel> (
        processor.getValueTreeState(), uiState, mode, processor.stepPositionValue, processor.chainerPositionValue,
        processor.getSequencers().euclid, processor.getModulation(), processor.modUnitLevels, processor.midiMapTree);
    addAndMakeVisible (*seqModePanel);
    addAndMakeVisible (background);
    background.toBack();
}

ZelQuintara2_MainPanel::~ZelQuintara2_MainPanel()
{
    // The page panel is destroyed here rather than with the members: displayedScale is declared
    // after it and would otherwise be gone first, while getScaleDisplayState still hands out a
    // reference to it.
    stopTimer (noteNameTimer);
    seqModePanel.reset();
}

void ZelQuintara2_MainPanel::resized()
{
    layoutChildren();
}

void ZelQuintara2_MainPanel::layoutChildren()
{
    setLayoutAreaFromBounds();
    const int W = getWidth(), H = getHeight();
    background.setBounds (0, 0, W, H);

    const bool shown = EditorGeometry::isBottomShown (uiState.getProperty ("bottompanel"));
    bottomBar.setVisible (shown);
    bottomBar.setEnabled (shown);
    rackPanel.setVisible (shown);

    // The step-record panel is a child only while step recording is on, and
    // shows only with the bottom area: hidden, it would keep its last bounds
    // below the sequencer area.
    const bool stepRecording = stepRecPanel.getParentComponent() == this;
    if (stepRecording)
        stepRecPanel.setVisible (shown);

    if (shown)
    {
        // Each height is cut from what the previous ones left, so rounding never pushes a part
        // past the bottom. With H = 600 the menu gets 22, the sequencer 385 of the remaining 578,
        // the slot 173 of the last 193 and the bar 19, with one pixel left free.
        const int l = juce::jmin (H, (int) ((float) H * 0.0379f));
        const int m = juce::jmin (H - l, (int) ((float) (H - l) * 0.667f));
        const int r = H - l - m;
        const int o = juce::jmin (r, (int) ((float) r * 0.9f));
        menuArea = { 0, 0, W, l };
        sequencerArea = { 0, l, W, m };
        slotArea = { 0, l + m, W, o };
        bottomBar.setBounds (0, l + m + o, W, juce::jmax (r - o - 1, 0));

        if (stepRecording)
            stepRecPanel.setBounds (slotArea);
        else
            rackPanel.setBounds (slotArea);
    }
    else
    {
        const int l = juce::jmin (H, (int) ((float) H * 0.053439f));
        menuArea = { 0, 0, W, l };
        sequencerArea = { 0, l, W, juce::jmin (H - l, (int) ((float) (H - l) * 0.983f)) };
        slotArea = {};
    }

    menuBar.setBounds (0, 1, W, juce::jmax (0, menuArea.getHeight() - 1));

    if (seqModePanel != nullptr)
        seqModePanel->setBounds (sequencerArea);
}

void ZelQuintara2_MainPanel::updateColourMode()
{
    background.setColour (themeColour (1));

    for (ZelQuintara2_GuiBase* child : { static_cast<ZelQuintara2_GuiBase*> (&menuBar),
                                         static_cast<ZelQuintara2_GuiBase*> (&rackPanel),
                                         static_cast<ZelQuintara2_GuiBase*> (&bottomBar),
                                         static_cast<ZelQuintara2_GuiBase*> (seqModePanel.get()) })
    {
        if (child != nullptr)
        {
            // The mode is copied first, because each child's updateColourMode works from its own
            // colourMode.
            child->colourMode = colourMode;
            child->updateColourMode();
        }
    }

    repaint();
}

void ZelQuintara2_MainPanel::timerCallback (int timerId)
{
    if (timerId != noteNameTimer)
        return;

    // Stopped at once, so each start gives a single refresh.
    stopTimer (noteNameTimer);

    if (seqModePanel != nullptr)
        seqModePanel->refreshVisiblePageNoteNames();
}

void ZelQuintara2_MainPanel::scaleChanged (ScaleUnit unit, const std::array<int, 12>& table, int root, bool direct)
{
    // A unit that says again what it showed is not the one set last.
    auto& shown = unitScales[(size_t) unit];
    // Returning before lastScaleUnit is written matters: if scale2 was set after scaler and scaler
    // then repeats itself, the names stay with scale2.
    if (shown.has_value() && shown->direct == direct && shown->root == root && shown->table == table)
        return;

    shown = ScaleDisplayState { direct, root, table };
    lastScaleUnit = unit;
    showScaleInForce();
}

void ZelQuintara2_MainPanel::scaleWithdrawn (ScaleUnit unit)
{
    unitScales[(size_t) unit].reset();
    showScaleInForce();
}

void ZelQuintara2_MainPanel::scalesCleared()
{
    for (auto& s : unitScales)
        s.reset();
    showScaleInForce();
}

void ZelQuintara2_MainPanel::showScaleInForce()
{
    const auto last = (size_t) lastScaleUnit;
    const auto& other = unitScales[1 - last];
    // The unit set last wins, then the other one, then a default state. If scaler has root 2 and
    // scale2 then reports root 5, root 5 shows; once scale2 withdraws, root 2 comes back.
    displayedScale = unitScales[last].value_or (other.value_or (ScaleDisplayState {}));

    scaleTable = displayedScale.table;
    scaleRoot = displayedScale.root;
    scaleDirect = displayedScale.direct;
    // Starting a running timer resets its countdown, so a burst of scale changes ends in one
    // renaming, 100 ms after the last.
    startTimer (noteNameTimer, 100);
}

void ZelQuintara2_MainPanel::initialiseRack()
{
    rackPanel.initializeRackUnlessLocked();
    // Drops a renaming that clearing the rack may have started. scheduleRefresh has to come
    // afterwards, or its own 10 ms start would be cancelled here.
    stopTimer (noteNameTimer);
}

void ZelQuintara2_MainPanel::scheduleRefresh()
{
    if (seqModePanel != nullptr)
        seqModePanel->resetEnvelopePoints();

    // The delayed call cannot be cancelled and may fire after the panel is gone; the safe pointer
    // is null by then.
    juce::Component::SafePointer<ZelQuin2_SeqModeMainPanel> seq (seqModePanel.get());

    juce::Timer::callAfterDelay (100, [seq]
    {
        if (seq != nullptr)
            seq->reapplyGlobalStepModes();
    });

    startTimer (noteNameTimer, 10);
}

void ZelQuintara2_MainPanel::refreshAfterStateLoad()
{
    if (auto* editor = findParentEditor (this))
        menuBar.showThruState (editor->getProcessor().midiThruEnabled.load());

    if (seqModePanel != nullptr)
        seqModePanel->refreshAfterStateLoad();

    rackPanel.refreshFromState();
}

void ZelQuintara2_MainPanel::updateUndoRedo (bool canUndo, bool canRedo)
{
    menuBar.setUndoRedoState (canUndo, canRedo);
}
