#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What an effect unit asks of the rack that holds it. The rack's content panel
// implements it; a unit finds it among its parents and does nothing without one.
class MidiFxUnitRack
{
public:
    virtual ~MidiFxUnitRack() = default;

    // Moves the unit of the dragged type to the place of the target type's unit.
    virtual void moveUnit (int draggedType, int targetType) = 0;
    // Resets the unit of that type and takes it out of the rack.
    virtual void removeUnit (int unitType) = 0;
    // Lays the units out again (a unit was minimised or expanded) and stores the order.
    virtual void relayoutAndWriteOrder() = 0;
    // Whether the unit is in the rack's order now (the rack builds every unit
    // once; those not in the order are hidden).
    virtual bool isUnitActive (const juce::Component& unit) const { return unit.isVisible(); }
};
