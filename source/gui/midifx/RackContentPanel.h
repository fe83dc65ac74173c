#pragma once

#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/MidiFxUnitRack.h"
#include "gui/midifx/RackInsertSlot.h"
#include "gui/midifx/RackUnitFactory.h"
#include "midifx/RackOrderText.h"

#include <array>
#include <memory>
#include <vector>

// The MIDI effects rack inside the frame's viewport: the active units side by
// side in the order the engine runs them, with an insert slot before, between
// and after them. It owns one panel of each of the ten types for the editor's
// whole life; a panel is a child only while it is in the rack.
//
// The order text "midifx_order" of the MIDI FX state tree is the one source
// of truth: every operation edits the list, writes the text through the undo
// history, and the rack rebuilds itself from the text whenever it changes
// (undo, redo, a loaded state or rack preset). Message thread only.
class ZelMidiFX_RackContentPanel : public ZelQuintara2_GuiBase,
                                   public juce::DragAndDropContainer,
                                   public juce::ValueTree::Listener,
                                   public MidiFxUnitRack
{
public:
    static constexpr int numUnitTypes = RackOrderText::numTypes;
    static constexpr float minimisedWidthFactor = 0.14f;

    // stateTree is the processor's "midifx" tree.
    ZelMidiFX_RackContentPanel (const RackUnitSources& sources, juce::ValueTree stateTree);
    ~ZelMidiFX_RackContentPanel() override;

    void readOrder();
    void writeOrder();

    void insertUnit (int unitType, int listIndex);
    void moveUnit (int draggedType, int targetType) override;
    void removeUnit (int unitType) override;
    void relayoutAndWriteOrder() override;
    bool isUnitActive (const juce::Component& unit) const override;

    void minimiseAllUnits();
    void expandAllUnits();
    // Every unit reset and out, the plain scale for the pages, then the default rack.
    void clearRack();
    // Resets the active units, takes over the tree's "midifx_order" (empty when
    // absent) and restores each unit named by a child's type.
    void loadRackPreset (const juce::ValueTree& preset);
    // After a state or preset was applied.
    void refreshFromState();

    // Places slots and units in an area of that size; returns the width they need.
    int layoutUnits (juce::Rectangle<int> area);

    void handleSaveChoice (int choice) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateColourMode() override;
    void paint (juce::Graphics&) override;
    // Over a unit the wheel belongs to its controls and goes no further; over
    // the empty rack it scrolls the rack.
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    ZelMidiFxPanelBase& unitOfType (int unitType) { return *units[(size_t) unitType]; }
    juce::String orderText() const { return stateTree.getProperty (orderId).toString(); }

    juce::Array<juce::Rectangle<int>> slotBounds;
    std::vector<ZelMidiFxPanelBase*> activeUnits;
    juce::OwnedArray<AddComp> insertSlots;
    juce::Rectangle<int> lastLayoutArea;
    const juce::StringArray unitTypeNames { "MidiFX_Octave",   "MidiFX_Transpose", "MidiFX_Harmonizer", "MidiFX_Scale",
                                            "MidiFX_Velocity", "MidiFX_Chance",    "MidiFX_NoteEcho",   "MidiFX_MidiCtrl",
                                            "MidiFX_MidiCC",   "MidiFX_Scale2" };
    juce::ValueTree defaultRackTree { "midifx" };

    static const juce::Identifier orderId;

private:
    void rebuildSlots();
    void relayout();
    void takeOutActiveUnits (bool reset);

    RackUnitSources sources;
    // Indexed by unit type.
    std::array<std::unique_ptr<ZelMidiFxPanelBase>, numUnitTypes> units;
    juce::ValueTree stateTree;
    juce::UndoManager& undoManager;
    juce::CriticalSection rackLock;
    // While units are reset on their way out: their requests to write the order wait for the rack.
    bool takingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelMidiFX_RackContentPanel)
};
