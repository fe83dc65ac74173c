/*
 * Keeps the list of active units and the order text in the state tree in step, in both directions.
 * An edit changes the list, lays it out and calls writeOrder; when the text really changes, the
 * tree listener calls readOrder, which rebuilds list, slots and layout from it. Undo and presets
 * enter the same loop at the tree's end. Panels are built once and only added or removed as
 * children, so the list's pointers stay good until the destructor. Layout is asked of the frame
 * when there is one, and otherwise done by layoutUnits directly.
 */
#include "gui/midifx/RackContentPanel.h"

#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxMainPanel.h"
#include "gui/midifx/RackPresetReading.h"
#include "gui/midifx/ScalerUnitPanel.h"
#include "gui/midifx/VelocityUnitPanel.h"

#include <algorithm>
#include <utility>

const juce::Identifier ZelMidiFX_RackContentPanel::orderId ("midifx_order");

namespace
{
const juce::Identifier scaleLabelId ("midifx_scalelabel");
// These must match the positions in unitTypeNames, which index the same array: "MidiFX_Scale" is
// 3, "MidiFX_Velocity" 4 and "MidiFX_Scale2" 9.
constexpr int scaleType = 3, veloType = 4, scale2Type = 9;
// Octave, Transpose, Harmonizer, Note Chance, Scale, Velocity, Midi CC,
// Midi Ctrl, Note Echo, second scaler; destroyed in the reverse order.
constexpr std::array<int, 10> constructionOrder { 0, 1, 2, 5, 3, 4, 8, 7, 6, 9 };
} // namespace

ZelMidiFX_RackContentPanel::ZelMidiFX_RackContentPanel (const RackUnitSources& unitSources, juce::ValueTree tree)
    : sources (unitSources), stateTree (std::move (tree)), undoManager (unitSources.undoManager)
{
    setName ("rackcontent");

    // Each type has to appear in constructionOrder, because later code dereferences the entries of
    // units without a null check.
    for (int type : constructionOrder)
        units[(size_t) type] = createRackUnit (type, sources);

    defaultRackTree.setProperty (orderId, "MIDIFX:20 10 40", nullptr);

    for (auto& unit : units)
    {
        attachRackUnit (*unit, sources);

        if (unit->unitType == scaleType)
            unit->titleLabel.setText (stateTree.getProperty (scaleLabelId, "Scale").toString(), juce::dontSendNotification);
    }

    // The listener hears only later changes, so the order already stored is read by hand.
    stateTree.addListener (this);
    readOrder();
}

ZelMidiFX_RackContentPanel::~ZelMidiFX_RackContentPanel()
{
    // The last order reaches the tree, but nothing here rebuilds any more: the
    // frame around may already be going.
    stateTree.removeListener (this);
    writeOrder();

    // Left to itself the array would go by index, from 9 down to 0; this loop gives 9, 6, 7, 8, 4,
    // 3, 5, 2, 1, 0.
    for (auto it = constructionOrder.rbegin(); it != constructionOrder.rend(); ++it)
        units[(size_t) *it].reset();
}

//==============================================================================
void ZelMidiFX_RackContentPanel::writeOrder()
{
    std::vector<RackOrderText::Entry> entries;
    entries.reserve (activeUnits.size());

    for (auto* unit : activeUnits)
        entries.push_back ({ unit->unitType, unit->isMinimised() });

    // Another text for the same rack ("MIDIFX:" for "", a text out of
    // canonical form) is written as the rack writes it, but it is no step to undo.
    const bool sameRack = RackOrderText::parse (orderText()) == entries;
    // If the text differs, the listener runs readOrder before this call returns, and activeUnits
    // is rebuilt meanwhile; entries is a copy and not affected. An equal text notifies nobody,
    // which ends the loop between list and tree.
    stateTree.setProperty (orderId, RackOrderText::write (entries), sameRack ? nullptr : &undoManager);
    // Closes the undo step, so that the next edit is undone separately.
    undoManager.beginNewTransaction();
}

void ZelMidiFX_RackContentPanel::takeOutActiveUnits (bool reset)
{
    // A reset may expand a minimised unit, whose button asks the rack to write
    // its order, which rebuilds the list: the units leave from a list of
    // their own, and the half-emptied rack writes nothing.
    const auto leaving = std::exchange (activeUnits, {});
    const juce::ScopedValueSetter<bool> emptying (takingOut, true);

    for (auto* unit : leaving)
    {
        if (reset)
            unit->resetToDefaults();
        // This only detaches the panel; units still owns it for its next use.
        removeChildComponent (unit);
    }
}

