/*
 * Stores the settings for mod wheel, aftertouch and pitch bend and maps them to and from their
 * parameter IDs. initialise lays the IDs out in one list, and setParameterAt decodes a position
 * with the constants below, so the two must agree. Single settings are stored directly, while the
 * three modulatable values and their slots go through storeModulated, with the active flag
 * refreshed after a slot change.
 */
#include "midifx/MidiFxMidiCtrlData.h"

namespace
{
    // Positions of each value's block of five IDs and of the range IDs.
    constexpr int modWheelAt = 1, modWheelMinAt = 6, modWheelMaxAt = 7;
    // A group is five IDs for the value and its slots, then minimum and maximum: 1 + 5 + 2 = 8
    // starts aftertouch and 8 + 5 + 2 = 15 starts pitch bend.
    constexpr int aftertouchAt = 8, aftertouchMinAt = 13, aftertouchMaxAt = 14;
    constexpr int pitchBendAt = 15, pitchBendMaxAt = 20;
}

void MidiFxMidiCtrlData::initialise()
{
    juce::StringArray ids { "fx_midictrl_onoff" };
    addWithTwoSlots (ids, "fx_midictrl_mw");
    ids.addArray ({ "fx_midictrl_mwmin", "fx_midictrl_mwmax" });
    addWithTwoSlots (ids, "fx_midictrl_at");
    ids.addArray ({ "fx_midictrl_atmin", "fx_midictrl_atmax" });
    addWithTwoSlots (ids, "fx_midictrl_pb");
    ids.add ("fx_midictrl_pbmax");
    resetState ("MidiFX_MidiCtrl", ids);
}

void MidiFxMidiCtrlData::setParameterAt (int index, float value)
{
    // The single settings must leave here first. Index 6 would otherwise count as offset 5 of the
    // mod wheel, which is no slot part, and the minimum would be lost.
    switch (index)
    {
        case 0:               onFlag.exchange (ParamConvert::toSwitch (value)); return;
        case modWheelMinAt:   modWheelMin.exchange (value); return;
        case modWheelMaxAt:   modWheelRange.exchange (value); return;
        case aftertouchMinAt: aftertouchMin.exchange (value); return;
        case aftertouchMaxAt: aftertouchRange.exchange (value); return;
        case pitchBendMaxAt:  pitchBendRange.exchange (value); return;
        default: break;
    }

    // Index 11 falls in the aftertouch group, value 1, and 11 - 8 = 3 selects the depth of slot 1.
    // Storing a plain value returns false and leaves the active flag alone.
    const int valueIndex = index < aftertouchAt ? 0 : (index < pitchBendAt ? 1 : 2);
    const int start[] = { modWheelAt, aftertouchAt, pitchBendAt };
    if (storeModulated (index - start[valueIndex], value, *modulatedValue (valueIndex)))
        updateModActiveFlag (valueIndex);
}

ModulatedValue* MidiFxMidiCtrlData::modulatedValue (int valueIndex) noexcept
{
    switch (valueIndex)
    {
        case 0: return &modWheel;
        case 1: return &aftertouch;
        case 2: return &pitchBend;
        default: return nullptr;
    }
}

void MidiFxMidiCtrlData::writeToValueTree()
{
    if (! canWrite())
        return;

    writeFloat ("fx_midictrl_mw", modWheel.value.load());
    writeFloat ("fx_midictrl_mwmin", modWheelMin.load());
    writeFloat ("fx_midictrl_mwmax", modWheelRange.load());
    writeFloat ("fx_midictrl_at", aftertouch.value.load());
    writeFloat ("fx_midictrl_atmin", aftertouchMin.load());
    writeFloat ("fx_midictrl_atmax", aftertouchRange.load());
    writeFloat ("fx_midictrl_pb", pitchBend.value.load());
    writeFloat ("fx_midictrl_pbmax", pitchBendRange.load());

    // These names must stand in the order modulatedValue numbers its values, or slots would be
    // saved under the wrong ID. Slot 1 of the three values is written before slot 2.
    const char* const valueIds[] = { "fx_midictrl_mw", "fx_midictrl_at", "fx_midictrl_pb" };
    for (int slot = 1; slot <= 2; ++slot)
        for (int v = 0; v < 3; ++v)
            writeSlot (valueIds[v], modulatedValue (v)->mod, slot);
}
