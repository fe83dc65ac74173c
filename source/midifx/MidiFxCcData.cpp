/*
 * Keeps the settings of the controller slots in atomics and maps them to a flat list of
 * parameters. The order in which initialise lists the IDs is the one setParameterAt takes an index
 * apart by, so the two must change together with idsPerSlot. writeToValueTree copies the slots
 * back out under the same IDs.
 */
#include "midifx/MidiFxCcData.h"

namespace
{
    // Per slot: target, value with its four slot IDs, "max", "min".
    constexpr int idsPerSlot = 8;
    juce::String valueId (int slot) { return "fx_ccctrl_val" + juce::String (slot + 1); }
}

void MidiFxCcData::initialise()
{
    juce::StringArray ids { "fx_ccctrl_onoff" };
    for (int k = 0; k < numSlots; ++k)
    {
        ids.add ("fx_ccctrl_target" + juce::String (k + 1));
        addWithTwoSlots (ids, valueId (k));
        ids.add (valueId (k) + "max");
        ids.add (valueId (k) + "min");
    }
    resetState ("MidiFX_MidiCC", ids);
}

void MidiFxCcData::setParameterAt (int index, float value)
{
    if (index == 0)
    {
        onFlag.exchange (ParamConvert::toSwitch (value));
        return;
    }

    // Index 0 is the switch, so slots count from 1. Index 15 gives 14 / 8 = 1 and 14 % 8 = 6: the
    // second slot's range.
    const int k = (index - 1) / idsPerSlot;
    const int within = (index - 1) % idsPerSlot;
    if (k >= numSlots)
        return;

    auto& slot = slots[(size_t) k];
    // Positions 1 to 5 reach storeModulated as 0 to 4, the value first and then its four slot IDs.
    if (within == 0)
        slot.target.exchange (ParamConvert::toInt (value, 0, 128));
    else if (within == 6)
        slot.range.exchange (value);
    else if (within == 7)
        slot.minimum.exchange (value);
    else if (storeModulated (within - 1, value, slot.value))
        updateModActiveFlag (k);
}

ModulatedValue* MidiFxCcData::modulatedValue (int valueIndex) noexcept
{
    return valueIndex >= 0 && valueIndex < numSlots ? &slots[(size_t) valueIndex].value : nullptr;
}

void MidiFxCcData::writeToValueTree()
{
    if (! canWrite())
        return;

    for (int k = 0; k < numSlots; ++k)
    {
        const auto& slot = slots[(size_t) k];
        writeInt ("fx_ccctrl_target" + juce::String (k + 1), slot.target.load());
        writeFloat (valueId (k), slot.value.value.load());
        writeFloat (valueId (k) + "max", slot.range.load());
        writeFloat (valueId (k) + "min", slot.minimum.load());
        writeSlot (valueId (k), slot.value.mod, 1);
        writeSlot (valueId (k), slot.value.mod, 2);
    }
}