void ZelMidiFX_RackContentPanel::readOrder()
{
    // Noted before the list changes, because a withdrawal is reported only for a scaler that was
    // in the rack and no longer is.
    const bool scalerWasActive = isUnitActive (*units[scaleType]);
    const bool scale2WasActive = isUnitActive (*units[scale2Type]);
    const auto text = stateTree.getProperty (orderId).toString();

    // A stored text lists the units anew and leaves their settings alone. An empty text means an
    // empty rack, and there the units are reset as they leave.
    if (text.isNotEmpty())
    {
        takeOutActiveUnits (false);
        insertSlots.clear();

        // The types index units unchecked, so this relies on parse returning only 0 to 9.
        const auto entries = RackOrderText::parse (text);
        for (const auto& entry : entries)
            activeUnits.push_back (units[(size_t) entry.type].get());

        for (size_t i = 0; i < activeUnits.size(); ++i)
        {
            addAndMakeVisible (activeUnits[i]);
            // Set silently, since a notified toggle would ask the rack to write the order it is
            // just reading.
            activeUnits[i]->minimiseButton.setToggleState (entries[i].minimised, juce::dontSendNotification);
        }

        rebuildSlots();

        if (auto* frame = findParentComponentOfClass<ZelMidiFX_MainPanel>())
        {
            if (getWidth() > 0)
            {
                frame->storeScrollFactor();
                frame->resized();
            }
        }
        else
        {
            layoutUnits (lastLayoutArea);
        }
    }
    else if (! activeUnits.empty())
    {
        takeOutActiveUnits (true);
        rebuildSlots();
        relayout();
    }

    // With no text and no units both branches above are skipped, as on a first start, yet the
    // empty rack needs its one slot.
    if (insertSlots.isEmpty())
        rebuildSlots();

    // The pages name their pitches by a scaler's map only while it is in the
    // rack; a unit taken out is no longer in the editor to say so itself.
    auto& scaler = *units[scaleType];
    if (scale2WasActive && ! isUnitActive (*units[scale2Type]))
    {
        if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
            mainPanel->scaleWithdrawn (ZelQuintara2_MainPanel::ScaleUnit::scale2);
    }

    // A scaler in the rack publishes its map on every read, not only when it has just come in; the
    // withdrawal is sent once, as it leaves.
    if (isUnitActive (scaler))
    {
        if (auto* s = dynamic_cast<ZelMidiFX_Scaler*> (&scaler))
            s->mapEditor.publishScaleMap();
    }
    else if (scalerWasActive)
    {
        if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
            mainPanel->scaleWithdrawn (ZelQuintara2_MainPanel::ScaleUnit::scaler);
    }
}

void ZelMidiFX_RackContentPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The event may come from a nested child, so the walk climbs from there to the rack. Slots and
    // gaps scroll; anything inside a unit does not.
    for (auto* c = e.originalComponent; c != nullptr && c != this; c = c->getParentComponent())
        if (dynamic_cast<ZelMidiFxPanelBase*> (c) != nullptr)
            return;

    if (auto* frame = findParentComponentOfClass<ZelMidiFX_MainPanel>())
        frame->scrollRackByWheel (e, wheel);
}

void ZelMidiFX_RackContentPanel::rebuildSlots()
{
    insertSlots.clear();

    // One slot more than units: slot i stands before unit i, and the last one after them all.
    for (size_t i = 0; i <= activeUnits.size(); ++i)
    {
        auto* slot = insertSlots.add (new AddComp ((int) i));
        addAndMakeVisible (slot);
        // updateColourMode reaches only the slots that exist when it runs, so new ones get the
        // mode here.
        slot->colourMode = colourMode;
        slot->updateColourMode();
    }
}

void ZelMidiFX_RackContentPanel::relayout()
{
    if (auto* frame = findParentComponentOfClass<ZelMidiFX_MainPanel>())
    {
        frame->storeScrollFactor();
        frame->resized();
    }
    else
    {
        layoutUnits (lastLayoutArea);
    }
}

bool ZelMidiFX_RackContentPanel::isUnitActive (const juce::Component& unit) const
{
    return std::find (activeUnits.begin(), activeUnits.end(), &unit) != activeUnits.end();
}

