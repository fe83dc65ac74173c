#pragma once

// A row of effect units standing in for the rack until the rack exists: it
// lays the units side by side as the rack does (as high as the row, each as
// wide as its width factor says, a minimised one narrow), is the container
// their drags start in, carries out moves and removals, and keeps a record of
// what the units asked of it. The headless tests, the gallery and the
// real-window fixture plug-in put it into the editor's rack slot.

#include "gui/editor/MainPanel.h"
#include "gui/midifx/MidiFxPanelBase.h"
#include "gui/midifx/MidiFxUnitRack.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zqtest
{
class UnitRackStandIn : public juce::Component,
                        public juce::DragAndDropContainer,
                        public MidiFxUnitRack
{
public:
    UnitRackStandIn() { setName ("unitrow"); }

    void addUnit (ZelMidiFxPanelBase& unit)
    {
        units.push_back (&unit);
        addAndMakeVisible (unit);
        resized();
    }

    void resized() override
    {
        const int Ah = getHeight();
        const int g = juce::jmax (2, (int) ((float) Ah * 0.03f));
        const int ih = Ah - 2 * g;
        int x = g;

        for (auto* unit : units)
        {
            if (! unit->isVisible())
                continue;

            const double f = unit->isMinimised() ? 0.14 : unit->widthFactor;
            const int w = (int) ((double) Ah * f);
            unit->setBounds (x, g + 2, w, ih - 2);
            x += w + g;
        }

        if (onLayout)
            onLayout();
    }

    // The dragged unit takes the target's place, as the rack does: A dragged
    // onto C turns A B C D into B C A D, D onto B turns it into A D B C.
    void moveUnit (int draggedType, int targetType) override
    {
        moves.emplace_back (draggedType, targetType);
        auto indexOf = [this] (int type)
        {
            const auto it = std::find_if (units.begin(), units.end(), [type] (auto* u) { return u->unitType == type; });
            return it == units.end() ? -1 : (int) (it - units.begin());
        };
        const int from = indexOf (draggedType), to = indexOf (targetType);

        if (from < 0 || to < 0)
            return;

        auto* unit = units[(size_t) from];
        units.erase (units.begin() + from);
        units.insert (units.begin() + to, unit);
        resized();
    }

    void removeUnit (int unitType) override
    {
        removals.push_back (unitType);

        for (auto* unit : units)
            if (unit->unitType == unitType)
            {
                unit->resetToDefaults();
                unit->setVisible (false);
            }

        resized();
    }

    void relayoutAndWriteOrder() override
    {
        ++relayouts;
        resized();
    }

    std::vector<int> typesInOrder() const
    {
        std::vector<int> types;
        for (auto* unit : units)
            if (unit->isVisible())
                types.push_back (unit->unitType);
        return types;
    }

    // Called after every layout.
    std::function<void()> onLayout;
    std::vector<ZelMidiFxPanelBase*> units;
    std::vector<std::pair<int, int>> moves;
    std::vector<int> removals;
    int relayouts = 0;
};

// Colours the units for the mode, lays them side by side in the row and puts
// the row over the main panel's rack slot.
inline void placeUnitsInRackSlot (UnitRackStandIn& row, ZelQuintara2_MainPanel& main,
                                  std::initializer_list<ZelMidiFxPanelBase*> units, int colourMode)
{
    for (auto* unit : units)
    {
        unit->colourMode = colourMode;
        unit->updateColourMode();
        row.addUnit (*unit);
    }

    auto& rack = main.getRackPanel();
    rack.addAndMakeVisible (row);
    row.setBounds (rack.getViewportArea());
}

// "name x y width height" of a component in the editor's coordinates, the
// line the fixture plug-ins write for their real-window checks.
inline juce::String layoutLine (juce::Component& editor, const juce::String& name, juce::Component& c)
{
    const auto r = editor.getLocalArea (&c, c.getLocalBounds());
    return name + " " + juce::String (r.getX()) + " " + juce::String (r.getY()) + " " + juce::String (r.getWidth()) + " "
           + juce::String (r.getHeight()) + "\n";
}
} // namespace zqtest