//==============================================================================
void ZelMidiFX_RackContentPanel::insertUnit (int unitType, int listIndex)
{
    // The range test comes first because it guards the index into units. A unit already in the
    // rack is not inserted twice.
    if (! juce::isPositiveAndBelow (unitType, numUnitTypes) || isUnitActive (*units[(size_t) unitType]))
    {
        writeOrder();
        return;
    }

    auto* unit = units[(size_t) unitType].get();
    // With three units, an index of 7 becomes 3 and appends, and -1 becomes 0.
    const auto at = (size_t) juce::jlimit (0, (int) activeUnits.size(), listIndex);
    activeUnits.insert (activeUnits.begin() + (std::ptrdiff_t) at, unit);
    addAndMakeVisible (unit);
    rebuildSlots();
    relayout();
    // Comes last, as the write may rebuild list and slots through readOrder.
    writeOrder();
}

void ZelMidiFX_RackContentPanel::moveUnit (int draggedType, int targetType)
{
    if (activeUnits.size() < 2)
    {
        writeOrder();
        return;
    }

    auto indexOf = [this] (int type)
    {
        for (size_t i = 0; i < activeUnits.size(); ++i)
            if (activeUnits[i]->unitType == type)
                return (std::ptrdiff_t) i;
        return (std::ptrdiff_t) 0;
    };

    const auto from = indexOf (draggedType), to = indexOf (targetType);

    if (from != to)
    {
        // The target index is taken before the erase and used unchanged after it. In A B C,
        // dragging A to C gives B C A, and dragging C to A gives C A B: a unit moved right lands
        // after its target, one moved left before it.
        auto* unit = activeUnits[(size_t) from];
        activeUnits.erase (activeUnits.begin() + from);
        activeUnits.insert (activeUnits.begin() + to, unit);
    }

    relayout();
    writeOrder();
}

void ZelMidiFX_RackContentPanel::removeUnit (int unitType)
{
    const auto it = std::find_if (activeUnits.begin(), activeUnits.end(),
                                  [unitType] (auto* u) { return u->unitType == unitType; });

    if (it == activeUnits.end())
    {
        writeOrder();
        return;
    }

    // Kept separately, because the erase below invalidates the iterator.
    auto* unit = *it;
    // Out of the list before the reset, which may ask for the order to be written.
    // A type listed twice leaves the rack with its panel.
    activeUnits.erase (std::remove (activeUnits.begin(), activeUnits.end(), unit), activeUnits.end());
    {
        const juce::ScopedValueSetter<bool> emptying (takingOut, true);
        unit->resetToDefaults();
    }
    removeChildComponent (unit);
    rebuildSlots();
    relayout();
    writeOrder();
}

void ZelMidiFX_RackContentPanel::relayoutAndWriteOrder()
{
    // Whoever set the flag lays out the rack itself once the units are out.
    if (takingOut)
        return;

    if (auto* frame = findParentComponentOfClass<ZelMidiFX_MainPanel>())
    {
        frame->storeScrollFactor();
        frame->resized();
    }

    writeOrder();
}

void ZelMidiFX_RackContentPanel::minimiseAllUnits()
{
    // With notification each unit would ask for its own layout and write; done silently, one of
    // each serves them all and makes a single undo step.
    for (auto* unit : activeUnits)
        unit->minimiseButton.setToggleState (true, juce::dontSendNotification);

    if (! activeUnits.empty())
        relayout();

    writeOrder();
}

void ZelMidiFX_RackContentPanel::expandAllUnits()
{
    for (auto* unit : activeUnits)
        unit->minimiseButton.setToggleState (false, juce::dontSendNotification);

    if (! activeUnits.empty())
        relayout();

    writeOrder();
}

void ZelMidiFX_RackContentPanel::clearRack()
{
    if (! activeUnits.empty())
    {
        takeOutActiveUnits (true);
        rebuildSlots();
        relayout();
    }

    if (auto* mainPanel = findParentComponentOfClass<ZelQuintara2_MainPanel>())
        mainPanel->scalesCleared();

    // This tree has an order but no unit children, so no unit's state is restored from it.
    loadRackPreset (defaultRackTree);
}

void ZelMidiFX_RackContentPanel::loadRackPreset (const juce::ValueTree& preset)
{
    const juce::ScopedLock sl (rackLock);

    // Without the reset, a unit listed in both racks but lacking a child in the preset would keep
    // its old values.
    takeOutActiveUnits (true);
    rebuildSlots();
    relayout();

    stateTree.setProperty (orderId, preset.getProperty (orderId).toString(), &undoManager);
    undoManager.beginNewTransaction();

    for (const auto& child : preset)
    {
        // The index in unitTypeNames is the unit type. An unknown child gives -1 and is skipped.
        const int k = unitTypeNames.indexOf (child.getType().toString());

        if (k >= 0)
            units[(size_t) k]->restoreState (RackPresetReading::trustedUnitState (child));
    }

    // Needed although the listener may have read the order already: a text equal to the old one
    // notifies nobody, and the rack emptied above would stay empty. It also publishes the scaler's
    // map after its state was restored.
    readOrder();
}

void ZelMidiFX_RackContentPanel::refreshFromState()
{
    if (auto* velo = dynamic_cast<ZelMidiFX_Velo*> (units[veloType].get()))
        if (velo->shapePanel.pointField.getTree().isValid())
            velo->shapePanel.pointField.rebuildPointsFromTree();

    if (auto* scaler = dynamic_cast<ZelMidiFX_Scaler*> (units[scaleType].get()))
    {
        scaler->mapEditor.parseScaleMap (
            sources.scaleTree.getProperty ("scale_map", "SCALE:0 1 2 3 4 5 6 7 8 9 10 11").toString());
        scaler->titleLabel.setText (stateTree.getProperty (scaleLabelId, "Scale").toString(), juce::dontSendNotification);
    }

    // Last, because an active scaler publishes its map here, and that map has to be parsed first.
    readOrder();
}

//==============================================================================
int ZelMidiFX_RackContentPanel::layoutUnits (juce::Rectangle<int> area)
{
    lastLayoutArea = area;
    slotBounds.clear();

    const int Aw = area.getWidth(), Ah = area.getHeight();
    // The gap is 3% of the height, and a result of 0, 1 or 2 becomes 2. An area of 1050 by 210
    // gives a gap of 6, slots 198 high and 12 wide.
    int g = (int) ((float) Ah * 0.03f);
    if (g < 3)
        g = 2;
    const int ih = juce::jmax (Ah - 2 * g, 0);
    const int sw = juce::jmax ((int) ((float) Aw * 0.012f), 0);

    int x = g, lastSlotRight = g;
    const int n = (int) activeUnits.size();

    // Even steps are slots and odd steps units, so two units take steps 0 to 4. slotBounds
    // receives both kinds at these same indices.
    for (int i = 0; i <= 2 * n; ++i)
    {
        juce::Rectangle<int> r;

        if (i % 2 == 0)
        {
            r = { x, g, sw, ih };
            lastSlotRight = r.getRight();

            // OwnedArray returns null past its end, so a slot list shorter than the unit list does
            // no harm.
            if (auto* slot = insertSlots[i / 2])
                slot->setBounds (r);
        }
        else
        {
            auto* unit = activeUnits[(size_t) (i / 2)];
            const float f = unit->isMinimised() ? minimisedWidthFactor : (float) unit->widthFactor;
            r = { x, g + 2, juce::jmax ((int) ((float) Ah * f), 0), juce::jmax (ih - 2, 0) };
            unit->setBounds (r);
        }

        slotBounds.add (r);
        x = r.getRight() + g;
    }

    // Measured from the last slot, not from x, which is one gap further. In the 1050 by 210 area a
    // single minimised unit is 29 wide, the last slot ends at 71, and the result is 71 + 15 = 86.
    return lastSlotRight + juce::jmax (5, (int) ((float) Aw * 0.015f));
}

//==============================================================================
void ZelMidiFX_RackContentPanel::handleSaveChoice (int choice)
{
    if (choice != 0 && choice != 1)
        return;

    if (auto* frame = findParentComponentOfClass<ZelMidiFX_MainPanel>())
        frame->saveRackPreset (choice == 0 ? ZelMidiFX_MainPanel::saveItem : ZelMidiFX_MainPanel::saveAsItem);
}

void ZelMidiFX_RackContentPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only the order: the scroll position and the lock, stored in the middle
    // of an edit, would otherwise rebuild the rack from the text the edit is
    // about to replace.
    if (tree == stateTree && property == orderId)
        readOrder();
}

void ZelMidiFX_RackContentPanel::updateColourMode()
{
    for (auto* slot : insertSlots)
    {
        slot->colourMode = colourMode;
        slot->updateColourMode();
    }

    // Units outside the rack are updated too, so one inserted later already has the current
    // colours.
    for (auto& unit : units)
    {
        unit->colourMode = colourMode;
        unit->updateColourMode();
    }

    repaint();
}

void ZelMidiFX_RackContentPanel::paint (juce::Graphics& g)
{
    g.fillAll (themeColour (13));
}
